#pragma once
// What the edit windows of the toolbar's combo and edit box buttons share:
// the button's hover and focus look (with mouse-leave tracking), the
// button's context menu on a right click, and Tab and Escape leaving the
// window for the next control or the frame.
#include <windows.h>

#include <string>

#include "panes/Edit.h"

// The button an edit window belongs to.
class CVaroHostedEditOwner
{
public:
    virtual void SetHighlighted(BOOL on) = 0;
    // The menu resource whose first sub-menu a right click shows; 0 none.
    virtual UINT GetContextMenuId() const = 0;

protected:
    ~CVaroHostedEditOwner() = default;
};

class CVaroHostedEdit : public CVaroEdit
{
public:
    explicit CVaroHostedEdit(CVaroHostedEditOwner& owner) : hostOwner(owner) {}

    std::string WindowText() const;

protected:
    // Tab gives the focus to the parent's next control, Escape to the frame; TRUE when it moved.
    BOOL MoveFocusOut(WPARAM key);

    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    void OnContextMenu(CWnd* window, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    CVaroHostedEditOwner& hostOwner;
    BOOL tracking = FALSE;
};

