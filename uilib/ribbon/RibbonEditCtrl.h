#pragma once
// The text box of a ribbon edit: a rich edit control that reports its text
// to the element, keeps the clipboard keys, Tab, Enter and Escape for the
// ribbon, and paints a left-aligned box in the look's colours.
#include <string>

#include "classlib/controls/RichEditCtrl.h"

class CVaroRibbonEdit;

class CVaroRibbonEditCtrl : public CRichEditCtrl
{
    DECLARE_DYNAMIC(CVaroRibbonEditCtrl)
public:
    explicit CVaroRibbonEditCtrl(CVaroRibbonEdit& element) : element(element) {}

    BOOL PreTranslateMessage(MSG* msg) override;

    CVaroRibbonEdit& element;
    BOOL tracking = FALSE;
    BOOL inContextMenu = FALSE;
    // The text when the box got the focus: Escape puts it back.
    std::string savedText;

protected:
    void OnSetFocus(CWnd* previous);
    void OnKillFocus(CWnd* next);
    void OnChange();
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnContextMenu(CWnd* window, CPoint point);
    void OnMouseLeave();
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    std::string WindowText() const;
    // Handles a key the ribbon keeps; TRUE when it did.
    BOOL HandleKey(UINT key);
    void GiveFocusToFrame();
};
