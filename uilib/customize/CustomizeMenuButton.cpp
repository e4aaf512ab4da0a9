#include "customize/CustomizeMenuButton.h"

#include <algorithm>

#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "commandbars/ToolBar.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroCustomizeMenuButton, CVaroToolbarMenuButton)

CVaroCustomizeMenuButton::CVaroCustomizeMenuButton(UINT id, HMENU menu, int image, const char* text, BOOL userImage)
    : CVaroToolbarMenuButton(id, menu, image, text, userImage)
{
}

void CVaroCustomizeMenuButton::CopyFrom(const CVaroToolbarButton& other)
{
    CVaroToolbarMenuButton::CopyFrom(other);
    if (const auto* item = dynamic_cast<const CVaroCustomizeMenuButton*>(&other)) {
        index = item->index;
        checked = item->checked;
        separator = item->separator;
        exists = item->exists;
        enabled = item->enabled;
        rowToggle = item->rowToggle;
    }
}

void CVaroCustomizeMenuButton::SetItem(int newIndex, BOOL onToolBar)
{
    index = newIndex;
    exists = onToolBar;
    const CVaroToolbarButton* button = toolBar && exists ? toolBar->GetButton(index) : nullptr;
    checked = index != resetIndex && !separator && button && button->visible;
    if (index == resetIndex && toolBar && toolBar->IsUserDefined())
        enabled = FALSE;
}

BOOL CVaroCustomizeMenuButton::OnClickMenuItem()
{
    if (separator || !enabled)
        return TRUE;
    auto* items = dynamic_cast<CVaroPopupMenuBar*>(parentBar);
    // The drop-down on the screen, when it is there.
    CVaroPopupMenuBar* bar = items && items->m_hWnd ? items : nullptr;
    if (bar) {
        const int mine = bar->ButtonToIndex(this);
        if (bar->hotIndex != mine) {
            bar->InvalidateButton(bar->hotIndex);
            bar->hotIndex = mine;
            bar->InvalidateButton(mine);
        }
    }
    if (!toolBar || !toolBar->m_hWnd)
        return FALSE;
    if (rowToggle) {
        if (toolBar->IsSiblingOnSameRow())
            toolBar->ShowWithSiblingOnTwoRows();
        else
            toolBar->ShowWithSiblingOnOneRow();
        return FALSE;
    }
    if (index == resetIndex) {
        toolBar->PostMessage(CVaroToolBar::ResetPromptMessage());
        return FALSE;
    }
    if (exists) {
        CVaroToolbarButton* button = toolBar->GetButton(index);
        if (!button)
            return TRUE;
        button->visible = !button->visible;
        checked = button->visible;
        // The group separator after the button goes and comes with it.
        if (CVaroToolbarButton* next = toolBar->GetButton(index + 1); next && next->IsSeparator())
            next->visible = button->visible;
        RelayoutToolBar();
    } else {
        if (index < 0 || index >= static_cast<int>(toolBar->originalItems.size()))
            return TRUE;
        const CVaroToolbarButton& original = *toolBar->originalItems[index];
        int at = toolBar->InsertButtonCopy(original, index);
        if (at >= 0 && items) {
            // The items after it address buttons one further on now.
            for (int i = 0; i < items->GetCount(); ++i)
                if (auto* item = dynamic_cast<CVaroCustomizeMenuButton*>(items->GetButton(i));
                    item && item != this && item->exists && item->index != resetIndex && item->index >= at)
                    ++item->index;
        } else if (at < 0) {
            at = toolBar->InsertButtonCopy(original);
        }
        if (at < 0)
            return TRUE;
        index = at;
        exists = TRUE;
        checked = TRUE;
        RelayoutToolBar();
    }
    if (bar)
        bar->Invalidate();
    return TRUE;
}

void CVaroCustomizeMenuButton::RelayoutToolBar()
{
    toolBar->AdjustLayout();
    toolBar->RecalcSizeIfChanged(TRUE);
    if (CWnd* parent = toolBar->GetParent())
        parent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    if (CCustomizeButton* chevron = toolBar->GetChevron())
        toolBar->InvalidateButton(toolBar->ButtonToIndex(chevron));
}

SIZE CVaroCustomizeMenuButton::CalculateSize(HDC dc, SIZE defaultSize, BOOL onHorizontalBar)
{
    if (separator)
        return {0, 4};
    if (rowToggle)
        return CVaroToolbarMenuButton::CalculateSize(dc, defaultSize, onHorizontalBar);
    if (text.empty() && id != 0) {
        char loaded[512] = {};
        if (LoadStringA(AfxGetResourceHandle(), id, loaded, sizeof loaded)) {
            const std::string whole = loaded;
            const size_t start = whole.find('\n');
            text = start == std::string::npos ? std::string() : whole.substr(start + 1);
        }
    } else {
        text = text.substr(0, text.find('\t'));
    }
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    const SIZE menuButton = CVaroToolBar::GetMenuImageSize();
    const int margin = GetVisualManager()->GetMenuImageMargin();
    const SIZE base = CVaroToolbarMenuButton::CalculateSize(dc, defaultSize, onHorizontalBar);
    const BOOL inPopup = dynamic_cast<CVaroPopupMenuBar*>(parentBar) != nullptr;
    return {static_cast<LONG>(text.size()) * metrics.tmAveCharWidth + 2 * (menuButton.cx + 6) + 3 * margin + 50,
            base.cy + 2 + (inPopup ? 0 : margin)};
}

void CVaroCustomizeMenuButton::OnDraw(HDC dc, RECT area, CVaroToolBarImages* images, BOOL onHorizontalBar,
                                      BOOL customizeMode, BOOL highlighted, BOOL drawBorder, BOOL grayDisabled)
{
    CVaroVisualManager* look = GetVisualManager();
    const SIZE menuImage = CVaroToolBar::GetMenuImageSize();
    const int margin = look->GetMenuImageMargin();
    if (separator) {
        RECT line = area;
        line.left += 2 * menuImage.cx + margin;
        look->OnDrawSeparator(dc, nullptr, line, TRUE);
        return;
    }
    if (rowToggle) {
        CVaroToolbarMenuButton::OnDraw(dc, area, images, onHorizontalBar, customizeMode, highlighted, drawBorder,
                                       grayDisabled);
        return;
    }
    const UINT savedStyle = style;
    const BOOL lit = highlighted && enabled;
    if (!enabled)
        style |= VARO_TBBS_DISABLED;
    else if (checked && highlighted)
        style |= VARO_TBBS_PRESSED;
    if (lit) {
        RECT whole = area;
        whole.left += 2;
        if (!look->IsHighlightWholeMenuItem() && index != resetIndex)
            whole.left += 5 * margin + 2 * menuImage.cx;
        COLORREF textColor = CLR_INVALID;
        look->OnHighlightMenuItem(dc, this, whole, textColor);
    }
    const RECT check = {area.left + margin + 1, area.top, area.left + margin + 1 + menuImage.cx + 2, area.bottom};
    DrawItemCheck(dc, check, lit);
    style = savedStyle;
    RECT rest = area;
    rest.left = check.right;
    const int savedImage = image;
    if (index == resetIndex)
        image = -1;
    DrawMenuItem(dc, rest, images, customizeMode, lit, !enabled || grayDisabled);
    image = savedImage;
}

void CVaroCustomizeMenuButton::DrawItemCheck(HDC dc, RECT rect, BOOL highlighted)
{
    if (!checked)
        return;
    rect.top += 1;
    rect.right -= 1;
    rect.bottom -= 1;
    CVaroVisualManager* look = GetVisualManager();
    if (!look->IsOwnerDrawMenuCheck()) {
        const UINT savedStyle = style;
        style |= VARO_TBBS_CHECKED;
        FillInterior(dc, rect, highlighted);
        look->OnDrawButtonBorder(dc, this, rect, ButtonsIsPressed);
        style = savedStyle;
    }
    look->OnDrawMenuCheck(dc, this, rect, highlighted, FALSE);
}
