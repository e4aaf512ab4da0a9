#include "panes/ToolTipCtrl.h"

#include "ribbon/RibbonBaseElement.h"

#include <algorithm>

#include "classlib/gdi/GdiHandle.h"
#include "classlib/gdi/PaintDC.h"
#include "commandbars/ToolBar.h"
#include "panes/OutlookBarPane.h"
#include "theme/DrawManager.h"
#include "theme/GlobalData.h"
#include "theme/ToolBarImages.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroToolTipCtrl, CToolTipCtrl)

namespace {

std::string TabsAsSpaces(const std::string& text)
{
    std::string spaced;
    for (char c : text) {
        if (c == '\t')
            spaced += "    ";
        else
            spaced += c;
    }
    return spaced;
}

SIZE SizeOf(const RECT& rect)
{
    return {rect.right - rect.left, rect.bottom - rect.top};
}

} // namespace

BEGIN_MESSAGE_MAP(CVaroToolTipCtrl, CToolTipCtrl)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_WINDOWPOSCHANGING()
    ON_NOTIFY_REFLECT_EX(TTN_SHOW, OnShow)
    ON_NOTIFY_REFLECT(TTN_POP, OnPop)
END_MESSAGE_MAP()

CVaroToolTipCtrl::CVaroToolTipCtrl(const CVaroToolTipParams* given)
{
    SetParams(given);
}

void CVaroToolTipCtrl::SetParams(const CVaroToolTipParams* given)
{
    params = given ? *given : CVaroToolTipParams{};
}

void CVaroToolTipCtrl::SetHotRibbonButton(CVaroBaseRibbonElement* element)
{
    hotRibbonElement = element;
}

int CVaroToolTipCtrl::OnCreate(LPCREATESTRUCTA create)
{
    if (CToolTipCtrl::OnCreate(create) == -1)
        return -1;
    CWnd* parent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    auto* toolBar = dynamic_cast<CVaroToolBar*>(parent);
    ownerToolBar = toolBar && !dynamic_cast<CVaroOutlookBarPane*>(toolBar) ? toolBar : nullptr;
    ModifyStyle(WS_BORDER, params.balloon ? TTS_BALLOON : 0);
    return 0;
}

// --- The hot toolbar button ----------------------------------------------------------

void CVaroToolTipCtrl::FindHotToolbarButton()
{
    hotButton = nullptr;
    hotImages = nullptr;
    if (hotRibbonElement || !ownerToolBar || !ownerToolBar->GetSafeHwnd())
        return;
    POINT cursor;
    GetCursorPos(&cursor);
    ownerToolBar->ScreenToClient(&cursor);
    hotButton = ownerToolBar->GetButton(ownerToolBar->HitTest(cursor));
    if (!hotButton)
        return;
    if (CVaroToolBarImages* locked = ownerToolBar->GetLockedMenuImages()) {
        hotImages = locked;
        return;
    }
    CVaroToolBarImages& standard = CVaroToolBar::SharedImages(ImagesStandard);
    hotImages = standard.GetCount() > 0 ? &standard : &CVaroToolBar::SharedImages(ImagesMenu);
}

void CVaroToolTipCtrl::SetTipDescription(const std::string& text)
{
    FindHotToolbarButton();
    description = TabsAsSpaces(text);
}

SIZE CVaroToolTipCtrl::MeasureTipIcon()
{
    if (hotRibbonElement) {
        // The large picture when the element has one, else the small one.
        const SIZE large = hotRibbonElement->GetImageSize(0);
        smallImage = large.cx <= 0 || large.cy <= 0;
        const SIZE size = smallImage ? hotRibbonElement->GetImageSize(1) : large;
        return size.cx > 0 && size.cy > 0 ? size : SIZE{0, 0};
    }
    if (hotButton && hotImages && hotButton->GetImage() >= 0)
        return hotImages->GetImageSize();
    return {0, 0};
}

// --- Size and place ------------------------------------------------------------------

SIZE CVaroToolTipCtrl::CalculateTipSize(HDC dc)
{
    FindHotToolbarButton();
    iconSize = params.drawIcon ? MeasureTipIcon() : SIZE{0, 0};
    horizontalMargin = params.roundedCorners ? 6 : 4;
    verticalMargin = params.roundedCorners ? 4 : 2;
    RECT client = {};
    if (GetSafeHwnd())
        GetClientRect(&client);
    const SIZE label = PaintTipLabel(dc, client, TRUE);
    int width = label.cx, height = label.cy;
    if (HasDescriptionToDraw()) {
        const SIZE text = PaintTipDescription(dc, client, TRUE);
        height += text.cy + 2 * verticalMargin;
        width = std::max<int>(width, text.cx);
    }
    height = std::max<int>(height, iconSize.cy);
    if (params.drawIcon && iconSize.cx != 0)
        width += iconSize.cx + horizontalMargin;
    return {width + 2 * horizontalMargin, height + 2 * verticalMargin};
}

POINT CVaroToolTipCtrl::PlaceTip(POINT position, SIZE size, POINT cursor, int cursorHeight, const RECT& work,
                                 BOOL positioned)
{
    POINT placed = position;
    // At least a cursor's height below the cursor, else above it.
    const int bottom = std::max<int>(position.y + size.cy + 2, cursor.y + cursorHeight + size.cy);
    if (bottom > work.bottom)
        placed.y = cursor.y - size.cy - 1;
    if (position.x + size.cx + 2 > work.right)
        placed.x = positioned ? cursor.x - size.cx - 1 : work.right - size.cx - 1;
    return placed;
}

BOOL CVaroToolTipCtrl::OnShow(NMHDR*, LRESULT* result)
{
    *result = FALSE;
    if (params.useVisualManager)
        GetVisualManager()->GetToolTipParams(params);
    if (params.balloon)
        return FALSE;
    HDC dc = ::GetDC(m_hWnd);
    const SIZE size = CalculateTipSize(dc);
    ::ReleaseDC(m_hWnd, dc);

    const BOOL positioned = location.x != -1 || location.y != -1;
    RECT window;
    GetWindowRect(&window);
    const POINT position = positioned ? location : POINT{window.left, window.top};
    RECT work = {};
    MONITORINFO monitor = {sizeof monitor};
    if (GetMonitorInfoA(MonitorFromPoint(position, MONITOR_DEFAULTTONEAREST), &monitor))
        work = monitor.rcWork;
    else
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    POINT cursor;
    GetCursorPos(&cursor);
    const POINT placed = PlaceTip(position, size, cursor, GetSystemMetrics(SM_CYCURSOR), work, positioned);
    shownRect = {placed.x, placed.y, placed.x + size.cx, placed.y + size.cy};
    placing = TRUE;
    SetWindowPos(nullptr, placed.x, placed.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    if (params.roundedCorners) {
        // The window takes over the region.
        if (HRGN region = CreateRoundRectRgn(0, 0, size.cx + 1, size.cy + 1, 4, 4))
            if (!::SetWindowRgn(m_hWnd, region, TRUE))
                DeleteObject(region);
    }
    *result = positioned;
    return TRUE;
}

void CVaroToolTipCtrl::OnWindowPosChanging(WINDOWPOS* position)
{
    // The system places and sizes a tip after its show notification: the
    // control's own place and size stand while the tip shows.
    if (placing && !(position->flags & SWP_HIDEWINDOW)) {
        position->x = shownRect.left;
        position->y = shownRect.top;
        position->cx = shownRect.right - shownRect.left;
        position->cy = shownRect.bottom - shownRect.top;
        position->flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
    }
    Default();
}

void CVaroToolTipCtrl::OnPop(NMHDR*, LRESULT*)
{
    description.clear();
    location = {-1, -1};
    hotRibbonElement = nullptr;
    smallImage = FALSE;
    placing = FALSE;
}

// --- Painting ----------------------------------------------------------------------

void CVaroToolTipCtrl::OnPaint()
{
    if (params.balloon) {
        Default();
        return;
    }
    CPaintDC paint(this);
    RECT client;
    GetClientRect(&client);
    PaintTip(paint.m_hDC, client);
}

void CVaroToolTipCtrl::PaintTip(HDC dc, RECT client)
{
    RECT text = client;
    if (GetSafeHwnd()) {
        RECT margins = {};
        SendMessage(TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(&margins));
        text = {text.left + margins.left, text.top + margins.top, text.right - margins.right,
                text.bottom - margins.bottom};
    }
    InflateRect(&text, -horizontalMargin, -verticalMargin);
    COLORREF textColour = params.textColor == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_INFOTEXT) : params.textColor;
    COLORREF borderColour =
        params.borderColor == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_INFOTEXT) : params.borderColor;
    PaintTipBackground(dc, client, textColour, borderColour);

    PenHandle pen(CreatePen(PS_SOLID, 1, borderColour));
    SelectedObject selectedPen(dc, pen);
    PaintTipBorder(dc, client, borderColour);
    if (params.drawIcon && iconSize.cx != 0 && iconSize.cy != 0) {
        PaintTipIcon(dc, {text.left, text.top, text.left + iconSize.cx, text.top + iconSize.cy});
        text.left += iconSize.cx + horizontalMargin;
    }
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, textColour);
    const SIZE label = PaintTipLabel(dc, text, FALSE);
    if (HasDescriptionToDraw()) {
        const int y = text.top + label.cy + 3 * verticalMargin / 2;
        if (params.drawSeparator)
            PaintTipSeparator(dc, text.left, text.right, y - verticalMargin / 2);
        PaintTipDescription(dc, {text.left, y, text.right, text.bottom}, FALSE);
    }
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
}

void CVaroToolTipCtrl::PaintTipBackground(HDC dc, RECT rect, COLORREF&, COLORREF&)
{
    if (params.fillColor == static_cast<COLORREF>(-1)) {
        FillRect(dc, &rect, GetSysColorBrush(COLOR_INFOBK));
    } else if (params.fillGradientColor == static_cast<COLORREF>(-1)) {
        BrushHandle brush(CreateSolidBrush(params.fillColor));
        FillRect(dc, &rect, brush);
    } else {
        CVaroDrawManager(dc).FillGradientAtAngle(rect, params.fillGradientColor, params.fillColor,
                                                 params.gradientAngle == -1 ? 90 : params.gradientAngle);
    }
}

void CVaroToolTipCtrl::PaintTipBorder(HDC dc, RECT rect, COLORREF borderColour)
{
    if (!params.roundedCorners) {
        BrushHandle brush(CreateSolidBrush(borderColour));
        FrameRect(dc, &rect, brush);
        return;
    }
    const LONG l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const POINT corners[] = {{l + 2, t},     {r - 3, t},     {r - 1, t + 2}, {r - 1, b - 3}, {r - 3, b - 1},
                             {l + 2, b - 1}, {l, b - 3},     {l, t + 2},     {l + 2, t}};
    Polyline(dc, corners, static_cast<int>(std::size(corners)));
}

BOOL CVaroToolTipCtrl::PaintTipIcon(HDC dc, RECT rect)
{
    if (hotRibbonElement) {
        const BOOL focused = hotRibbonElement->focused;
        hotRibbonElement->focused = FALSE;
        hotRibbonElement->DrawImage(dc, smallImage ? 1 : 0, rect);
        hotRibbonElement->focused = focused;
        return TRUE;
    }
    if (!hotButton || !hotImages)
        return FALSE;
    CVaroDrawState state;
    if (!hotImages->PrepareDraw(state))
        return FALSE;
    const UINT style = hotButton->style;
    const std::string text = hotButton->text;
    hotButton->style = 0;
    hotButton->text.clear();
    hotButton->OnDraw(dc, rect, hotImages, TRUE, FALSE, FALSE, TRUE, TRUE);
    hotButton->style = style;
    hotButton->text = text;
    hotImages->EndDraw(state);
    return TRUE;
}

std::string CVaroToolTipCtrl::LabelText() const
{
    if (!GetSafeHwnd())
        return "";
    char text[1024] = {};
    ::GetWindowTextA(m_hWnd, text, sizeof text);
    return TabsAsSpaces(text);
}

SIZE CVaroToolTipCtrl::PaintTipLabel(HDC dc, RECT rect, BOOL calculateOnly)
{
    const std::string text = LabelText();
    const BOOL bold = params.boldLabel && HasDescriptionToDraw();
    SelectedObject font(dc, bold ? uiGlobals.fontBold.Get() : uiGlobals.fontRegular.Get());
    if (text.find('\n') != std::string::npos) {
        RECT area = rect;
        DrawTextA(dc, text.c_str(), -1, &area, DT_NOPREFIX | DT_CALCRECT);
        if (!calculateOnly)
            DrawTextA(dc, text.c_str(), -1, &rect, DT_NOPREFIX);
        return SizeOf(area);
    }
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    if (!calculateOnly) {
        UINT format = DT_SINGLELINE | DT_NOCLIP;
        if (!HasDescriptionToDraw())
            format |= DT_VCENTER;
        if (hotRibbonElement)
            format |= DT_NOPREFIX;
        DrawTextA(dc, text.c_str(), -1, &rect, format);
    }
    return size;
}

SIZE CVaroToolTipCtrl::PaintTipDescription(HDC dc, RECT rect, BOOL calculateOnly)
{
    if (!params.drawDescription)
        return {0, 0};
    SelectedObject font(dc, uiGlobals.fontRegular.Get());
    RECT column = {rect.left, rect.top, rect.left + params.maxDescriptionWidth, rect.bottom};
    RECT area = column;
    DrawTextA(dc, description.c_str(), -1, &area, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    if (!calculateOnly)
        DrawTextA(dc, description.c_str(), -1, &column, DT_WORDBREAK | DT_NOPREFIX);
    return SizeOf(area);
}

void CVaroToolTipCtrl::PaintTipSeparator(HDC dc, int x1, int x2, int y)
{
    MoveToEx(dc, x1, y, nullptr);
    LineTo(dc, x2, y);
}
