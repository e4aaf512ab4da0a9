#include "panes/Calendar.h"

#include <algorithm>
#include <cmath>

#include "classlib/gdi/GdiHandle.h"
#include "classlib/gdi/PaintDC.h"
#include "panes/CalendarBar.h"
#include "panes/MonthPickerWnd.h"
#include "theme/DrawManager.h"
#include "theme/GlobalData.h"
#include "theme/PaintHelpers.h"
#include "theme/MemDC.h"
#include "theme/MenuImages.h"
#include "theme/UiLibResources.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNAMIC(CVaroCalendar, CWnd)

BEGIN_MESSAGE_MAP(CVaroCalendar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_CANCELMODE()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {

constexpr UINT_PTR arrowTimer = 1;
constexpr UINT firstRepeat = 300, fastRepeat = 100;
constexpr int slowSteps = 10;
constexpr UINT todayButtonId = 101;
constexpr int weekRows = 6;
constexpr int cellsPerBlock = 42;

SIZE TextSize(HDC dc, const std::string& text)
{
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

BOOL Dark(COLORREF colour)
{
    return GetRValue(colour) < 193 || GetGValue(colour) < 193 || GetBValue(colour) < 193;
}

std::string LocaleText(LCTYPE item)
{
    char text[80] = {};
    return GetLocaleInfoA(LOCALE_USER_DEFAULT, item, text, sizeof text) > 0 ? std::string(text) : std::string();
}

} // namespace

CVaroCalendar::CVaroCalendar()
{
    const COleDateTime now = COleDateTime::GetCurrentTime();
    firstMonth = now.GetMonth();
    firstYear = now.GetYear();
    firstDisplayed.SetStatus(COleDateTime::null);
    lastDisplayed.SetStatus(COleDateTime::null);
}

CVaroCalendar::~CVaroCalendar() = default;

UINT CVaroCalendar::SelectionChangedMessage()
{
    static const UINT message = RegisterWindowMessageA("VornM_CALENDAR_ON_SELCHANGED");
    return message;
}

// --- Calendar arithmetic --------------------------------------------------------------

int CVaroCalendar::DaysInMonth(int year, int month)
{
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    const BOOL leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : lengths[month - 1];
}

int CVaroCalendar::Weekday(long day)
{
    // Day 0 (30 December 1899) was a Saturday.
    return static_cast<int>(((day % 7) + 7 + 6) % 7) + 1;
}

long CVaroCalendar::DayNumber(const COleDateTime& date)
{
    return static_cast<long>(std::floor(static_cast<DATE>(date)));
}

long CVaroCalendar::DayNumber(int year, int month, int day)
{
    return DayNumber(COleDateTime(year, month, day, 0, 0, 0));
}

COleDateTime CVaroCalendar::FromDayNumber(long day)
{
    return COleDateTime(static_cast<DATE>(day));
}

int CVaroCalendar::FirstRowWeekNumber(int year, int month, int firstDayOfWeek)
{
    const long january = DayNumber(year, 1, 1);
    const int p = (Weekday(january) - firstDayOfWeek + 6) % 7 + 1;
    const long first = DayNumber(year, month, 1);
    const int f = Weekday(first);
    const int d = static_cast<int>(first - january) + 1;
    return (d + p - (f - firstDayOfWeek + 6) % 7 - 1) / 7 + 1;
}

// The C runtime's locale is process-wide and worker threads format numbers
// meanwhile: the names come from the user's locale through the system.
std::string CVaroCalendar::MonthName(int month)
{
    return month >= 1 && month <= 12 ? LocaleText(LOCALE_SMONTHNAME1 + month - 1) : std::string();
}

std::string CVaroCalendar::AbbreviatedDayName(int weekday)
{
    // The system lists Monday first, the calendar Sunday.
    return weekday >= 1 && weekday <= 7 ? LocaleText(LOCALE_SABBREVDAYNAME1 + (weekday + 5) % 7) : std::string();
}

// --- Window ------------------------------------------------------------------------------

BOOL CVaroCalendar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    const std::string className = uiGlobals.RegisterWindowClass("VaroCalendar");
    if (style & WS_POPUP) {
        autoDelete = TRUE;
        return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE, className.c_str(), "",
                        style | WS_BORDER, rect, parent, 0);
    }
    return CWnd::Create(className.c_str(), "", style, rect, parent, id);
}

BOOL CVaroCalendar::PreCreateWindow(CREATESTRUCTA& cs)
{
    return CWnd::PreCreateWindow(cs);
}

void CVaroCalendar::PostNcDestroy()
{
    CWnd::PostNcDestroy();
    if (autoDelete)
        delete this;
}

int CVaroCalendar::OnCreate(LPCREATESTRUCTA create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    const RECT none = {};
    if (HWND button = ::CreateWindowExA(0, "BUTTON", "Today", WS_CHILD | BS_PUSHBUTTON | WS_DISABLED, 0, 0, 0, 0,
                                        m_hWnd, reinterpret_cast<HMENU>(todayButtonId), GetModuleHandleA(nullptr),
                                        nullptr))
        todayButton.Attach(button);
    (void)none;
    if (!IsLaidOut())
        Layout();
    if (autoDelete) {
        // A popup calendar sizes itself to one month and keeps on its monitor.
        const int width = monthWidth + 2 * horizontalMargin;
        const int height = monthHeight + 2 * verticalMargin + (showToday ? uiGlobals.textHeight + 18 : 0);
        RECT window;
        GetWindowRect(&window);
        MONITORINFO monitor = {sizeof monitor};
        GetMonitorInfoA(MonitorFromRect(&window, MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT work = monitor.rcWork;
        const int x = std::clamp<int>(window.left, work.left, std::max<int>(work.left, work.right - width));
        const int y = std::clamp<int>(window.top, work.top, std::max<int>(work.top, work.bottom - height));
        SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        SetFocus();
    }
    return 0;
}

void CVaroCalendar::OnDestroy()
{
    KillTimer(arrowTimer);
    selected.clear();
    marked.clear();
    dayColours.clear();
    for (std::string& name : dayNames)
        name.clear();
    if (todayButton.m_hWnd)
        todayButton.DestroyWindow();
    firstWeekNumbers.clear();
    CWnd::OnDestroy();
}

void CVaroCalendar::OnSize(UINT, int, int)
{
    Layout(TRUE);
}

void CVaroCalendar::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
{
    if (GetStyle() & WS_BORDER)
        InflateRect(&params->rgrc[0], -1, -1);
    else
        Default();
    (void)calcValidRects;
}

void CVaroCalendar::OnNcPaint()
{
    if (GetStyle() & WS_BORDER)
        GetVisualManager()->OnDrawControlBorder(m_hWnd);
    else
        Default();
}

BOOL CVaroCalendar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == todayButtonId && HIWORD(wParam) == BN_CLICKED) {
        ShowToday();
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CVaroCalendar::ShowToday()
{
    const COleDateTime now = COleDateTime::GetCurrentTime();
    if (MonthIndex(now.GetYear(), now.GetMonth()) < 0)
        SetFirstMonth(now.GetYear(), now.GetMonth());
}

// --- Layout ------------------------------------------------------------------------------

void CVaroCalendar::LayoutTodayButton(HDC dc, RECT& area)
{
    if (!todayButton.m_hWnd)
        return;
    if (!showToday) {
        todayButton.ShowWindow(SW_HIDE);
        todayButton.EnableWindow(FALSE);
        return;
    }
    todayButton.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(uiGlobals.fontRegular.Get()));
    const SIZE text = TextSize(dc, "Today");
    const int width = text.cx + 10, height = text.cy + 8;
    const int top = area.bottom - 12 - text.cy;
    todayButton.SetWindowPos(nullptr, (area.left + area.right - width) / 2, top, width, height,
                             SWP_NOZORDER | SWP_NOACTIVATE);
    area.bottom = top - 4;
}

void CVaroCalendar::Layout(BOOL redraw)
{
    RECT client = {};
    if (m_hWnd)
        GetClientRect(&client);
    HDC dc = ::GetDC(m_hWnd);
    int d = 0, h = 0, n = 0;
    {
        SelectedObject font(dc, uiGlobals.fontRegular.Get());
        for (char digit = '0'; digit <= '9'; ++digit) {
            const SIZE size = TextSize(dc, std::string(1, digit));
            d = std::max<int>(d, size.cx);
            h = std::max<int>(h, size.cy);
        }
        calendarArea = client;
        LayoutTodayButton(dc, calendarArea);
    }
    {
        SelectedObject font(dc, uiGlobals.fontSmall.Get() ? uiGlobals.fontSmall.Get() : uiGlobals.fontRegular.Get());
        n = TextSize(dc, "99").cx;
    }
    ::ReleaseDC(m_hWnd, dc);

    gridRightMargin = 2 * d + 2;
    weekColumnWidth = d + n;
    cellWidth = 2 * d + 5;
    rowHeight = h + 2;
    if (controlLook) {
        cellWidth = std::min((6 * d + 15) / 2, (RectWidth(client) - 2 * horizontalMargin - (2 * d + 2) - d - n) / 7);
        rowHeight = std::min((3 * h + 6) / 2, (RectHeight(client) - 2 * verticalMargin) / 8);
        cellWidth = std::max(cellWidth, 1);
        rowHeight = std::max(rowHeight, 1);
    }
    monthWidth = n + 7 * cellWidth + (2 * d + 2) + d;
    monthHeight = 8 * rowHeight + 5;
    monthsPerRow = controlLook ? 1 : std::max(1, RectWidth(calendarArea) / monthWidth);
    const int rows = controlLook ? 1 : std::max(1, RectHeight(calendarArea) / monthHeight);
    monthCount = monthsPerRow * rows;

    if (showToday && todayButton.m_hWnd) {
        if (RectHeight(client) < monthHeight) {
            todayButton.ShowWindow(SW_HIDE);
            todayButton.EnableWindow(FALSE);
        } else {
            todayButton.EnableWindow(TRUE);
            todayButton.SetWindowPos(nullptr, 0, 0, 0, 0,
                                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        }
    }
    RebuildDayNames();

    const RECT first = MonthBlockRect(0);
    previousArrow = {first.left, first.top, first.left + cellWidth, first.top + rowHeight + 2};
    const RECT lastInRow = MonthBlockRect(std::min(monthsPerRow, monthCount) - 1);
    nextArrow = {lastInRow.right - cellWidth, lastInRow.top, lastInRow.right, lastInRow.top + rowHeight + 2};

    firstDisplayed = COleDateTime(firstYear, firstMonth, 1, 0, 0, 0);
    int lastYear = firstYear, lastMonth = firstMonth + monthCount - 1;
    lastYear += (lastMonth - 1) / 12;
    lastMonth = (lastMonth - 1) % 12 + 1;
    lastDisplayed = COleDateTime(lastYear, lastMonth, DaysInMonth(lastYear, lastMonth), 23, 59, 59);

    if (navigating) {
        navigating = FALSE;
        if (!selected.empty())
            MoveSelectionIntoView();
    }
    firstWeekNumbers.assign(monthCount, 0);
    if (showWeekNumbers)
        for (int i = 0; i < monthCount; ++i) {
            const int month = (firstMonth - 1 + i) % 12 + 1, year = firstYear + (firstMonth - 1 + i) / 12;
            firstWeekNumbers[i] = FirstRowWeekNumber(year, month, firstDayOfWeek);
        }
    if (redraw && m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVaroCalendar::RebuildDayNames()
{
    for (int j = 0; j < 7; ++j) {
        const std::string name = AbbreviatedDayName((j + firstDayOfWeek) % 7 + 1);
        dayNames[j] = name.empty() ? std::string("SMTWTFS").substr(j, 1) : name.substr(0, 1);
    }
}

int CVaroCalendar::GetFirstWeekNumber(int index) const
{
    return index >= 0 && index < static_cast<int>(firstWeekNumbers.size()) ? firstWeekNumbers[index] : 0;
}

RECT CVaroCalendar::MonthBlockRect(int index) const
{
    RECT client = calendarArea;
    if (controlLook)
        InflateRect(&client, 0, -verticalMargin);
    const int offset = std::max(0, (RectWidth(client) - monthWidth * monthsPerRow) / 2);
    const int left = client.left + offset + monthWidth * (index % monthsPerRow);
    const int top = client.top + monthHeight * (index / monthsPerRow);
    return {left, top, left + monthWidth, top + monthHeight};
}

int CVaroCalendar::MonthIndex(int year, int month) const
{
    int y = firstYear, m = firstMonth;
    for (int i = 0; i < monthCount; ++i) {
        if (y == year && m == month)
            return i;
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    return -1;
}

namespace {

struct BlockGeometry
{
    int year, month;
    long first;
    int lead, length;
    RECT grid;
};

} // namespace

RECT CVaroCalendar::DayCellRect(const COleDateTime& date) const
{
    if (date.GetStatus() != COleDateTime::valid)
        return {};
    const long day = DayNumber(date);
    for (int i = 0; i < monthCount; ++i) {
        const int month = (firstMonth - 1 + i) % 12 + 1, year = firstYear + (firstMonth - 1 + i) / 12;
        const long first = DayNumber(year, month, 1);
        const int lead = (Weekday(first) - firstDayOfWeek + 6) % 7;
        const long k = day - first + lead;
        const int length = DaysInMonth(year, month);
        if (k < 0 || k >= cellsPerBlock)
            continue;
        const BOOL before = day < first, after = day >= first + length;
        if ((before && i != 0) || (after && i != monthCount - 1))
            continue;
        const RECT block = MonthBlockRect(i);
        const int left = block.left + weekColumnWidth + static_cast<int>(k % 7) * cellWidth;
        const int top = block.top + 2 * rowHeight + 4 + static_cast<int>(k / 7) * rowHeight;
        return {left, top, left + cellWidth, top + rowHeight};
    }
    return {};
}

COleDateTime CVaroCalendar::HitTestDay(POINT point, int* adjacent) const
{
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    for (int i = 0; i < monthCount; ++i) {
        const RECT block = MonthBlockRect(i);
        const int gridLeft = block.left + weekColumnWidth, gridTop = block.top + 2 * rowHeight + 4;
        if (point.x < gridLeft || point.x >= gridLeft + 7 * cellWidth || point.y < gridTop ||
            point.y >= gridTop + weekRows * rowHeight)
            continue;
        const int month = (firstMonth - 1 + i) % 12 + 1, year = firstYear + (firstMonth - 1 + i) / 12;
        const long first = DayNumber(year, month, 1);
        const int lead = (Weekday(first) - firstDayOfWeek + 6) % 7;
        const int k = (point.y - gridTop) / rowHeight * 7 + (point.x - gridLeft) / cellWidth;
        const int number = k - lead + 1;
        const int side = number <= 0 ? -1 : number > DaysInMonth(year, month) ? 1 : 0;
        if ((side < 0 && i != 0) || (side > 0 && i != monthCount - 1))
            return none;
        if (adjacent)
            *adjacent = side;
        return FromDayNumber(first + number - 1);
    }
    return none;
}

COleDateTime CVaroCalendar::HitTestWeekRow(POINT point, BOOL numbersColumnOnly) const
{
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    for (int i = 0; i < monthCount; ++i) {
        const RECT block = MonthBlockRect(i);
        const int right = numbersColumnOnly ? block.left + weekColumnWidth : block.left + weekColumnWidth + 7 * cellWidth;
        const int gridTop = block.top + 2 * rowHeight + 4;
        if (point.x < block.left || point.x >= right || point.y < gridTop || point.y >= gridTop + weekRows * rowHeight)
            continue;
        const int month = (firstMonth - 1 + i) % 12 + 1, year = firstYear + (firstMonth - 1 + i) / 12;
        const long first = DayNumber(year, month, 1);
        const int row = (point.y - gridTop) / rowHeight;
        const long start = first + 7 * row - (Weekday(first + 7 * row) - firstDayOfWeek + 6) % 7;
        if (row == weekRows - 1 && start >= first + DaysInMonth(year, month))
            return none;
        return FromDayNumber(start);
    }
    return none;
}

int CVaroCalendar::HitTestCaption(POINT point) const
{
    for (int i = 0; i < monthCount; ++i) {
        RECT caption = MonthBlockRect(i);
        caption.bottom = caption.top + rowHeight + 2;
        InflateRect(&caption, -(cellWidth + 2), 0);
        if (PtInRect(&caption, point))
            return i;
    }
    return -1;
}

// --- Selection ---------------------------------------------------------------------------

void CVaroCalendar::NotifySelectionChanged()
{
    if (auto* bar = dynamic_cast<CVaroCalendarBar*>(GetParent())) {
        bar->OnSelectionChanged();
        return;
    }
    CWnd* target = GetOwner() ? GetOwner() : GetParent();
    if (target && target->m_hWnd)
        target->SendMessage(SelectionChangedMessage(), 0, reinterpret_cast<LPARAM>(m_hWnd));
}

COleDateTime CVaroCalendar::FirstSelectedDay() const
{
    if (selected.empty()) {
        COleDateTime none;
        none.SetStatus(COleDateTime::null);
        return none;
    }
    return FromDayNumber(*selected.begin());
}

BOOL CVaroCalendar::IsSelected(const COleDateTime& date) const
{
    return date.GetStatus() == COleDateTime::valid && selected.count(DayNumber(date)) != 0;
}

BOOL CVaroCalendar::IsMarked(int year, int month, int day) const
{
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return FALSE;
    return marked.count(DayNumber(year, month, day)) != 0;
}

COLORREF CVaroCalendar::GetDayColour(const COleDateTime& date) const
{
    if (date.GetStatus() != COleDateTime::valid)
        return (COLORREF)-1;
    const auto found = dayColours.find(DayNumber(date));
    return found == dayColours.end() ? (COLORREF)-1 : found->second;
}

void CVaroCalendar::SetDayColour(const COleDateTime& date, COLORREF colour)
{
    if (date.GetStatus() != COleDateTime::valid)
        return;
    if (colour == (COLORREF)-1)
        dayColours.erase(DayNumber(date));
    else
        dayColours[DayNumber(date)] = colour;
    InvalidateDay(DayNumber(date));
}

void CVaroCalendar::InvalidateDay(long day)
{
    if (!m_hWnd)
        return;
    RECT cell = DayCellRect(FromDayNumber(day));
    if (IsRectEmpty(&cell))
        return;
    InflateRect(&cell, 3, 3);
    InvalidateRect(&cell, FALSE);
}

void CVaroCalendar::InvalidateMonthOf(long day)
{
    if (!m_hWnd)
        return;
    const COleDateTime date = FromDayNumber(day);
    const int index = MonthIndex(date.GetYear(), date.GetMonth());
    if (index < 0)
        return;
    const RECT block = MonthBlockRect(index);
    InvalidateRect(&block, FALSE);
}

void CVaroCalendar::DisplayMonthOf(long day)
{
    const COleDateTime date = FromDayNumber(day);
    firstYear = date.GetYear();
    firstMonth = date.GetMonth();
    Layout(TRUE);
}

void CVaroCalendar::SelectDay(const COleDateTime& date, BOOL add, BOOL notify, BOOL redraw)
{
    if (date.GetStatus() != COleDateTime::valid)
        return;
    const long day = DayNumber(date);
    if (selected.size() == 1 && *selected.begin() == day)
        return;
    std::vector<long> dropped;
    if (!multipleSelection || !add) {
        dropped.assign(selected.begin(), selected.end());
        selected.clear();
    }
    selected.insert(day);
    const COleDateTime midnight = FromDayNumber(day);
    if (firstDisplayed.GetStatus() != COleDateTime::valid || midnight < firstDisplayed || midnight > lastDisplayed) {
        DisplayMonthOf(day);
    } else if (redraw && m_hWnd) {
        if (dropped.size() > 1) {
            InvalidateRect(&calendarArea, FALSE);
        } else {
            for (long old : dropped)
                InvalidateDay(old);
            InvalidateDay(day);
        }
        UpdateWindow();
    }
    if (notify)
        NotifySelectionChanged();
}

void CVaroCalendar::UnselectDay(const COleDateTime& date, BOOL notify, BOOL redraw)
{
    if (date.GetStatus() != COleDateTime::valid || !selected.erase(DayNumber(date)))
        return;
    if (redraw) {
        InvalidateDay(DayNumber(date));
        if (m_hWnd)
            UpdateWindow();
    }
    if (notify)
        NotifySelectionChanged();
}

BOOL CVaroCalendar::ClearSelection(BOOL notify, BOOL redraw)
{
    if (selected.empty())
        return FALSE;
    selected.clear();
    if (redraw && m_hWnd) {
        InvalidateRect(&calendarArea, FALSE);
        UpdateWindow();
    }
    if (notify)
        NotifySelectionChanged();
    return TRUE;
}

void CVaroCalendar::ReplaceSelection(const std::vector<COleDateTime>& dates, BOOL notify, BOOL redraw)
{
    if (!multipleSelection)
        return;
    const std::set<long> before = selected;
    selected.clear();
    for (const COleDateTime& date : dates)
        if (date.GetStatus() == COleDateTime::valid)
            selected.insert(DayNumber(date));
    if (!dates.empty() && dates.front().GetStatus() == COleDateTime::valid &&
        (FromDayNumber(DayNumber(dates.front())) < firstDisplayed ||
         FromDayNumber(DayNumber(dates.front())) > lastDisplayed)) {
        DisplayMonthOf(DayNumber(dates.front()));
    } else if (redraw && m_hWnd) {
        std::set<long> changed;
        std::set_symmetric_difference(before.begin(), before.end(), selected.begin(), selected.end(),
                                      std::inserter(changed, changed.end()));
        std::set<int> months;
        for (long day : changed) {
            const COleDateTime date = FromDayNumber(day);
            if (const int index = MonthIndex(date.GetYear(), date.GetMonth()); index >= 0)
                months.insert(index);
        }
        if (static_cast<int>(months.size()) * 2 > monthCount)
            InvalidateRect(&calendarArea, FALSE);
        else
            for (int index : months) {
                const RECT block = MonthBlockRect(index);
                InvalidateRect(&block, FALSE);
            }
        UpdateWindow();
    }
    if (notify)
        NotifySelectionChanged();
}

void CVaroCalendar::CollectSelection(std::vector<COleDateTime>& dates) const
{
    for (long day : selected)
        dates.push_back(FromDayNumber(day));
}

void CVaroCalendar::ReplaceMarks(const std::vector<COleDateTime>& dates, BOOL redraw)
{
    marked.clear();
    for (const COleDateTime& date : dates)
        if (date.GetStatus() == COleDateTime::valid && date >= firstDisplayed && date <= lastDisplayed)
            marked.insert(DayNumber(date));
    if (redraw && m_hWnd) {
        InvalidateRect(&calendarArea, FALSE);
        UpdateWindow();
    }
}

void CVaroCalendar::SetMultipleSelection(BOOL enable, int maximum, BOOL weeks)
{
    multipleSelection = enable;
    maximumSelection = maximum;
    weekSelection = weeks;
}

void CVaroCalendar::SetWeekNumbers(BOOL show)
{
    showWeekNumbers = show;
    Layout(TRUE);
}

// --- Navigation --------------------------------------------------------------------------

void CVaroCalendar::SetFirstMonth(int year, int month, BOOL navigate)
{
    firstYear = year;
    firstMonth = month;
    navigating = navigate;
    Layout(TRUE);
}

void CVaroCalendar::StepMonths(int delta)
{
    int month = firstMonth + delta, year = firstYear;
    while (month < 1) {
        month += 12;
        --year;
    }
    while (month > 12) {
        month -= 12;
        ++year;
    }
    SetFirstMonth(year, month, TRUE);
}

void CVaroCalendar::StepMonthBack()
{
    StepMonths(-1);
}

void CVaroCalendar::StepMonthForward()
{
    StepMonths(1);
}

void CVaroCalendar::MoveSelectionIntoView()
{
    const long reference = *selected.begin();
    const long first = DayNumber(firstDisplayed), last = DayNumber(lastDisplayed);
    if (reference >= first && reference <= last)
        return;
    const COleDateTime date = FromDayNumber(reference);
    int year = date.GetYear(), month = date.GetMonth();
    const int dayOfMonth = date.GetDay();
    auto target = [&] { return DayNumber(year, month, std::min(dayOfMonth, DaysInMonth(year, month))); };
    const int step = reference < first ? 1 : -1;
    while (step > 0 ? target() < first : target() > last) {
        month += step;
        if (month > 12) {
            month = 1;
            ++year;
        } else if (month < 1) {
            month = 12;
            --year;
        }
    }
    const long shift = target() - reference;
    std::set<long> moved;
    for (long day : selected)
        moved.insert(day + shift);
    selected.swap(moved);
    NotifySelectionChanged();
}

// --- Painting ----------------------------------------------------------------------------

void CVaroCalendar::OnPaint()
{
    CPaintDC paint(this);
    CVaroMemDC memory(paint.m_hDC, m_hWnd);
    HDC dc = memory.GetDC();
    GetVisualManager()->GetCalendarColors(this, colors);
    RECT client;
    GetClientRect(&client);
    FillSolidRect(dc, client, uiGlobals.colorWindow);
    SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, uiGlobals.colorWindowText);
    SelectedObject font(dc, uiGlobals.fontRegular.Get());
    RECT clip = {};
    GetClipBox(dc, &clip);
    for (int i = 0; i < monthCount; ++i) {
        const RECT block = MonthBlockRect(i);
        RECT common;
        if (IntersectRect(&common, &block, &clip))
            DrawMonthBlock(dc, block, i);
    }
    PaintArrows(dc);
}

void CVaroCalendar::PaintArrows(HDC dc)
{
    const int state = Dark(colors.text) ? CVaroMenuImages::Black : CVaroMenuImages::White;
    CVaroMenuImages::DrawCentered(dc, CVaroMenuImages::ArrowLeft, previousArrow, state);
    CVaroMenuImages::DrawCentered(dc, CVaroMenuImages::ArrowRight, nextArrow, state);
}

void CVaroCalendar::DragRange(long& from, long& to) const
{
    from = std::min(drag.anchor, drag.moving);
    to = std::max(drag.anchor, drag.moving);
    if (drag.weekDrag || (weekSelection && to - from > 6)) {
        from -= (Weekday(from) - firstDayOfWeek + 6) % 7;
        to += 6 - (Weekday(to) - firstDayOfWeek + 6) % 7;
    }
}

BOOL CVaroCalendar::ShowsAsSelected(long day) const
{
    const BOOL inMap = selected.count(day) != 0;
    if (!drag.active || !multipleSelection)
        return inMap;
    long from = 0, to = 0;
    DragRange(from, to);
    if (day < from || day > to)
        return inMap;
    // With Ctrl the dragged days toggle.
    return GetKeyState(VK_CONTROL) < 0 ? !inMap : TRUE;
}

void CVaroCalendar::DrawMonthBlock(HDC dc, RECT block, int index)
{
    const int month = (firstMonth - 1 + index) % 12 + 1, year = firstYear + (firstMonth - 1 + index) / 12;
    RECT caption = {block.left + 1, block.top + 1, block.right - 1, block.top + rowHeight + 2};
    if (controlLook) {
        caption.left = calendarArea.left + horizontalMargin;
        caption.right = calendarArea.right - horizontalMargin;
    }
    if (gradientCaption) {
        const COLORREF scaled = CVaroDrawManager::ScaleColorPercent(colors.face, Dark(colors.face) ? 120 : 80);
        CVaroDrawManager manager(dc);
        if (Dark(colors.face))
            manager.FillGradient(caption, colors.face, scaled, TRUE);
        else
            manager.FillGradient(caption, scaled, colors.face, TRUE);
    } else {
        FillSolidRect(dc, caption, colors.face);
    }
    ::SetTextColor(dc, colors.text);
    std::string title = MonthName(month) + " " + std::to_string(year);
    DrawTextA(dc, title.c_str(), -1, &caption, DT_SINGLELINE | DT_VCENTER | DT_CENTER);

    const int gridLeft = block.left + weekColumnWidth, gridTop = block.top + 2 * rowHeight + 4;
    const int gridRight = gridLeft + 7 * cellWidth;
    ::SetTextColor(dc, uiGlobals.colorWindowText);
    for (int j = 0; j < 7; ++j) {
        RECT name = {gridLeft + j * cellWidth, block.top + rowHeight + 2, gridLeft + (j + 1) * cellWidth,
                     block.top + 2 * rowHeight + 2};
        DrawTextA(dc, dayNames[j].c_str(), -1, &name, DT_SINGLELINE | DT_VCENTER | (controlLook ? DT_CENTER : DT_RIGHT));
    }
    FillSolidRect(dc, {gridLeft, gridTop - 2, gridRight, gridTop - 1}, uiGlobals.colorButtonShadow);

    const long first = DayNumber(year, month, 1);
    const int lead = (Weekday(first) - firstDayOfWeek + 6) % 7;
    const int length = DaysInMonth(year, month);
    const long today = DayNumber(COleDateTime::GetCurrentTime());
    int usedRows = 0;
    for (int k = 0; k < cellsPerBlock; ++k) {
        const int number = k - lead + 1;
        const BOOL inMonth = number >= 1 && number <= length;
        if ((number < 1 && index != 0) || (number > length && index != monthCount - 1))
            continue;
        const long day = first + number - 1;
        RECT cell = {gridLeft + (k % 7) * cellWidth, gridTop + (k / 7) * rowHeight, 0, 0};
        cell.right = cell.left + cellWidth;
        cell.bottom = cell.top + rowHeight;
        if (inMonth)
            usedRows = k / 7 + 1;
        const BOOL shownSelected = inMonth && ShowsAsSelected(day);
        COLORREF ink = inMonth ? uiGlobals.colorWindowText : uiGlobals.colorGrayText;
        if (inMonth)
            if (const auto own = dayColours.find(day); own != dayColours.end())
                ink = own->second;
        if (shownSelected) {
            FillSolidRect(dc, cell, colors.selectedFace);
            ink = colors.selectedText;
        }
        ::SetTextColor(dc, ink);
        const BOOL bold = inMonth && marked.count(day);
        SelectedObject font(dc, bold ? uiGlobals.fontBold.Get() : nullptr);
        const int shown = number < 1 ? number + DaysInMonth(month == 1 ? year - 1 : year, month == 1 ? 12 : month - 1)
                          : number > length ? number - length
                                            : number;
        RECT text = cell;
        if (!controlLook)
            OffsetRect(&text, -1, 0);
        DrawTextA(dc, std::to_string(shown).c_str(), -1, &text,
                  DT_SINGLELINE | DT_VCENTER | (controlLook ? DT_CENTER : DT_RIGHT));
        if (day == today)
            FrameWithColor(dc, cell, colors.todayFrame);
    }

    if (showWeekNumbers) {
        SelectedObject font(dc, uiGlobals.fontSmall.Get());
        ::SetTextColor(dc, uiGlobals.colorGrayText);
        const int right = block.left + weekColumnWidth - (controlLook ? 0 : 4);
        for (int row = 0; row < usedRows; ++row) {
            int week = GetFirstWeekNumber(index) + row;
            if (week == 54)
                week = 1;
            RECT text = {block.left, gridTop + row * rowHeight, right, gridTop + (row + 1) * rowHeight};
            DrawTextA(dc, std::to_string(week).c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        }
        if (!controlLook)
            FillSolidRect(dc, {right + 1, gridTop, right + 2, gridTop + usedRows * rowHeight}, uiGlobals.colorButtonShadow);
    }
    if (showToday)
        FillSolidRect(dc, {gridLeft, gridTop + usedRows * rowHeight + 1, gridRight, gridTop + usedRows * rowHeight + 2},
                  uiGlobals.colorButtonShadow);
}

// --- Mouse ---------------------------------------------------------------------------------

void CVaroCalendar::PressArrow(BOOL forward)
{
    pressedArrow = forward ? nextArrow : previousArrow;
    pressedForward = forward;
    repeatCount = 0;
    slowRepeat = TRUE;
    StepMonths(forward ? 1 : -1);
    SetTimer(arrowTimer, firstRepeat, nullptr);
}

void CVaroCalendar::OpenMonthPicker(int index)
{
    RECT caption = MonthBlockRect(index);
    caption.bottom = caption.top + rowHeight + 2;
    POINT centre = {(caption.left + caption.right) / 2, (caption.top + caption.bottom) / 2};
    ClientToScreen(&centre);
    ReleaseCapture();
    auto* picker = new CVaroMonthPickerWnd(this, index);
    if (!picker->Create(centre))
        delete picker;
}

void CVaroCalendar::OnLButtonDown(UINT flags, CPoint point)
{
    SetFocus();
    SetCapture();
    selectionChanged = FALSE;
    if (PtInRect(&previousArrow, point) || PtInRect(&nextArrow, point)) {
        PressArrow(PtInRect(&nextArrow, point));
        return;
    }
    if (const int caption = HitTestCaption(point); caption >= 0) {
        OpenMonthPicker(caption);
        return;
    }
    const BOOL ctrl = (flags & MK_CONTROL) != 0;
    if (multipleSelection && showWeekNumbers) {
        const COleDateTime week = HitTestWeekRow(point, TRUE);
        if (week.GetStatus() == COleDateTime::valid) {
            drag = {DayNumber(week), DayNumber(week), TRUE, TRUE};
            if (!ctrl)
                ClearSelection(FALSE, TRUE);
            OnMouseMove(flags, point);
            return;
        }
    }
    int adjacent = 0;
    const COleDateTime date = HitTestDay(point, &adjacent);
    if (date.GetStatus() != COleDateTime::valid)
        return;
    const long day = DayNumber(date);
    if (!multipleSelection || adjacent != 0) {
        if (adjacent != 0)
            StepMonths(adjacent);
        SelectDay(date, FALSE, TRUE, TRUE);
        drag = {day, day, TRUE, FALSE};
        return;
    }
    drag = {day, day, TRUE, FALSE};
    if (!ctrl)
        ClearSelection(FALSE, TRUE);
    InvalidateDay(day);
}

void CVaroCalendar::OnMouseMove(UINT flags, CPoint point)
{
    if (!(flags & MK_LBUTTON) || !drag.active || !multipleSelection || ::GetCapture() != m_hWnd)
        return;
    const long before = drag.moving;
    if (drag.weekDrag) {
        const COleDateTime week = HitTestWeekRow(point, FALSE);
        if (week.GetStatus() == COleDateTime::valid)
            drag.moving = DayNumber(week);
    } else {
        int adjacent = 0;
        const COleDateTime date = HitTestDay(point, &adjacent);
        if (date.GetStatus() == COleDateTime::valid && adjacent == 0)
            drag.moving = DayNumber(date);
    }
    const COleDateTime oldDate = FromDayNumber(before), newDate = FromDayNumber(drag.moving);
    if (drag.weekDrag || oldDate.GetMonth() != newDate.GetMonth() || oldDate.GetYear() != newDate.GetYear())
        InvalidateRect(&calendarArea, FALSE);
    else
        InvalidateMonthOf(drag.moving);
    UpdateWindow();
}

void CVaroCalendar::OnLButtonUp(UINT flags, CPoint)
{
    const BOOL captured = ::GetCapture() == m_hWnd;
    KillTimer(arrowTimer);
    pressedArrow = {};
    if (captured)
        ReleaseCapture();
    if (!drag.active)
        return;
    const DragState ended = drag;
    long clicked = 0;
    BOOL clickedOne = FALSE;
    if (multipleSelection) {
        long from = 0, to = 0;
        DragRange(from, to);
        const BOOL ctrl = (flags & MK_CONTROL) != 0;
        for (long day = from; day <= to; ++day) {
            if (ctrl && selected.count(day))
                selected.erase(day);
            else
                selected.insert(day);
        }
        selectionChanged = TRUE;
    } else {
        SelectDay(FromDayNumber(ended.moving), FALSE, TRUE, TRUE);
    }
    if (ended.anchor == ended.moving && !ended.weekDrag) {
        clicked = ended.anchor;
        clickedOne = TRUE;
    }
    drag = {};
    InvalidateRect(&calendarArea, FALSE);
    UpdateWindow();
    if (multipleSelection && selectionChanged)
        NotifySelectionChanged();
    if (clickedOne)
        if (auto* bar = dynamic_cast<CVaroCalendarBar*>(GetParent()))
            bar->OnDateClicked(FromDayNumber(clicked));
}

void CVaroCalendar::OnTimer(UINT_PTR id)
{
    if (id != arrowTimer) {
        Default();
        return;
    }
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    if (!PtInRect(&pressedArrow, cursor))
        return;
    StepMonths(pressedForward ? 1 : -1);
    if (slowRepeat && ++repeatCount >= slowSteps) {
        slowRepeat = FALSE;
        SetTimer(arrowTimer, fastRepeat, nullptr);
    }
}

void CVaroCalendar::OnCancelMode()
{
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    KillTimer(arrowTimer);
    pressedArrow = {};
    drag = {};
}

BOOL CVaroCalendar::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    if (hitTest == HTCLIENT && multipleSelection && showWeekNumbers && uiGlobals.cursorCalendar) {
        POINT cursor;
        GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        if (HitTestWeekRow(cursor, TRUE).GetStatus() == COleDateTime::valid) {
            ::SetCursor(uiGlobals.cursorCalendar);
            return TRUE;
        }
    }
    (void)window;
    (void)message;
    return static_cast<BOOL>(Default());
}
