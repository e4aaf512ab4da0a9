#include "customize/CustomizeMenuButton.h"

#include <algorithm>

#include "classlib/docview/FrameWnd.h"
#include "commandbars/CustomizeButton.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "commandbars/ToolBar.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroCustomizeMenuButton, CVaroToolbarMenuButton)

CVaroCustomizeMenuButton::CVaroCustomizeMenuButton(UINT id, HMENU menu, int image, const char* text, BOOL userImage)
    : CVaroToolbarMenuButton(id, menu, image, text, userImage)
{
}

void CVaroCustomizeMenuButton::SetItem(int index, BOOL on, CVaroToolBar* bar)
{
    buttonIndex = index;
    toolBar = bar;
    if (index == resetItemIndex) {
        image = -1;
        // A toolbar of the user's own has no resource to go back to.
        if (!bar || bar->IsUserDefined() || !bar->HasResourceToRestore())
            style |= VARO_TBBS_DISABLED;
        return;
    }
    const CVaroToolbarButton* button = nullptr;
    if (bar && on && index >= 0 && index < bar->GetCount())
        button = bar->GetButton(index);
    image = button ? button->GetImage() : -1;
    userImage = button ? button->userImage : FALSE;
    ShowChecked(on);
}

void CVaroCustomizeMenuButton::ShowChecked(BOOL on)
{
    checked = on;
    if (on)
        style |= VARO_TBBS_CHECKED;
    else
        style &= ~VARO_TBBS_CHECKED;
}

int CVaroCustomizeMenuButton::ToolbarIndex() const
{
    return toolBar ? toolBar->CommandToIndex(id) : -1;
}

BOOL CVaroCustomizeMenuButton::OnClickMenuItem()
{
    if (!toolBar || !toolBar->m_hWnd)
        return FALSE;
    if (rowToggle) {
        if (toolBar->IsSiblingOnSameRow())
            toolBar->ShowWithSiblingOnTwoRows();
        else
            toolBar->ShowWithSiblingOnOneRow();
        return FALSE;
    }
    if (buttonIndex == resetItemIndex) {
        if (IsDisabled())
            return TRUE;
        // The toolbar asks the user once the drop-down has closed.
        toolBar->PostMessage(CVaroToolBar::ResetPromptMessage());
        return FALSE;
    }
    const int index = ToolbarIndex();
    if (index >= 0) {
        // A button on the toolbar is hidden or shown again, and the group
        // separator right after it with it.
        toolBar->GetButton(index)->visible = !checked;
        if (CVaroToolbarButton* next = toolBar->GetButton(index + 1); next && next->IsSeparator())
            next->visible = !checked;
        ShowChecked(!checked);
    } else if (buttonIndex >= 0 && buttonIndex < static_cast<int>(toolBar->originalItems.size())) {
        // A removed original button comes back at its original place.
        const int place = std::min(buttonIndex, toolBar->GetCount());
        toolBar->InsertButtonCopy(*toolBar->originalItems[buttonIndex], place);
        ShowChecked(TRUE);
    }
    RelayoutToolbar();
    if (auto* pane = dynamic_cast<CVaroToolBar*>(parentBar))
        pane->InvalidateButton(pane->ButtonToIndex(this));
    return TRUE;
}

void CVaroCustomizeMenuButton::RelayoutToolbar()
{
    toolBar->AdjustLayout();
    toolBar->RecalcSizeIfChanged(TRUE);
    if (CWnd* parent = toolBar->GetParent())
        parent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    toolBar->Invalidate();
    toolBar->RedrawCustomizeButton();
    if (CFrameWnd* frame = toolBar->GetParentFrame())
        frame->RecalcLayout();
    CVaroPopupMenu::UpdateAllShadows();
}

SIZE CVaroCustomizeMenuButton::CalculateSize(HDC dc, SIZE defaultSize, BOOL horizontal)
{
    if (IsPlainItem())
        return CVaroToolbarMenuButton::CalculateSize(dc, defaultSize, horizontal);
    text = text.empty() ? CCustomizeButton::CommandName(id) : text.substr(0, text.find('\t'));
    SIZE size = CVaroToolbarMenuButton::CalculateSize(dc, defaultSize, horizontal);
    if (size.cy == 0)
        return size;
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    const int margin = GetVisualManager()->GetMenuImageMargin();
    size.cx = static_cast<int>(text.size()) * metrics.tmAveCharWidth + 2 * CVaroToolBar::GetMenuButtonSize().cx +
              3 * margin + 50;
    size.cy += 2;
    if (!dynamic_cast<CVaroPopupMenuBar*>(parentBar))
        size.cy += margin;
    return size;
}

void CVaroCustomizeMenuButton::OnDraw(HDC dc, RECT rect, CVaroToolBarImages* images, BOOL horizontal,
                                      BOOL customizeMode, BOOL highlighted, BOOL drawBorder, BOOL grayDisabled)
{
    if (IsPlainItem()) {
        CVaroToolbarMenuButton::OnDraw(dc, rect, images, horizontal, customizeMode, highlighted, drawBorder,
                                       grayDisabled);
        return;
    }
    CVaroVisualManager* look = GetVisualManager();
    const BOOL enabled = !IsDisabled();
    highlighted = highlighted && enabled;
    const int margin = look->GetMenuImageMargin();
    const RECT square = {rect.left + margin + 1, rect.top, rect.left + margin + 1 + CVaroToolBar::GetMenuImageSize().cx + 2,
                         rect.bottom};
    // The menu item beside the box highlights from its image on; a look that
    // highlights whole rows, and the reset row, carry the band under the box too.
    if (highlighted && (look->IsHighlightWholeMenuItem() || buttonIndex == resetItemIndex)) {
        RECT band = {rect.left + 2, rect.top, square.right + margin, rect.bottom};
        COLORREF textColour = 0;
        look->OnHighlightMenuItem(dc, this, band, textColour);
    }
    const UINT savedStyle = style;
    style &= ~VARO_TBBS_CHECKED;
    if (enabled && checked && highlighted)
        style |= VARO_TBBS_PRESSED;
    RECT item = rect;
    item.left = square.right;
    DrawMenuItem(dc, item, images, customizeMode, highlighted, grayDisabled);
    style = savedStyle;
    DrawItemCheck(dc, square, highlighted);
}

void CVaroCustomizeMenuButton::DrawItemCheck(HDC dc, RECT square, BOOL highlighted)
{
    if (!checked)
        return;
    square.top += 1;
    square.right -= 1;
    square.bottom -= 1;
    CVaroVisualManager* look = GetVisualManager();
    if (!look->IsOwnerDrawMenuCheck()) {
        FillInterior(dc, square, highlighted);
        look->OnDrawButtonBorder(dc, this, square, ButtonsIsPressed);
    }
    look->OnDrawMenuCheck(dc, this, square, highlighted, FALSE);
}
