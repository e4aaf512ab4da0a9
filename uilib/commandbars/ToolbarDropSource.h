#pragma once
// The source side of every toolbar button drag of the library: one object
// for all toolbars and the customisation sheet's command list. It shows the
// copy, move and remove cursors and records what the dragging bar needs to
// know afterwards.
#include <windows.h>

#include "classlib/ole/OleDropSource.h"

class CVaroToolbarDropSource : public COleDropSource
{
public:
    ~CVaroToolbarDropSource() override;

    BOOL OnBeginDrag(CWnd* window) override;
    SCODE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
    SCODE GiveFeedback(DROPEFFECT effect) override;

    // Set by a bar when a drag leaves it: the button would be removed.
    BOOL outsideToolbars = TRUE;
    // The last drag ended with Escape.
    BOOL cancelled = FALSE;
    // The gesture became a drag; the bar clears it before each drag.
    BOOL dragStarted = FALSE;

private:
    void LoadCursors();

    HCURSOR removeCursor = nullptr;
    HCURSOR moveCursor = nullptr;
    HCURSOR copyCursor = nullptr;
};

// The library's one drop source.
CVaroToolbarDropSource& GetToolbarDropSource();
