#include "customize/ButtonsList.h"

#include <algorithm>

#include "classlib/gdi/ClientDC.h"
#include "commandbars/ToolbarButton.h"
#include "theme/GlobalData.h"
#include "theme/PaintHelpers.h"
#include "theme/ToolBarImages.h"
#include "theme/VisualManager.h"

BEGIN_MESSAGE_MAP(CButtonsList, CButton)
    ON_WM_GETDLGCODE()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_VSCROLL()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_ENABLE()
END_MESSAGE_MAP()

namespace {

constexpr UINT listScrollBarId = 1;

RECT ListClientRect(const CWnd& window)
{
    RECT client = {};
    window.GetClientRect(&client);
    return client;
}

} // namespace

void CButtonsList::AttachImages(CVaroToolBarImages* strip)
{
    images = strip;
    const SIZE image = images ? images->GetImageSize() : SIZE{};
    buttonSize = {image.cx + 6, image.cy + 7};
    buttons.clear();
    selected = nullptr;
}

void CButtonsList::AddButton(CVaroToolbarButton* button)
{
    buttons.push_back(button);
    button->OnParentChanged(this);
    Layout();
    button->EnableWindow(FALSE);
}

void CButtonsList::DetachButtons()
{
    selected = nullptr;
    for (CVaroToolbarButton* button : buttons)
        button->OnParentChanged(nullptr);
    buttons.clear();
    scrollOffset = scrollRange = rowsPerPage = 0;
    if (scrollBar.m_hWnd) {
        scrollBar.SetScrollRange(0, 0);
        scrollBar.SetScrollPos(0);
    }
}

int CButtonsList::IndexOf(const CVaroToolbarButton* button) const
{
    const auto found = std::find(buttons.begin(), buttons.end(), button);
    return found == buttons.end() ? -1 : static_cast<int>(found - buttons.begin());
}

RECT CButtonsList::LayoutArea() const
{
    RECT area = ListClientRect(*this);
    area.right -= GetSystemMetrics(SM_CXVSCROLL) + 1;
    InflateRect(&area, -4, -5);
    return area;
}

RECT CButtonsList::ShownRect(const CVaroToolbarButton& button) const
{
    RECT rect = button.rect;
    OffsetRect(&rect, 0, -scrollOffset);
    return rect;
}

void CButtonsList::Layout()
{
    if (buttons.empty() || !m_hWnd)
        return;
    laidOut = TRUE;
    const RECT area = LayoutArea();
    CClientDC dc(this);
    SelectedObject font(dc.m_hDC, uiGlobals.fontRegular);
    int x = area.left;
    int y = area.top;
    for (CVaroToolbarButton* button : buttons) {
        SIZE size = button->CalculateSize(dc.m_hDC, buttonSize, TRUE);
        if (x + size.cx > area.right) {
            if (x == area.left) {
                size.cx = area.right - area.left;
            } else {
                x = area.left;
                y += size.cy + 5;
            }
        }
        const RECT rect = {x, y, x + size.cx, y + buttonSize.cy};
        if (!EqualRect(&rect, &button->rect)) {
            button->rect = rect;
            button->OnMove();
        }
        x += size.cx + 4;
    }
    // A scroll bar once the rows outgrow the list.
    const int rowsFitting = std::max(1, static_cast<int>(area.bottom - area.top) / RowStep());
    const int rows = static_cast<int>(buttons.back()->rect.bottom - area.top + RowStep() - 1) / RowStep();
    rowsPerPage = rowsFitting;
    if (rows <= rowsFitting)
        return;
    if (!scrollBar.m_hWnd) {
        const RECT client = ListClientRect(*this);
        const RECT bar = {client.right - 1 - GetSystemMetrics(SM_CXVSCROLL), client.top + 1, client.right - 1,
                          client.bottom - 1};
        scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, bar, this, listScrollBarId);
    }
    scrollRange = (rows - rowsFitting) * RowStep();
    scrollBar.SetScrollRange(0, scrollRange);
}

void CButtonsList::ScrollTo(int offset)
{
    offset = std::clamp(offset, 0, scrollRange);
    if (offset == scrollOffset)
        return;
    scrollOffset = offset;
    if (scrollBar.m_hWnd)
        scrollBar.SetScrollPos(scrollOffset);
    RECT area = ListClientRect(*this);
    area.right -= GetSystemMetrics(SM_CXVSCROLL) + 1;
    InvalidateRect(&area);
}

void CButtonsList::OnVScroll(UINT code, UINT position, CScrollBar*)
{
    int offset = scrollOffset;
    switch (code) {
    case SB_LINEUP:
        offset -= RowStep();
        break;
    case SB_LINEDOWN:
        offset += RowStep();
        break;
    case SB_PAGEUP:
        offset -= RowStep() * rowsPerPage;
        break;
    case SB_PAGEDOWN:
        offset += RowStep() * rowsPerPage;
        break;
    case SB_THUMBPOSITION:
        // The list moves by whole rows: the released thumb snaps to the nearest.
        offset = (static_cast<int>(position) + RowStep() / 2) / RowStep() * RowStep();
        break;
    case SB_TOP:
        offset = 0;
        break;
    case SB_BOTTOM:
        offset = scrollRange;
        break;
    default:
        return;
    }
    ScrollTo(offset);
}

void CButtonsList::SelectButton(CVaroToolbarButton* button)
{
    const RECT client = ListClientRect(*this);
    auto invalidate = [&](const CVaroToolbarButton* which) {
        if (!which)
            return;
        RECT rect = Inflated(ShownRect(*which), 2, 2);
        IntersectRect(&rect, &rect, &client);
        InvalidateRect(&rect);
    };
    if (button == selected) {
        invalidate(selected);
        return;
    }
    invalidate(selected);
    selected = button;
    if (selected) {
        const RECT shown = ShownRect(*selected);
        if (shown.top < client.top || shown.bottom > client.bottom)
            ScrollTo(scrollOffset + shown.bottom - client.bottom);
        invalidate(selected);
    }
    UpdateWindow();
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

BOOL CButtonsList::SelectButton(int image)
{
    if (image < 0) {
        SelectButton(static_cast<CVaroToolbarButton*>(nullptr));
        return TRUE;
    }
    for (CVaroToolbarButton* button : buttons)
        if (button->GetImage() == image) {
            SelectButton(button);
            return TRUE;
        }
    return FALSE;
}

void CButtonsList::OnLButtonDown(UINT, CPoint point)
{
    SetFocus();
    for (CVaroToolbarButton* button : buttons) {
        const RECT shown = ShownRect(*button);
        if (PtInRect(&shown, point)) {
            SelectButton(button);
            return;
        }
    }
}

void CButtonsList::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (buttons.empty() || (key != VK_HOME && key != VK_END && key != VK_LEFT && key != VK_UP && key != VK_RIGHT &&
                            key != VK_DOWN)) {
        CButton::OnKeyDown(key, repeat, flags);
        return;
    }
    const int last = static_cast<int>(buttons.size()) - 1;
    const int current = IndexOf(selected);
    int next = current;
    if (key == VK_HOME || current < 0)
        next = 0;
    else if (key == VK_END)
        next = last;
    else if (key == VK_LEFT || key == VK_UP)
        next = std::max(0, current - 1);
    else
        next = std::min(last, current + 1);
    SelectButton(buttons[next]);
}

void CButtonsList::OnSize(UINT type, int cx, int cy)
{
    CButton::OnSize(type, cx, cy);
    Layout();
}

void CButtonsList::OnSysColorChange()
{
    if (images)
        images->OnSysColorChange();
    Invalidate();
}

void CButtonsList::OnEnable(BOOL)
{
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CButtonsList::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!laidOut)
        Layout();
    const HDC dc = item->hDC;
    const RECT client = ListClientRect(*this);
    const BOOL enabled = IsWindowEnabled();
    FillSolidRect(dc, client, enabled ? uiGlobals.colorWindow : uiGlobals.colorButtonFace);
    CVaroDrawState state;
    if (images && !buttons.empty()) {
        images->SetTransparentColor(uiGlobals.colorButtonFace);
        if (images->PrepareDraw(state)) {
            for (CVaroToolbarButton* button : buttons) {
                const RECT shown = ShownRect(*button);
                RECT overlap;
                if (!IntersectRect(&overlap, &shown, &item->rcItem))
                    continue;
                // The list's own look for the time of drawing: every image drawn, a disabled list greyed.
                const UINT style = button->style;
                const BOOL locked = button->locked;
                button->locked = TRUE;
                if (!enabled)
                    button->style |= VARO_TBBS_DISABLED;
                button->OnDraw(dc, shown, images, TRUE, FALSE, enabled && button == selected, TRUE, TRUE);
                button->style = style;
                button->locked = locked;
            }
            images->EndDraw(state);
        }
    }
    GetVisualManager()->OnDrawComboBorder(dc, client, !enabled, FALSE, FALSE, nullptr);
}
