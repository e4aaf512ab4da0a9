// The default look: tabs of tab windows in their four families of shape.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "commandbars/Button.h"
#include "frames/TabWnd.h"
#include "theme/GlobalData.h"
#include "theme/PaintHelpers.h"
#include "theme/VisualManager.h"

namespace {

const COLORREF noColor = static_cast<COLORREF>(-1);

// Clips the DC to a polygon for one scope and restores the previous clip.
class PolygonClip
{
public:
    PolygonClip(HDC dc, const std::vector<POINT>& points) : m_saved(dc)
    {
        RegionHandle region(CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING));
        ExtSelectClipRgn(dc, region, RGN_AND);
    }

private:
    SavedDcState m_saved;
};

RECT Bounds(const std::vector<POINT>& points)
{
    RECT bounds = {points[0].x, points[0].y, points[0].x, points[0].y};
    for (const POINT& point : points) {
        bounds.left = std::min(bounds.left, point.x);
        bounds.top = std::min(bounds.top, point.y);
        bounds.right = std::max(bounds.right, point.x + 1);
        bounds.bottom = std::max(bounds.bottom, point.y + 1);
    }
    return bounds;
}

void Polyline(HDC dc, const std::vector<POINT>& points, COLORREF color)
{
    const PenHandle pen(CreatePen(PS_SOLID, 1, color));
    const SelectedObject selected(dc, pen);
    ::Polyline(dc, points.data(), static_cast<int>(points.size()));
}

void PenLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF color)
{
    const PenHandle pen(CreatePen(PS_SOLID, 1, color));
    const SelectedObject selected(dc, pen);
    Line(dc, x1, y1, x2, y2);
}

} // namespace

void CVaroVisualManager::OnEraseTabsArea(HDC dc, RECT rect, CVaroBaseTabWnd*)
{
    FillRect(dc, &rect, uiGlobals.brushBarFace);
}

void CVaroVisualManager::OnEraseTabsButton(HDC dc, RECT rect, CVaroButton*, CVaroBaseTabWnd*)
{
    FillRect(dc, &rect, uiGlobals.brushBarFace);
}

void CVaroVisualManager::OnDrawTabsButtonBorder(HDC dc, RECT& rect, CVaroButton* button, UINT itemState,
                                                CVaroBaseTabWnd*)
{
    if ((button && button->IsPressed()) || (itemState & ODS_SELECTED)) {
        Draw3dRect(dc, rect, uiGlobals.colorBarDarkShadow, uiGlobals.colorBarHighlight);
        rect.left += 2;
        rect.top += 2;
    } else {
        Draw3dRect(dc, rect, uiGlobals.colorBarHighlight, uiGlobals.colorBarDarkShadow);
    }
    InflateRect(&rect, -2, -2);
}

BOOL CVaroVisualManager::OnEraseTabsFrame(HDC dc, RECT rect, CVaroBaseTabWnd* tabWnd)
{
    const COLORREF active = tabWnd->GetTabBkColor(tabWnd->GetActiveTab());
    if (active == noColor)
        return FALSE;
    FillSolidRect(dc, rect, active);
    return TRUE;
}

void CVaroVisualManager::GetTabFrameColors(CVaroBaseTabWnd* tabWnd, TabFrameColors& colors)
{
    const bool buttons = tabWnd->buttonColors;
    const COLORREF active = tabWnd->GetTabBkColor(tabWnd->GetActiveTab());
    colors.face = tabWnd->IsSlantedTab() && active != noColor ? active
                  : buttons                                   ? uiGlobals.colorButtonFace
                                                              : uiGlobals.colorBarFace;
    if (buttons) {
        colors.dark = uiGlobals.colorButtonShadow;
        colors.black = uiGlobals.colorButtonText;
        colors.highlight = tabWnd->IsSlantedFootTab() ? uiGlobals.colorButtonShadow : uiGlobals.colorButtonHighlight;
        colors.darkShadow = uiGlobals.colorButtonDarkShadow;
        colors.light = uiGlobals.colorButtonLight;
        colors.faceBrush = uiGlobals.brushButtonFace;
    } else {
        colors.dark = uiGlobals.colorBarShadow;
        colors.black = uiGlobals.colorBarText;
        colors.highlight = tabWnd->IsSlantedFootTab() ? uiGlobals.colorBarShadow : uiGlobals.colorBarHighlight;
        colors.darkShadow = uiGlobals.colorBarDarkShadow;
        colors.light = uiGlobals.colorBarLight;
        colors.faceBrush = uiGlobals.brushBarFace;
    }
    colors.blackBrush = uiGlobals.brushDarkShadow;
}

void CVaroVisualManager::OnFillTab(HDC dc, RECT fill, HBRUSH brush, int index, BOOL active, CVaroBaseTabWnd* tabWnd)
{
    if (active && (tabWnd->IsSlantedTab() || tabWnd->IsSteppedTab()) && tabWnd->GetTabBkColor(index) == noColor &&
        !uiGlobals.IsHighContrastMode())
        FillRect(dc, &fill, uiGlobals.brushWindow);
    else
        FillRect(dc, &fill, brush);
}

// What the shapes of one tab share: the tab, the tab strip and the clip
// box, the tab's own colour and its brush; each shape narrows content to
// where the label goes.
struct CVaroTabFrame
{
    RECT tab = {};
    int index = 0;
    BOOL active = FALSE;
    CVaroBaseTabWnd* tabWnd = nullptr;
    RECT clipBox = {};
    RECT area = {};
    int height = 0;
    bool top = false;
    COLORREF color = 0;
    HBRUSH colorBrush = nullptr;
    RECT content = {};
};

void CVaroVisualManager::OnDrawTab(HDC dc, RECT tab, int index, BOOL active, CVaroBaseTabWnd* tabWnd)
{
    CVaroTabFrame frame;
    frame.tab = tab;
    frame.index = index;
    frame.active = active;
    frame.tabWnd = tabWnd;
    GetClipBox(dc, &frame.clipBox);
    frame.area = tabWnd->GetTabsRect();
    frame.height = RectHeight(tab);
    frame.top = tabWnd->GetLocation() == CVaroBaseTabWnd::LocationTop;
    frame.color = tabWnd->GetTabBkColor(index);
    const BrushHandle colorBrush(CreateSolidBrush(frame.color == noColor ? uiGlobals.colorButtonFace : frame.color));
    frame.colorBrush = colorBrush;
    frame.content = tab;

    if (tabWnd->IsFlatTab())
        DrawFlatTab(dc, frame);
    else if (tabWnd->IsSteppedTab())
        DrawSteppedTab(dc, frame);
    else if (tabWnd->IsSlantedTab()) {
        if (!DrawSlantedTab(dc, frame))
            return;
    } else
        Draw3DTab(dc, frame);
    DrawTabLabel(dc, frame);
}

void CVaroVisualManager::DrawFlatTab(HDC dc, CVaroTabFrame& frame)
{
    const RECT& tab = frame.tab;
    const BOOL active = frame.active;
    CVaroBaseTabWnd* const tabWnd = frame.tabWnd;
    const bool top = frame.top;
    const COLORREF color = frame.color;
    const HBRUSH colorBrush = frame.colorBrush;
    RECT& content = frame.content;
    const int c = tabWnd->GetTabsHeight() / 2;
    std::vector<POINT> points;
    if (!top) {
        points = {{tab.left, tab.top}, {tab.left + c, tab.bottom - 1}, {tab.right - c, tab.bottom - 1}, {tab.right, tab.top}};
        content.bottom -= 1;
    } else {
        points = {{tab.left + c, tab.top + 1}, {tab.left, tab.bottom}, {tab.right, tab.bottom}, {tab.right - c, tab.top + 1}};
        content.top += 1;
        content.left += 2;
    }
    const SelectedObject brush(dc, !active && color != noColor ? colorBrush : nullptr);
    Polygon(dc, points.data(), static_cast<int>(points.size()));
}

void CVaroVisualManager::DrawSteppedTab(HDC dc, CVaroTabFrame& frame)
{
    const RECT& tab = frame.tab;
    const int index = frame.index;
    const BOOL active = frame.active;
    CVaroBaseTabWnd* const tabWnd = frame.tabWnd;
    const bool top = frame.top;
    const HBRUSH colorBrush = frame.colorBrush;
    RECT& content = frame.content;
    // Built for tabs along the bottom, mirrored for tabs along the top.
    auto mirror = [&](POINT point) { return top ? POINT{point.x, tab.top + tab.bottom - point.y} : point; };
    std::vector<POINT> left = {{tab.left, tab.top}, {tab.left, tab.top + 2}};
    std::vector<POINT> right = {{tab.right, tab.top}, {tab.right, tab.top + 2}};
    int lx = tab.left, rx = tab.right, y = tab.top + 2;
    for (; y < tab.bottom - 4; y += 2) {
        left.push_back({++lx, y + 2});
        right.push_back({--rx, y + 2});
    }
    --lx;
    ++rx;
    for (; y < tab.bottom - 1; ++y) {
        left.push_back({++lx, y + 1});
        right.push_back({--rx, y + 1});
    }
    std::vector<POINT> outline = left;
    outline.push_back({lx + 2, tab.bottom});
    outline.push_back({rx - 2, tab.bottom});
    outline.insert(outline.end(), right.rbegin(), right.rend());
    for (POINT& point : outline)
        point = mirror(point);
    {
        PolygonClip clip(dc, outline);
        OnFillTab(dc, Bounds(outline), colorBrush, index, active, tabWnd);
    }
    Polyline(dc, outline, uiGlobals.colorBarShadow);
    content.left = lx - 1;
    content.right = rx + 1;
}

bool CVaroVisualManager::DrawSlantedTab(HDC dc, CVaroTabFrame& frame)
{
    const RECT& tab = frame.tab;
    const int index = frame.index;
    const BOOL active = frame.active;
    CVaroBaseTabWnd* const tabWnd = frame.tabWnd;
    const RECT& clipBox = frame.clipBox;
    const RECT& area = frame.area;
    const int height = frame.height;
    const bool top = frame.top;
    const HBRUSH colorBrush = frame.colorBrush;
    const bool foot = tabWnd->IsSlantedFootTab();
    const int t = !active && index != 0 && !foot ? height : 0;
    if (area.right < tab.left + t + 10 || area.left >= tab.right - 10)
        return false;
    // Eight points: the foot (three points, by style), then the slant, the top and the right side.
    std::vector<POINT> points = {{tab.left, tab.bottom}};
    if (foot)
        points.insert(points.end(), {{tab.left, tab.bottom}, {tab.left + 2, tab.bottom}});
    else
        points.insert(points.end(), {{tab.left + 2, tab.bottom - 1}, {tab.left + 4, tab.bottom - 2}});
    points.insert(points.end(), {{tab.left + height, tab.top + 2}, {tab.left + height + 4, tab.top},
                                 {tab.right - 2, tab.top}, {tab.right, tab.top + 2}, {tab.right, tab.bottom}});
    bool clipped = false;
    for (POINT& point : points) {
        if (point.x > area.right) {
            point.x = area.right;
            clipped = true;
        }
        if (!top)
            point.y = tab.top + tab.bottom - 1 - point.y;
    }
    {
        PolygonClip clip(dc, points);
        OnFillTab(dc, Bounds(points), colorBrush, index, active, tabWnd);
    }
    {
        const SavedDcState saved(dc);
        ExcludeClipRect(dc, clipBox.left, clipBox.top, area.left, clipBox.bottom);
        if (!active && index != tabWnd->GetFirstVisibleTabNum())
            ExcludeClipRect(dc, clipBox.left, clipBox.top, tab.left + height - 10, clipBox.bottom);
        ::Polyline(dc, points.data(), static_cast<int>(points.size()));
        if (clipped)
            Line(dc, area.right, tab.top, area.right, tab.bottom);
    }
    const POINT* p = points.data();
    if (top) {
        PenLine(dc, p[2].x - 1, p[2].y + 1, p[2].x, p[2].y + 1, uiGlobals.colorBarHighlight);
        PenLine(dc, p[3].x + 1, p[3].y, p[3].x + 2, p[3].y, uiGlobals.colorBarHighlight);
        PenLine(dc, p[4].x - 1, p[4].y + 1, p[5].x + 1, p[5].y + 1, uiGlobals.colorBarHighlight);
        COLORREF last = uiGlobals.colorBarHighlight;
        if (!active && !clipped && m_wide3DTabBorder) {
            last = uiGlobals.colorBarShadow;
            PenLine(dc, p[6].x - 2, p[6].y - 1, p[6].x - 1, p[6].y - 1, last);
        }
        PenLine(dc, p[6].x - 1, p[6].y, p[7].x - 1, p[7].y, last);
    } else if (!clipped) {
        PenLine(dc, p[6].x - 1, p[6].y, p[7].x - 1, p[7].y + (active ? (p[7].y > p[6].y ? -1 : 1) : 0),
                uiGlobals.colorBarHighlight);
    }
    return true;
}

void CVaroVisualManager::Draw3DTab(HDC dc, CVaroTabFrame& frame)
{
    const RECT& tab = frame.tab;
    const int index = frame.index;
    const BOOL active = frame.active;
    CVaroBaseTabWnd* const tabWnd = frame.tabWnd;
    const RECT& clipBox = frame.clipBox;
    const RECT& area = frame.area;
    const bool top = frame.top;
    const COLORREF color = frame.color;
    const HBRUSH colorBrush = frame.colorBrush;
    if (color != noColor || m_alwaysFillTabs) {
        RECT fill = {tab.left + 1, tab.top, std::min<LONG>(tab.right - 1, (int)area.right), tab.bottom};
        if (top)
            fill.top += 1;
        else
            fill.bottom -= 1;
        OnFillTab(dc, fill, colorBrush, index, active, tabWnd);
    }
    const SavedDcState saved(dc);
    IntersectClipRect(dc, clipBox.left, clipBox.top, area.right, clipBox.bottom);
    const bool wide = m_wide3DTabBorder;
    const COLORREF highlight = uiGlobals.colorBarHighlight, shadow = uiGlobals.colorBarShadow,
                   darkShadow = uiGlobals.colorBarDarkShadow;
    if (top) {
        const int foot = active ? tab.bottom : tab.bottom - 1;
        Polyline(dc, {{tab.right, foot}, {tab.right, tab.top + 2}, {tab.right - 2, tab.top}},
                 wide ? darkShadow : shadow);
        Polyline(dc, {{tab.right - 2, tab.top}, {tab.left + 2, tab.top}, {tab.left, tab.top + 2}, {tab.left, tab.bottom}},
                 wide ? highlight : shadow);
        if (wide)
            Polyline(dc, {{tab.right - 1, foot}, {tab.right - 1, tab.top + 1}}, shadow);
    } else {
        Polyline(dc, {{tab.left, tab.top}, {tab.left, tab.bottom - 2}}, wide ? highlight : shadow);
        Polyline(dc, {{tab.left, tab.bottom - 2}, {tab.left + 2, tab.bottom}, {tab.right - 2, tab.bottom},
                      {tab.right, tab.bottom - 2}, {tab.right, tab.top - 1}},
                 wide ? darkShadow : shadow);
        if (wide)
            Polyline(dc, {{tab.left + 3, tab.bottom - 1}, {tab.right - 2, tab.bottom - 1}, {tab.right - 1, tab.bottom - 2},
                          {tab.right - 1, tab.top - 1}},
                     shadow);
    }
}

void CVaroVisualManager::DrawTabLabel(HDC dc, CVaroTabFrame& frame)
{
    const RECT& tab = frame.tab;
    const int index = frame.index;
    const BOOL active = frame.active;
    CVaroBaseTabWnd* const tabWnd = frame.tabWnd;
    const RECT& clipBox = frame.clipBox;
    const RECT& area = frame.area;
    const int height = frame.height;
    const bool top = frame.top;
    const COLORREF color = frame.color;
    RECT& content = frame.content;
    if (active && !tabWnd->IsFlatTab() && !tabWnd->IsSteppedTab()) {
        const COLORREF joint = color != noColor       ? color
                               : tabWnd->IsSlantedTab() ? uiGlobals.colorWindow
                                                        : uiGlobals.colorBarFace;
        RECT strip = {tab.left + 1, top ? tab.bottom - 1 : tab.top - 1, tab.right, top ? tab.bottom + 1 : tab.top + 1};
        if (tabWnd->IsSlantedFootTab()) {
            strip.left += 3;
        } else if (tabWnd->IsSlantedTab()) {
            OffsetRect(&strip, 1, 0);
            strip.left += 1;
        }
        FillSolidRect(dc, strip, joint);
    }

    if (tabWnd->IsSlantedTab()) {
        const bool footActive = tabWnd->IsSlantedFootTab() && active;
        content.left += footActive ? 3 * height / 4 : height;
        content.right -= footActive ? 3 * tabTextMargin / 4 : tabTextMargin;
        if (footActive && (tabWnd->GetTabIcon(index) >= 0 || tabWnd->GetTabHicon(index)))
            content.left += tabTextMargin;
        content.right = std::min(content.right, area.right - 2);
    }
    const COLORREF textColor = tabWnd->GetTabTextColor(index);
    const SavedDcState saved(dc);
    if (textColor != noColor && !active)
        SetTextColor(dc, textColor);
    IntersectClipRect(dc, clipBox.left, clipBox.top, clipBox.right, clipBox.bottom);
    OnDrawTabContent(dc, content, index, active, tabWnd, noColor);
}

void CVaroVisualManager::OnDrawTabContent(HDC dc, RECT tab, int index, BOOL active, CVaroBaseTabWnd* tabWnd,
                                          COLORREF textColor)
{
    const std::string label = tabWnd->GetTabLabel(index);
    const UINT prefix = tabWnd->noPrefix ? DT_NOPREFIX : 0;
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    if (tabWnd->IsFlatTab()) {
        DrawTextA(dc, label.c_str(), -1, &tab, DT_CENTER | DT_VCENTER | DT_SINGLELINE | prefix);
        SetBkMode(dc, oldMode);
        return;
    }
    const int iconIndex = tabWnd->GetTabIcon(index);
    HICON icon = tabWnd->GetTabHicon(index);
    SIZE image = tabWnd->imageSize;
    if (iconIndex < 0 && !icon)
        image.cx = 0;
    if (RectWidth(tab) < image.cx + 2 * tabTextMargin) {
        SetBkMode(dc, oldMode);
        return;
    }
    const int imageY = tab.top + (RectHeight(tab) - image.cy) / 2;
    if (icon)
        DrawIconEx(dc, tab.left + 4, imageY, icon, image.cx, image.cy, 0, nullptr, DI_NORMAL);
    else if (iconIndex >= 0 && tabWnd->imageList)
        ImageList_Draw(tabWnd->imageList, iconIndex, dc, tab.left + 4, imageY, ILD_TRANSPARENT);

    RECT text = tab;
    text.left = tab.left + image.cx + 6;
    if (RectWidth(text) < 2 * image.cx && !tabWnd->IsSteppedTab())
        text.right -= 3;
    if (textColor == noColor)
        textColor = GetTabTextColor(tabWnd, index, active);
    const COLORREF oldText = GetTextColor(dc);
    if (textColor != noColor)
        SetTextColor(dc, textColor);
    const UINT align = tabWnd->IsSlantedTab() ? DT_CENTER : DT_LEFT;
    DrawTextA(dc, label.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | align | prefix);
    SetTextColor(dc, oldText);
    SetBkMode(dc, oldMode);
}
