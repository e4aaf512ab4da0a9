#include "panes/MonthPickerWnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "classlib/gdi/GdiHandle.h"
#include "classlib/gdi/PaintDC.h"
#include "panes/Calendar.h"
#include "theme/GlobalData.h"

IMPLEMENT_DYNAMIC(CVaroMonthPickerWnd, CWnd)

BEGIN_MESSAGE_MAP(CVaroMonthPickerWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_CANCELMODE()
    ON_WM_KEYDOWN()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

namespace {

constexpr UINT_PTR scrollTimer = 1;
constexpr UINT restingDelay = 200;
constexpr int rows = 7;

std::string RowText(int month)
{
    char text[80];
    std::snprintf(text, sizeof text, "%s %04d", CVaroCalendar::MonthName(month % 12 + 1).c_str(), month / 12);
    return text;
}

} // namespace

CVaroMonthPickerWnd::CVaroMonthPickerWnd(CVaroCalendar* owner, int index) : calendar(owner), blockIndex(index)
{
    const int first = calendar->GetFirstYear() * 12 + calendar->GetFirstMonth() - 1;
    firstShown = first + blockIndex - 3;
}

CVaroMonthPickerWnd::~CVaroMonthPickerWnd() = default;

BOOL CVaroMonthPickerWnd::Create(POINT centre)
{
    HDC dc = ::GetDC(nullptr);
    int widest = 0, tallest = 0, yearWidth = 0;
    {
        SelectedObject font(dc, uiGlobals.fontRegular.Get());
        for (int month = 1; month <= 12; ++month) {
            const std::string name = CVaroCalendar::MonthName(month);
            SIZE size = {};
            GetTextExtentPoint32A(dc, name.c_str(), static_cast<int>(name.size()), &size);
            widest = std::max<int>(widest, size.cx);
            tallest = std::max<int>(tallest, size.cy);
        }
        SIZE year = {};
        GetTextExtentPoint32A(dc, " 9999", 5, &year);
        yearWidth = year.cx;
    }
    ::ReleaseDC(nullptr, dc);
    rowHeight = tallest + 4;
    const int width = widest + yearWidth + 20, height = rows * rowHeight + 2;
    const std::string className = uiGlobals.RegisterWindowClass("VaroMonthPicker");
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE, className.c_str(), "", WS_POPUP | WS_VISIBLE,
                  centre.x - width / 2, centre.y - height / 2, width, height, calendar->m_hWnd, nullptr))
        return FALSE;
    calendar->monthPickerOpen = TRUE;
    SetCapture();
    SetTimer(scrollTimer, restingDelay, nullptr);
    return TRUE;
}

void CVaroMonthPickerWnd::PostNcDestroy()
{
    if (calendar && ::IsWindow(calendar->m_hWnd))
        calendar->monthPickerOpen = FALSE;
    delete this;
}

void CVaroMonthPickerWnd::OnPaint()
{
    CPaintDC paint(this);
    HDC dc = paint.m_hDC;
    RECT client;
    GetClientRect(&client);
    BrushHandle window(CreateSolidBrush(uiGlobals.colorWindow));
    BrushHandle ink(CreateSolidBrush(uiGlobals.colorWindowText));
    FillRect(dc, &client, window);
    FrameRect(dc, &client, ink);
    SelectedObject font(dc, uiGlobals.fontRegular.Get());
    SetBkMode(dc, TRANSPARENT);
    for (int row = 0; row < rows; ++row) {
        RECT line = {client.left + 1, 1 + row * rowHeight, client.right - 1, 1 + (row + 1) * rowHeight};
        if (row == hotRow) {
            FillRect(dc, &line, ink);
            ::SetTextColor(dc, uiGlobals.colorWindow);
        } else {
            ::SetTextColor(dc, uiGlobals.colorWindowText);
        }
        const std::string text = RowText(MonthOfRow(row));
        DrawTextA(dc, text.c_str(), -1, &line, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
}

void CVaroMonthPickerWnd::OnMouseMove(UINT, CPoint point)
{
    RECT client;
    GetClientRect(&client);
    if (PtInRect(&client, point)) {
        const int row = std::clamp<int>((point.y - 1) / std::max(rowHeight, 1), 0, rows - 1);
        KillTimer(scrollTimer);
        if (row != hotRow) {
            hotRow = row;
            Invalidate();
        }
    } else if (hotRow >= 0) {
        hotRow = -1;
        Invalidate();
        SetTimer(scrollTimer, restingDelay, nullptr);
    }
}

void CVaroMonthPickerWnd::OnTimer(UINT_PTR id)
{
    if (id != scrollTimer)
        return;
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    RECT client;
    GetClientRect(&client);
    int distance = 0;
    if (cursor.y < client.top) {
        --firstShown;
        distance = client.top - cursor.y;
    } else if (cursor.y >= client.bottom) {
        ++firstShown;
        distance = cursor.y - client.bottom + 1;
    }
    if (distance == 0) {
        SetTimer(scrollTimer, restingDelay, nullptr);
        return;
    }
    Invalidate();
    SetTimer(scrollTimer, std::max(50, 200 * rowHeight / distance), nullptr);
}

void CVaroMonthPickerWnd::OnLButtonUp(UINT, CPoint)
{
    ReleaseCapture();
    if (hotRow >= 0) {
        const int month = MonthOfRow(hotRow) - blockIndex;
        const int year = month / 12, first = month % 12 + 1;
        if (year != calendar->GetFirstYear() || first != calendar->GetFirstMonth())
            calendar->SetFirstMonth(year, first, TRUE);
    }
    Close();
}

void CVaroMonthPickerWnd::OnKeyDown(UINT key, UINT, UINT)
{
    if (key == VK_ESCAPE)
        Close();
}

void CVaroMonthPickerWnd::OnCancelMode()
{
    Close();
}

void CVaroMonthPickerWnd::Close()
{
    KillTimer(scrollTimer);
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    DestroyWindow();
}
