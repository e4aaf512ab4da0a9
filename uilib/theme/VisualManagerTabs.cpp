// The default look: tabs of tab windows in their four families of shape.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "commandbars/Button.h"
#include "frames/TabWnd.h"
#include "theme/GlobalData.h"
#include "theme/LookPainting.h"
#include "theme/PaintHelpers.h"
#include "theme/VisualManager.h"

namespace {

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
        colors.highlight = tabWnd->IsDocumentStyle() ? uiGlobals.colorButtonShadow : uiGlobals.colorButtonHighlight;
        colors.darkShadow = uiGlobals.colorButtonDarkShadow;
        colors.light = uiGlobals.colorButtonLight;
        colors.faceBrush = uiGlobals.brushButtonFace;
    } else {
        colors.dark = uiGlobals.colorBarShadow;
        colors.black = uiGlobals.colorBarText;
        colors.highlight = tabWnd->IsDocumentStyle() ? uiGlobals.colorBarShadow : uiGlobals.colorBarHighlight;
        colors.darkShadow = uiGlobals.colorBarDarkShadow;
        colors.light = uiGlobals.colorBarLight;
        colors.faceBrush = uiGlobals.brushBarFace;
    }
    colors.blackBrush = uiGlobals.brushDarkShadow;
}

void CVaroVisualManager::OnFillTab(HDC dc, RECT fill, HBRUSH brush, int index, BOOL active, CVaroBaseTabWnd* tabWnd)
{
    if (active && (tabWnd->IsSlantedTab() || tabWnd->IsLeafStyle()) && tabWnd->GetTabBkColor(index) == noColor &&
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
    tabWnd->GetTabsRect(frame.area);
    frame.height = RectHeight(tab);
    frame.top = tabWnd->GetLocation() == CVaroBaseTabWnd::LocationTop;
    frame.color = tabWnd->GetTabBkColor(index);
    const BrushHandle colorBrush(CreateSolidBrush(frame.color == noColor ? uiGlobals.colorButtonFace : frame.color));
    frame.colorBrush = colorBrush;
    frame.content = tab;

    if (tabWnd->IsFlatTab())
        DrawFlatTab(dc, frame);
    else if (tabWnd->IsLeafStyle())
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
    const int c = frame.tabWnd->GetTabsHeight() / 2;
    std::vector<POINT> points;
    if (!frame.top) {
        points = {{tab.left, tab.top}, {tab.left + c, tab.bottom - 1}, {tab.right - c, tab.bottom - 1}, {tab.right, tab.top}};
        frame.content.bottom -= 1;
    } else {
        points = {{tab.left + c, tab.top + 1}, {tab.left, tab.bottom}, {tab.right, tab.bottom}, {tab.right - c, tab.top + 1}};
        frame.content.top += 1;
        frame.content.left += 2;
    }
    const SelectedObject brush(dc, !frame.active && frame.color != noColor ? frame.colorBrush : nullptr);
    Polygon(dc, points.data(), static_cast<int>(points.size()));
}

void CVaroVisualManager::DrawSteppedTab(HDC dc, CVaroTabFrame& frame)
{
    const RECT& tab = frame.tab;
    // Built for tabs along the bottom, mirrored for tabs along the top.
    auto mirror = [&](POINT point) { return frame.top ? POINT{point.x, tab.top + tab.bottom - point.y} : point; };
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
        look::PolygonClip clip(dc, outline);
        OnFillTab(dc, Bounds(outline), frame.colorBrush, frame.index, frame.active, frame.tabWnd);
    }
    look::ColorPolyline(dc, uiGlobals.colorBarShadow, outline);
    frame.content.left = lx - 1;
    frame.content.right = rx + 1;
}

bool CVaroVisualManager::DrawSlantedTab(HDC dc, CVaroTabFrame& frame)
{
    const RECT& tab = frame.tab;
    const bool foot = frame.tabWnd->IsDocumentStyle();
    const int t = !frame.active && frame.index != 0 && !foot ? frame.height : 0;
    if (frame.area.right < tab.left + t + 10 || frame.area.left >= tab.right - 10)
        return false;
    // Eight points: the foot (three points, by style), then the slant, the top and the right side.
    std::vector<POINT> points = {{tab.left, tab.bottom}};
    if (foot)
        points.insert(points.end(), {{tab.left, tab.bottom}, {tab.left + 2, tab.bottom}});
    else
        points.insert(points.end(), {{tab.left + 2, tab.bottom - 1}, {tab.left + 4, tab.bottom - 2}});
    points.insert(points.end(), {{tab.left + frame.height, tab.top + 2}, {tab.left + frame.height + 4, tab.top},
                                 {tab.right - 2, tab.top}, {tab.right, tab.top + 2}, {tab.right, tab.bottom}});
    bool clipped = false;
    for (POINT& point : points) {
        if (point.x > frame.area.right) {
            point.x = frame.area.right;
            clipped = true;
        }
        if (!frame.top)
            point.y = tab.top + tab.bottom - 1 - point.y;
    }
    {
        look::PolygonClip clip(dc, points);
        OnFillTab(dc, Bounds(points), frame.colorBrush, frame.index, frame.active, frame.tabWnd);
    }
    {
        const SavedDcState saved(dc);
        ExcludeClipRect(dc, frame.clipBox.left, frame.clipBox.top, frame.area.left, frame.clipBox.bottom);
        if (!frame.active && frame.index != frame.tabWnd->GetFirstVisibleTabNum())
            ExcludeClipRect(dc, frame.clipBox.left, frame.clipBox.top, tab.left + frame.height - 10, frame.clipBox.bottom);
        ::Polyline(dc, points.data(), static_cast<int>(points.size()));
        if (clipped)
            Line(dc, frame.area.right, tab.top, frame.area.right, tab.bottom);
    }
    const POINT* p = points.data();
    if (frame.top) {
        look::ColorLine(dc, uiGlobals.colorBarHighlight, p[2].x - 1, p[2].y + 1, p[2].x, p[2].y + 1);
        look::ColorLine(dc, uiGlobals.colorBarHighlight, p[3].x + 1, p[3].y, p[3].x + 2, p[3].y);
        look::ColorLine(dc, uiGlobals.colorBarHighlight, p[4].x - 1, p[4].y + 1, p[5].x + 1, p[5].y + 1);
        COLORREF last = uiGlobals.colorBarHighlight;
        if (!frame.active && !clipped && m_wide3DTabBorder) {
            last = uiGlobals.colorBarShadow;
            look::ColorLine(dc, last, p[6].x - 2, p[6].y - 1, p[6].x - 1, p[6].y - 1);
        }
        look::ColorLine(dc, last, p[6].x - 1, p[6].y, p[7].x - 1, p[7].y);
    } else if (!clipped) {
        look::ColorLine(dc, uiGlobals.colorBarHighlight, p[6].x - 1, p[6].y, p[7].x - 1, p[7].y + (frame.active ? (p[7].y > p[6].y ? -1 : 1) : 0));
    }
    return true;
}

void CVaroVisualManager::Draw3DTab(HDC dc, CVaroTabFrame& frame)
{
    const RECT& tab = frame.tab;
    if (frame.color != noColor || m_alwaysFillTabs) {
        RECT fill = {tab.left + 1, tab.top, std::min<LONG>(tab.right - 1, (int)frame.area.right), tab.bottom};
        if (frame.top)
            fill.top += 1;
        else
            fill.bottom -= 1;
        OnFillTab(dc, fill, frame.colorBrush, frame.index, frame.active, frame.tabWnd);
    }
    const SavedDcState saved(dc);
    IntersectClipRect(dc, frame.clipBox.left, frame.clipBox.top, frame.area.right, frame.clipBox.bottom);
    const bool wide = m_wide3DTabBorder;
    const COLORREF highlight = uiGlobals.colorBarHighlight, shadow = uiGlobals.colorBarShadow,
                   darkShadow = uiGlobals.colorBarDarkShadow;
    if (frame.top) {
        const int foot = frame.active ? tab.bottom : tab.bottom - 1;
        look::ColorPolyline(dc, wide ? darkShadow : shadow, {{tab.right, foot}, {tab.right, tab.top + 2}, {tab.right - 2, tab.top}});
        look::ColorPolyline(dc, wide ? highlight : shadow, {{tab.right - 2, tab.top}, {tab.left + 2, tab.top}, {tab.left, tab.top + 2}, {tab.left, tab.bottom}});
        if (wide)
            look::ColorPolyline(dc, shadow, {{tab.right - 1, foot}, {tab.right - 1, tab.top + 1}});
    } else {
        look::ColorPolyline(dc, wide ? highlight : shadow, {{tab.left, tab.top}, {tab.left, tab.bottom - 2}});
        look::ColorPolyline(dc, wide ? darkShadow : shadow, {{tab.left, tab.bottom - 2}, {tab.left + 2, tab.bottom}, {tab.right - 2, tab.bottom},
                      {tab.right, tab.bottom - 2}, {tab.right, tab.top - 1}});
        if (wide)
            look::ColorPolyline(dc, shadow, {{tab.left + 3, tab.bottom - 1}, {tab.right - 2, tab.bottom - 1}, {tab.right - 1, tab.bottom - 2},
                          {tab.right - 1, tab.top - 1}});
    }
}

void CVaroVisualManager::DrawTabLabel(HDC dc, CVaroTabFrame& frame)
{
    const RECT& tab = frame.tab;
    if (frame.active && !frame.tabWnd->IsFlatTab() && !frame.tabWnd->IsLeafStyle()) {
        const COLORREF joint = frame.color != noColor       ? frame.color
                               : frame.tabWnd->IsSlantedTab() ? uiGlobals.colorWindow
                                                        : uiGlobals.colorBarFace;
        RECT strip = {tab.left + 1, frame.top ? tab.bottom - 1 : tab.top - 1, tab.right, frame.top ? tab.bottom + 1 : tab.top + 1};
        if (frame.tabWnd->IsDocumentStyle()) {
            strip.left += 3;
        } else if (frame.tabWnd->IsSlantedTab()) {
            OffsetRect(&strip, 1, 0);
            strip.left += 1;
        }
        FillSolidRect(dc, strip, joint);
    }

    if (frame.tabWnd->IsSlantedTab()) {
        const bool footActive = frame.tabWnd->IsDocumentStyle() && frame.active;
        frame.content.left += footActive ? 3 * frame.height / 4 : frame.height;
        frame.content.right -= footActive ? 3 * tabTextMargin / 4 : tabTextMargin;
        if (footActive && (frame.tabWnd->GetTabIcon(frame.index) >= 0 || frame.tabWnd->GetTabHicon(frame.index)))
            frame.content.left += tabTextMargin;
        frame.content.right = std::min(frame.content.right, frame.area.right - 2);
    }
    const COLORREF textColor = frame.tabWnd->GetTabTextColor(frame.index);
    const SavedDcState saved(dc);
    if (textColor != noColor && !frame.active)
        SetTextColor(dc, textColor);
    IntersectClipRect(dc, frame.clipBox.left, frame.clipBox.top, frame.clipBox.right, frame.clipBox.bottom);
    OnDrawTabContent(dc, frame.content, frame.index, frame.active, frame.tabWnd, noColor);
}

void CVaroVisualManager::OnDrawTabContent(HDC dc, RECT tab, int index, BOOL active, CVaroBaseTabWnd* tabWnd,
                                          COLORREF textColor)
{
    std::string label;
    tabWnd->GetTabLabel(index, label);
    const UINT prefix = tabWnd->noPrefix ? DT_NOPREFIX : 0;
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    if (tabWnd->IsFlatTab()) {
        DrawTextA(dc, label.c_str(), -1, &tab, DT_CENTER | DT_VCENTER | DT_SINGLELINE | prefix);
        SetBkMode(dc, oldMode);
        return;
    }
    const int iconIndex = tabWnd->GetTabIcon(index);
    HICON icon = tabWnd->GetTabHicon(index);
    SIZE image = tabWnd->GetImageSize();
    if (iconIndex < 0 && !icon)
        image.cx = 0;
    if (RectWidth(tab) < image.cx + 2 * tabTextMargin) {
        SetBkMode(dc, oldMode);
        return;
    }
    const int imageY = tab.top + (RectHeight(tab) - image.cy) / 2;
    if (icon)
        DrawIconEx(dc, tab.left + 4, imageY, icon, image.cx, image.cy, 0, nullptr, DI_NORMAL);
    else if (iconIndex >= 0 && tabWnd->GetImageList())
        ImageList_Draw(tabWnd->GetImageList(), iconIndex, dc, tab.left + 4, imageY, ILD_TRANSPARENT);

    RECT text = tab;
    text.left = tab.left + image.cx + 6;
    if (RectWidth(text) < 2 * image.cx && !tabWnd->IsLeafStyle())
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
