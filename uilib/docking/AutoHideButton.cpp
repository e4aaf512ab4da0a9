#include "docking/AutoHideButton.h"

#include <algorithm>
#include <string>

#include "docking/AutoHideToolBar.h"
#include "docking/DockBarRow.h"
#include "docking/DockManager.h"
#include "docking/DockingControlBar.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroAutoHideButton, CObject)

BOOL CVaroAutoHideButton::Create(CVaroAutoHideToolBar* owner, CVaroDockingControlBar* attached, DWORD side)
{
    strip = owner;
    pane = attached;
    alignment = side;
    pane->SetAutoHideButton(strip, this);
    const SIZE size = GetSize();
    rect = {0, 0, size.cx, size.cy};
    visible = TRUE;
    return TRUE;
}

SIZE CVaroAutoHideButton::GetTextSize() const
{
    SIZE size = {0, 0};
    if (!pane || !strip)
        return size;
    const std::string text = WindowTextOf(pane->m_hWnd);
    const BOOL horizontal = IsHorizontal();
    if (!text.empty() && strip->m_hWnd) {
        HDC dc = ::GetWindowDC(strip->m_hWnd);
        HGDIOBJ oldFont =
            SelectObject(dc, horizontal ? uiGlobals.fontRegular.Get() : uiGlobals.fontVertDown.Get());
        SIZE extent = {};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(dc, oldFont);
        ::ReleaseDC(strip->m_hWnd, dc);
        size = horizontal ? SIZE{extent.cx + 2, extent.cy + 2} : SIZE{extent.cy + 2, extent.cx + 2};
    }
    if (!strip->IsActive() && limitAutoHideText)
        (horizontal ? size.cx : size.cy) = 0;
    return size;
}

SIZE CVaroAutoHideButton::GetSize() const
{
    const BOOL overlapped = GetVisualManager()->HasOverlappedAutoHideButtons();
    SIZE size = {margin + 2 * borderSize, margin + 2 * borderSize};
    if (!pane)
        return size;
    const BOOL horizontal = IsHorizontal();
    const BOOL hasIcon = pane->GetBarIcon(FALSE) != nullptr;
    const int ix = hasIcon ? uiGlobals.smallIconWidth : 0, iy = hasIcon ? uiGlobals.smallIconHeight : 0;
    const SIZE text = GetTextSize();
    const int tx = text.cx, ty = text.cy;
    int extra;
    if (overlapped)
        extra = (2 * (4 + (horizontal ? std::max(iy, ty) : std::max(ix, tx)))) / 3 + uiGlobals.textHeight;
    else if (!hasIcon)
        extra = margin + emptyLength;
    else if ((horizontal ? tx : ty) > 0)
        extra = iconSpacing + (horizontal ? ix : iy);
    else
        extra = margin + 1;
    if (horizontal) {
        size.cx += tx + ix + extra;
        size.cy += std::max(iy, ty);
    } else {
        size.cx += std::max(ix, tx);
        size.cy += ty + iy + extra;
    }
    // Every strip of a row is as thick as the thickest.
    if (strip && strip->dockBarRow) {
        const int rowThickness = strip->dockBarRow->GetMaxBarThickness() - strip->dockBarRow->extraThickness;
        LONG& thickness = horizontal ? size.cy : size.cx;
        thickness = std::max<LONG>(thickness, rowThickness);
    }
    return size;
}

void CVaroAutoHideButton::OnFillBackground(HDC dc, RECT bounds)
{
    GetVisualManager()->OnFillAutoHideButtonBackground(dc, bounds, this);
}

void CVaroAutoHideButton::OnDrawBorder(HDC dc, RECT bounds, RECT borders)
{
    GetVisualManager()->OnDrawAutoHideButtonBorder(dc, bounds, borders, this);
}

void CVaroAutoHideButton::OnDraw(HDC dc)
{
    const BOOL overlapped = GetVisualManager()->HasOverlappedAutoHideButtons();
    const BOOL horizontal = IsHorizontal();
    const int spacing = overlapped ? (horizontal ? 5 : 7) : iconSpacing;
    const SIZE size = GetSize();
    rect = {0, 0, size.cx, size.cy};

    // No border line on the side that faces the frame edge.
    RECT borders = {borderSize, borderSize, borderSize, borderSize};
    switch (alignment & 0xF000) {
    case 0x1000:
        borders.left = 0;
        break;
    case 0x2000:
        borders.top = 0;
        break;
    case 0x4000:
        borders.right = 0;
        break;
    default:
        borders.bottom = 0;
        break;
    }

    // The tail of the previous tab of the group shows under this one.
    if (overlapped && strip && !strip->firstInGroup) {
        RECT tail = rect;
        if (horizontal)
            OffsetRect(&tail, -(size.cx - size.cy / 2), 0);
        else
            OffsetRect(&tail, 0, -(size.cy - size.cx / 2));
        OnFillBackground(dc, tail);
        OnDrawBorder(dc, tail, borders);
    }
    OnFillBackground(dc, rect);
    OnDrawBorder(dc, rect, borders);
    if (!pane)
        return;

    RECT content = rect;
    if (!overlapped) {
        content.left += borders.left;
        content.top += borders.top;
        content.right -= borders.right;
        content.bottom -= borders.bottom;
    }
    InflateRect(&content, -margin, -margin);
    if (overlapped) {
        if (horizontal)
            InflateRect(&content, -(2 * size.cy) / 3, 0);
        else
            InflateRect(&content, 0, -(2 * size.cx) / 3);
    }

    HICON icon = pane->GetBarIcon(FALSE);
    if (icon) {
        const int ix = uiGlobals.smallIconWidth, iy = uiGlobals.smallIconHeight;
        if (horizontal) {
            DrawIconEx(dc, content.left, content.top + (content.bottom - content.top - iy) / 2, icon, ix, iy, 0,
                       nullptr, DI_NORMAL);
            content.left += ix + spacing;
        } else {
            DrawIconEx(dc, content.left + (content.right - content.left - ix) / 2, content.top, icon, ix, iy, 0,
                       nullptr, DI_NORMAL);
            content.top += iy + spacing;
        }
    } else {
        (horizontal ? content.left : content.top) += margin;
    }

    const std::string text = WindowTextOf(pane->m_hWnd);
    if (icon && limitAutoHideText && (text.empty() || !strip || !strip->IsActive()))
        return;
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(dc, horizontal ? uiGlobals.fontRegular.Get() : uiGlobals.fontVertDown.Get());
    const COLORREF oldColor = SetTextColor(dc, GetVisualManager()->GetAutoHideButtonTextColor(this));
    if (horizontal) {
        DrawTextA(dc, text.c_str(), -1, &content, DT_SINGLELINE | DT_VCENTER);
    } else {
        TEXTMETRICA metrics = {};
        GetTextMetricsA(dc, &metrics);
        RECT vertical = {content.right - (content.right - content.left - metrics.tmHeight + 1) / 2, content.top,
                         content.right, content.top + spacing};
        DrawTextA(dc, text.c_str(), -1, &vertical, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
    }
    SetTextColor(dc, oldColor);
    SelectObject(dc, oldFont);
    SetBkMode(dc, oldMode);
}

void CVaroAutoHideButton::UnSetAutoHideMode(CVaroDockingControlBar* target)
{
    if (pane)
        pane->RestoreFromAutoHide(target);
}

void CVaroAutoHideButton::ShowAttachedWindow(BOOL show)
{
    if (!pane)
        return;
    const BOOL shown = pane->IsWindowVisible();
    if (show) {
        if (!shown)
            pane->Slide(TRUE, TRUE);
    } else if (shown) {
        pane->Slide(FALSE, TRUE);
    }
    paneShown = show;
    if (strip)
        strip->SetActive(show);
}
