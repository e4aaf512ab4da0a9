#include "PanesSheet.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "PanesPage.h"
#include "WindowInput.h"
#include "theme/GlobalData.h"
#include "theme/PaintHelpers.h"

namespace look_gallery {

namespace {

constexpr int margin = 10, titleHeight = 28, labelHeight = 18, gap = 14;
constexpr SIZE pageSize = {960, 640};
constexpr int sheetWidth = pageSize.cx + 2 * margin;

struct Shot
{
    std::string label;
    std::unique_ptr<testing_support::DibSurface> pixels;
};

// The window as the screen shows it, whole (frame included), after it painted.
Shot Capture(HWND window, const std::string& label)
{
    ::SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    testing_support::Pump(300);
    RECT rect;
    ::GetWindowRect(window, &rect);
    Shot shot{label, std::make_unique<testing_support::DibSurface>(RectWidth(rect), RectHeight(rect))};
    HDC screen = ::GetDC(nullptr);
    BitBlt(shot.pixels->Dc(), 0, 0, RectWidth(rect), RectHeight(rect), screen, rect.left, rect.top, SRCCOPY);
    ::ReleaseDC(nullptr, screen);
    return shot;
}

// The panes page, then the sample property sheet in each look over it.
std::vector<Shot> TakeShots()
{
    std::vector<Shot> shots;
    auto* page = new CPanesPage; // deletes itself with its window
    if (!page->CreatePage(RECT{0, 0, pageSize.cx, pageSize.cy})) {
        if (page->m_hWnd)
            page->DestroyWindow();
        else
            delete page;
        return shots;
    }
    shots.push_back(Capture(page->m_hWnd, "panes page: navigation bars (classic and pane layouts), tasks pane, "
                                          "tool box, caption bar"));
    const struct
    {
        SheetNavigation look;
        const char* name;
    } looks[] = {{SheetNavigation_Tabs, "property sheet, tabs"},
                 {SheetNavigation_OutlookBar, "property sheet, navigation bar"},
                 {SheetNavigation_Tree, "property sheet, tree with a header band"},
                 {SheetNavigation_OneNoteTabs, "property sheet, library tab window"},
                 {SheetNavigation_List, "property sheet, list"}};
    for (const auto& look : looks) {
        CPanesSampleSheet sheet(look.look, page);
        sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
        if (!sheet.Create(page, WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME, 0))
            continue;
        sheet.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        shots.push_back(Capture(sheet.m_hWnd, look.name));
        sheet.DestroyWindow();
    }
    page->DestroyWindow();
    testing_support::Pump(60);
    return shots;
}

// Where each shot goes: the page across the top, the sheets in rows below it.
std::vector<POINT> Places(const std::vector<Shot>& shots, int& height)
{
    std::vector<POINT> places;
    int x = margin, y = margin + titleHeight, rowHeight = 0;
    for (const Shot& shot : shots) {
        const SIZE size = {shot.pixels->Width(), shot.pixels->Height() + labelHeight};
        if (x > margin && x + size.cx > sheetWidth - margin) {
            x = margin;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += size.cx + gap;
        rowHeight = std::max<int>(rowHeight, size.cy);
    }
    height = y + rowHeight + margin;
    return places;
}

} // namespace

std::unique_ptr<testing_support::DibSurface> DrawPanesSheet(const char* title)
{
    const std::vector<Shot> shots = TakeShots();
    if (shots.empty())
        return nullptr;
    int height = 0;
    const std::vector<POINT> places = Places(shots, height);
    auto sheet = std::make_unique<testing_support::DibSurface>(sheetWidth, height);
    HDC dc = sheet->Dc();
    FillSolidRect(dc, RECT{0, 0, sheetWidth, height}, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    {
        const HGDIOBJ old = SelectObject(dc, uiGlobals.fontBold);
        RECT titleRect = {margin, margin, sheetWidth - margin, margin + titleHeight};
        DrawTextA(dc, title, -1, &titleRect, DT_SINGLELINE | DT_LEFT | DT_TOP);
        SelectObject(dc, uiGlobals.fontRegular);
        for (size_t i = 0; i < shots.size(); ++i) {
            const Shot& shot = shots[i];
            const POINT at = places[i];
            RECT label = {at.x, at.y, at.x + std::max(shot.pixels->Width(), 300), at.y + labelHeight};
            DrawTextA(dc, shot.label.c_str(), -1, &label, DT_SINGLELINE | DT_LEFT | DT_TOP);
            BitBlt(dc, at.x, at.y + labelHeight, shot.pixels->Width(), shot.pixels->Height(), shot.pixels->Dc(), 0,
                   0, SRCCOPY);
        }
        SelectObject(dc, old);
    }
    return sheet;
}

} // namespace look_gallery
