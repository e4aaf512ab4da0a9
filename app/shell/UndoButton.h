#pragma once
// The Undo and Redo buttons of the Standard toolbar: a command with a
// drop-down that the main frame fills when it opens.
#include "commandbars/ToolbarMenuButton.h"

class CUndoButton : public CVaroToolbarMenuButton
{
    DECLARE_DYNCREATE(CUndoButton)
public:
    CUndoButton() = default;
    CUndoButton(UINT nId, const char* pszText);

    BOOL HasOwnPopupContent() const override { return TRUE; }
    void OnParentChanged(CWnd* pParent) override;
};
