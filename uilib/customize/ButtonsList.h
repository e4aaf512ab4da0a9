#pragma once
// The grid of user-defined images in the button appearance dialog: one
// image-only button per image, laid out in rows, with a vertical scroll bar
// of its own when the rows do not fit. A click or an arrow key selects an
// image and tells the parent (BN_CLICKED with the control's id).
#include <windows.h>

#include <vector>

#include "classlib/controls/Button.h"
#include "classlib/controls/ScrollBar.h"

class CVaroToolBarImages;
class CVaroToolbarButton;

class CButtonsList : public CButton
{
public:
    // Stores the strip the buttons draw from, sizes the buttons for its
    // images and forgets every button.
    void AttachImages(CVaroToolBarImages* images);
    // Appends a button (not owned: it must outlive the list or be detached).
    void AddButton(CVaroToolbarButton* button);
    // Forgets every button without deleting it; nothing selected, scrolled to the top.
    void DetachButtons();
    // Null selects nothing.
    void SelectButton(CVaroToolbarButton* button);
    // The button showing the image; -1 selects nothing. FALSE when no listed button shows it.
    BOOL SelectButton(int image);
    CVaroToolbarButton* GetSelectedButton() const { return selected; }
    int GetScrollOffset() const { return scrollOffset; }
    // The button's rectangle in client coordinates as the list scrolls now.
    RECT ShownRect(const CVaroToolbarButton& button) const;

    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    UINT OnGetDlgCode() { return DLGC_WANTARROWS; }
    void OnLButtonDown(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnSysColorChange();
    void OnEnable(BOOL enable);

    DECLARE_MESSAGE_MAP()

private:
    void Layout();
    // The area the buttons are laid out in (client coordinates, unscrolled).
    RECT LayoutArea() const;
    int RowStep() const { return buttonSize.cy + 5; }
    void ScrollTo(int offset);
    int IndexOf(const CVaroToolbarButton* button) const;

    std::vector<CVaroToolbarButton*> buttons;
    CScrollBar scrollBar;
    CVaroToolBarImages* images = nullptr;
    SIZE buttonSize = {};
    CVaroToolbarButton* selected = nullptr;
    int scrollOffset = 0;
    int scrollRange = 0;
    int rowsPerPage = 0;
    BOOL laidOut = FALSE;
};
