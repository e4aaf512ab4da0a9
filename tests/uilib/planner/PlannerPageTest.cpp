// The demo program's planner page as a user drives it: the View menu
// switches the layouts, the linked calendar follows the planner, an
// appointment dragged onto a calendar day moves there, File › Print prints
// the shown layout on one page and File › Print Preview shows it in place
// of the planner's window. A double click on free time makes an appointment
// of the row clicked, named as typed; Edit › Repeat Weekly makes a series,
// and an occurrence renamed in place keeps its name when the layout is made
// again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "DemoPages.h"
#include "PlannerPage.h"
#include "PlannerWindowSupport.h"
#include "PrintDialogWatch.h"
#include "TestPrinter.h"
#include "classlib/docview/PreviewView.h"
#include "classlib/res/FrameworkResource.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "planner/PlannerDates.h"
#include "planner/PlannerPrintLayouts.h"

using namespace planner_testing;

namespace {

// Presses and releases the keys without running the message loop.
void PressKeys(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    for (WORD key : keys)
        inputs.push_back(KeyInput(key));
    for (auto key = keys.end(); key != keys.begin();)
        inputs.push_back(KeyInput(*--key, KEYEVENTF_KEYUP));
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Picks a menu item with the keyboard: the menu runs its own loop, so a
// second hand presses the item's key. Then lets the page run what it opens.
void ChooseMenuItem(char menuKey, char itemKey, DWORD wait = 150)
{
    std::thread hand([itemKey] {
        Sleep(300);
        PressKeys({static_cast<WORD>(itemKey)});
    });
    PressChord({VK_MENU, static_cast<WORD>(menuKey)});
    hand.join();
    Pump(wait);
}

// How many pixels of the window's client rectangle are dark: printed ink.
int DarkPixels(HWND window, const CRect& rect)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = rect.Width();
    info.bmiHeader.biHeight = -rect.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ former = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, rect.Width(), rect.Height(), screen, rect.left, rect.top, SRCCOPY);
    int dark = 0;
    const auto* pixels = static_cast<const BYTE*>(bits);
    for (int i = 0; bits && i < rect.Width() * rect.Height(); ++i)
        dark += pixels[4 * i] + pixels[4 * i + 1] + pixels[4 * i + 2] < 384;
    SelectObject(memory, former);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return dark;
}

class PlannerPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The planner and the calendar take drops through OLE.
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        page = new CPlannerPage; // deletes itself with its window
        ASSERT_TRUE(page->CreatePage(CRect(20, 20, 1000, 700)));
        page->SetForegroundWindow();
        Pump(100);
    }

    void TearDown() override
    {
        if (page && ::IsWindow(handle))
            page->DestroyWindow();
        Pump();
        OleUninitialize();
    }

    CVaroPlannerManagerCtrl& Planner() { return page->window->view->GetManagerCtrl(); }
    CVaroPlannerCalendar& Calendar() { return page->window->calendar; }

    CPlannerPage* page = nullptr;
    HWND handle = nullptr;
};

POINT ScreenPoint(const CWnd& window, POINT client)
{
    ClientToScreen(window.GetSafeHwnd(), &client);
    return client;
}

TEST_F(PlannerPageTest, AnAppointmentDraggedOntoACalendarDayMovesThereKeepingItsTimes)
{
    handle = page->GetSafeHwnd();
    CVaroPlannerManagerCtrl& planner = Planner();
    const COleDateTime today = planner::DayOf(COleDateTime::GetCurrentTime());
    CVaroAppointment* tape = Find(planner, "Restore tape 12");
    ASSERT_NE(tape, nullptr);
    const CRect rect = tape->GetDrawRect();
    const POINT grip = ScreenPoint(planner, {rect.left + rect.Width() / 2, rect.top + rect.Height() / 2});
    ASSERT_FALSE(planner.GetCurrentView()->IsResizeHit(planner.HitTest(CPoint(rect.left + rect.Width() / 2,
                                                                              rect.top + rect.Height() / 2))));
    // A day of the month shown, ten days away.
    const COleDateTime target = today + planner::Days(today.GetDay() > 15 ? -10 : 10);
    const CRect cell = Calendar().DayCellRect(target);
    ASSERT_FALSE(cell.IsRectEmpty());
    const POINT drop = ScreenPoint(Calendar(), {cell.left + cell.Width() / 2, cell.top + cell.Height() / 2});

    // Once the pointer leaves the drag rectangle OLE runs the drag in its own
    // loop, so a second hand carries it over to the calendar and lets go.
    MouseDown(grip);
    std::thread hand([&] {
        const int steps = 10;
        for (int step = 1; step <= steps; ++step) {
            Sleep(60);
            SendMouse(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE,
                      {grip.x + (drop.x - grip.x) * step / steps, grip.y + (drop.y - grip.y) * step / steps});
        }
        Sleep(300);
        SendMouse(MOUSEEVENTF_LEFTUP);
    });
    Pump(1400);
    hand.join();
    Pump(150);

    // The planner shows the day it landed on, with the tape at its old times.
    EXPECT_TIME(planner::DayOf(planner.GetDate()), target);
    CVaroAppointment* moved = Find(planner, "Restore tape 12");
    ASSERT_NE(moved, nullptr);
    EXPECT_TIME(moved->GetStart(), target + COleDateTimeSpan(0, 10, 0, 0));
    EXPECT_TIME(moved->GetFinish(), target + COleDateTimeSpan(0, 11, 30, 0));
    // Moved, not copied: today no longer has it.
    CVaroAppointmentArray left;
    planner.QueryAppointments(left, today, today + COleDateTimeSpan(0, 23, 59, 59));
    for (INT_PTR i = 0; i < left.GetSize(); ++i) {
        EXPECT_STRNE(left[i]->GetDescription(), "Restore tape 12");
        if (left[i]->IsRecurrenceClone())
            delete left[i];
    }
}

TEST_F(PlannerPageTest, TheViewMenuSwitchesLayoutsAndTheCalendarFollows)
{
    handle = page->GetSafeHwnd();
    CVaroPlannerManagerCtrl& planner = Planner();
    EXPECT_FALSE(planner.GetQueryedAppointments().IsEmpty());
    const struct
    {
        char key;
        int type;
        int days;
    } choices[] = {{'M', plannerMonth, 35}, {'W', plannerWorkWeek, 5}, {'E', plannerWeek, 7}, {'D', plannerDay, 1}};
    for (const auto& choice : choices) {
        ChooseMenuItem('V', choice.key);
        EXPECT_EQ(planner.GetType(), choice.type) << choice.key;
        EXPECT_EQ(planner.GetViewDuration(), choice.days) << choice.key;
        std::vector<COleDateTime> selected;
        Calendar().CollectSelection(selected);
        EXPECT_EQ(static_cast<int>(selected.size()), choice.days) << choice.key;
    }
    // Days with timed appointments are marked in the calendar.
    const COleDateTime today = planner::DayOf(COleDateTime::GetCurrentTime());
    EXPECT_TRUE(Calendar().IsMarked(today.GetYear(), today.GetMonth(), today.GetDay()));
}

// Clicks the centre of the bar's button, as the user clicks it.
void ClickButton(const CVaroToolBar& bar, int index)
{
    RECT item;
    bar.GetItemRect(index, item);
    POINT centre = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    bar.ClientToScreen(&centre);
    MoveMouse(centre);
    Pump(30);
    MouseDown(centre);
    Pump(30);
    MouseUp();
    Pump(150);
}

// Opens the menu of the text on the page's menu bar and clicks its item of
// the command, with the mouse; false when either is not there.
bool ClickMenuItem(CPlannerPage& page, const char* menu, UINT command)
{
    int index = -1;
    for (int i = 0; i < page.menuBar.GetCount(); ++i)
        if (page.menuBar.GetButton(i)->text == menu)
            index = i;
    if (index < 0)
        return false;
    ClickButton(page.menuBar, index);
    CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup();
    const int item = popup && popup->GetMenuBar() ? popup->GetMenuBar()->CommandToIndex(command) : -1;
    if (item < 0)
        return false;
    ClickButton(*popup->GetMenuBar(), item);
    return true;
}

TEST_F(PlannerPageTest, TheMenuBarOpensTheViewMenuUnderTheMouseAndItsItemSwitchesTheLayout)
{
    handle = page->GetSafeHwnd();
    // The library's menu bar stands in for the Windows menu, across the top of the frame.
    EXPECT_EQ(::GetMenu(handle), nullptr);
    ASSERT_TRUE(page->menuBar.IsWindowVisible());
    CRect bar;
    page->menuBar.GetWindowRect(&bar);
    page->ScreenToClient(&bar);
    EXPECT_EQ(bar.top, 0);

    ASSERT_TRUE(ClickMenuItem(*page, "&View", CPlannerPage::MonthCommand));
    EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), nullptr);
    EXPECT_EQ(Planner().GetType(), plannerMonth);
}

TEST_F(PlannerPageTest, EditCopyAndPastePutACopyAtTheSelectedTime)
{
    handle = page->GetSafeHwnd();
    CVaroPlannerManagerCtrl& planner = Planner();
    const COleDateTime today = planner::DayOf(COleDateTime::GetCurrentTime());
    // The tape selected (a click would go on to edit its text in place) and copied.
    planner.SelectAppointment(Find(planner, "Restore tape 12"), TRUE, TRUE);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    ASSERT_TRUE(ClickMenuItem(*page, "&Edit", ID_EDIT_COPY));
    EXPECT_TRUE(IsClipboardFormatAvailable(CVaroPlannerManagerCtrl::GetClipboardFormat()));

    // Pasted where the selection now starts.
    planner.SetSelection(today + COleDateTimeSpan(0, 15, 0, 0), today + COleDateTimeSpan(0, 15, 29, 59));
    ASSERT_TRUE(ClickMenuItem(*page, "&Edit", ID_EDIT_PASTE));
    std::vector<double> starts;
    const CVaroAppointmentArray& shown = planner.GetQueryedAppointments();
    for (INT_PTR i = 0; i < shown.GetSize(); ++i)
        if (shown[i]->GetDescription() == "Restore tape 12")
            starts.push_back(shown[i]->GetStart().m_dt);
    ASSERT_EQ(starts.size(), 2u);
    std::sort(starts.begin(), starts.end());
    EXPECT_TIME(starts[0], today + COleDateTimeSpan(0, 10, 0, 0));
    EXPECT_TIME(starts[1], today + COleDateTimeSpan(0, 15, 0, 0));
}

void ChooseFilePrint()
{
    ChooseMenuItem('F', 'P', 1500);
}

TEST_F(PlannerPageTest, FilePrintPrintsTheShownLayoutOnOnePageAndSaysWhenThereIsNoPrinter)
{
    handle = page->GetSafeHwnd();
    {
        PrintDialogWatch watch([](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
        ChooseFilePrint();
        EXPECT_EQ(watch.PrintDialogsShown(), 0);
        ASSERT_EQ(watch.MessageBoxes().size(), 1u);
        EXPECT_EQ(watch.MessageBoxes()[0].rfind("No printer is installed.", 0), 0u) << watch.MessageBoxes()[0];
    }

    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    const std::string output = std::string(folder) + "tarnwick-planner-page.ps";
    DeleteFileA(output.c_str());
    TestPrinter printer(output);
    ASSERT_TRUE(printer.MakeDefault());
    // The planner always prints its one page: the dialog offers no range and no selection.
    bool rangeOffered = true, selectionOffered = true;
    PrintDialogWatch watch([&](HWND dialog) {
        rangeOffered = IsWindowEnabled(GetDlgItem(dialog, PrintDialogWatch::pagesButton));
        selectionOffered = IsWindowEnabled(GetDlgItem(dialog, PrintDialogWatch::selectionButton));
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    page->SetForegroundWindow();
    Pump(100);
    ChooseFilePrint();
    EXPECT_EQ(watch.PrintDialogsShown(), 1);
    EXPECT_TRUE(watch.MessageBoxes().empty());
    EXPECT_FALSE(rangeOffered);
    EXPECT_FALSE(selectionOffered);
    std::stringstream job;
    job << std::ifstream(output, std::ios::binary).rdbuf();
    // The job is named after the planner's window.
    EXPECT_NE(job.str().find("%%Title: Studio Diary"), std::string::npos);
    EXPECT_NE(job.str().find("%%Pages: 1"), std::string::npos);
    DeleteFileA(output.c_str());
}

// Shows the print preview from the File menu: the preview takes the place of
// the planner's window and draws the page of the planner's print class.
// Closes it again and checks that the window and the menu are back.
void PreviewAndClose(CPlannerPage& page, const CRuntimeClass* printClass)
{
    CVaroPlannerManagerCtrl& planner = page.window->view->GetManagerCtrl();
    ChooseMenuItem('F', 'V', 600);
    auto* preview = DYNAMIC_DOWNCAST(CPreviewView, page.GetActiveView());
    ASSERT_NE(preview, nullptr) << printClass->m_lpszClassName;
    EXPECT_FALSE(::IsWindowVisible(page.m_hWndMDIClient));
    ASSERT_NE(planner.GetPrint(), nullptr);
    EXPECT_TRUE(planner.GetPrint()->IsKindOf(printClass)) << printClass->m_lpszClassName;
    preview->UpdateWindow();
    EXPECT_GT(DarkPixels(preview->GetSafeHwnd(), preview->GetPageRect(0)), 500) << printClass->m_lpszClassName;

    page.SendMessage(WM_COMMAND, ID_PREVIEW_CLOSE);
    Pump(200);
    EXPECT_TRUE(::IsWindowVisible(page.m_hWndMDIClient));
    EXPECT_TRUE(page.menuBar.IsWindowVisible());
    EXPECT_EQ(planner.GetPrint(), nullptr);
}

TEST_F(PlannerPageTest, PrintPreviewShowsEachLayoutsPageInPlaceOfThePlannersWindow)
{
    handle = page->GetSafeHwnd();
    const struct
    {
        char key;
        CRuntimeClass* print;
    } layouts[] = {{'D', RUNTIME_CLASS(CVaroPlannerPrintDay)},
                   {'W', RUNTIME_CLASS(CVaroPlannerPrintWeek)},
                   {'E', RUNTIME_CLASS(CVaroPlannerPrintWeek)},
                   {'M', RUNTIME_CLASS(CVaroPlannerPrintMonth)}};
    for (const auto& layout : layouts) {
        ChooseMenuItem('V', layout.key);
        PreviewAndClose(*page, layout.print);
    }
}

TEST_F(PlannerPageTest, DaysDraggedOverInTheCalendarStandSideBySideAndPrintAsTwoHalves)
{
    handle = page->GetSafeHwnd();
    CVaroPlannerManagerCtrl& planner = Planner();
    ChooseMenuItem('V', 'M');
    // The tenth to the twelfth of the month shown.
    const COleDateTime today = planner::DayOf(COleDateTime::GetCurrentTime());
    const COleDateTime first(today.GetYear(), today.GetMonth(), 10, 0, 0, 0);
    const COleDateTime last = first + planner::Days(2);
    const CRect from = Calendar().DayCellRect(first), to = Calendar().DayCellRect(last);
    ASSERT_FALSE(from.IsRectEmpty());
    ASSERT_FALSE(to.IsRectEmpty());
    MouseDown(ScreenPoint(Calendar(), Centre(from)));
    Pump(50);
    MoveMouse(ScreenPoint(Calendar(), Centre(to)));
    Pump(50);
    MouseUp();
    Pump(150);

    EXPECT_EQ(planner.GetType(), plannerDay);
    EXPECT_EQ(planner.GetViewDuration(), 3);
    EXPECT_TIME(planner.GetDateStart(), first);
    std::vector<COleDateTime> selected;
    Calendar().CollectSelection(selected);
    EXPECT_EQ(selected.size(), 3u);
    PreviewAndClose(*page, RUNTIME_CLASS(CVaroPlannerPrintDual));

    // A single day picked afterwards is shown alone.
    const CRect single = Calendar().DayCellRect(last);
    MouseDown(ScreenPoint(Calendar(), Centre(single)));
    MouseUp();
    Pump(150);
    EXPECT_EQ(planner.GetViewDuration(), 1);
    EXPECT_TIME(planner.GetDateStart(), last);
}

// A point of the day layout's client area, late in the shown day, where no
// appointment lies.
CPoint FreeTime(CVaroPlannerManagerCtrl& planner)
{
    CRect client;
    planner.GetClientRect(&client);
    const int x = client.left + client.Width() * 3 / 4;
    for (int y = client.bottom - 10; y > client.top; y -= 5) {
        const CPoint point(x, y);
        if (!planner.GetAppointmentFromPoint(point) && planner.HitTestArea(point) == hitClientArea)
            return point;
    }
    return CPoint(-1, -1);
}

// Clicks the appointment's middle; the click on a selected appointment starts
// editing its text in place.
void ClickAppointment(CVaroPlannerManagerCtrl& planner, const CVaroAppointment& appointment)
{
    const CRect rect = appointment.GetDrawRect();
    const POINT point = ScreenPoint(planner, Centre(rect));
    MouseDown(point);
    MouseUp();
    Pump(GetDoubleClickTime());
}

TEST_F(PlannerPageTest, ADoubleClickOnFreeTimeMakesAnAppointmentThereNamedAsTyped)
{
    handle = page->GetSafeHwnd();
    CVaroPlannerManagerCtrl& planner = Planner();
    const CPoint free = FreeTime(planner);
    ASSERT_GE(free.y, 0);
    const COleDateTime slot = planner.GetCurrentView()->GetDateFromPoint(free);
    const POINT screen = ScreenPoint(planner, free);
    MoveMouse(screen);
    // Both clicks at once, a double click however busy the machine is.
    INPUT clicks[] = {MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP),
                      MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)};
    SendInput(4, clicks, sizeof(INPUT));
    Pump(300);

    CVaroAppointment* made = Find(planner, CDemoPlannerView::newAppointmentText);
    ASSERT_NE(made, nullptr);
    // It fills the row clicked, to the end of its last minute.
    const COleDateTimeSpan row(0, 0, MinutesPerTimeDelta(planner.GetTimeScale()), 0);
    const COleDateTime start = made->GetStart();
    EXPECT_LE(start.m_dt, slot.m_dt + 1e-6);
    EXPECT_GT((start + row).m_dt, slot.m_dt);
    EXPECT_TIME(made->GetFinish(), start + row);
    // What the user types at once names it, in place of the placeholder.
    Type("Vinyl transfer");
    PressChord({VK_RETURN});
    Pump(150);
    EXPECT_EQ(Find(planner, CDemoPlannerView::newAppointmentText), nullptr);
    CVaroAppointment* named = Find(planner, "Vinyl transfer");
    ASSERT_NE(named, nullptr);
    EXPECT_TIME(named->GetStart(), start);
}

TEST_F(PlannerPageTest, RepeatWeeklyMakesASeriesWhoseRenamedOccurrenceKeepsItsName)
{
    handle = page->GetSafeHwnd();
    CVaroPlannerManagerCtrl& planner = Planner();
    const COleDateTime today = planner::DayOf(COleDateTime::GetCurrentTime());
    planner.SelectAppointment(Find(planner, "Declick session 4"), TRUE, TRUE);
    ASSERT_TRUE(ClickMenuItem(*page, "&Edit", CPlannerPage::RepeatWeeklyCommand));

    const COleDateTime nextWeek = today + planner::Days(7);
    planner.SetDate(nextWeek);
    CVaroAppointment* occurrence = Find(planner, "Declick session 4");
    ASSERT_NE(occurrence, nullptr);
    EXPECT_TRUE(occurrence->IsRecurrenceClone());
    EXPECT_TIME(occurrence->GetStart(), nextWeek + COleDateTimeSpan(0, 11, 30, 0));
    EXPECT_TIME(occurrence->GetFinish(), nextWeek + COleDateTimeSpan(0, 12, 15, 0));

    // Renamed in place: a click selects it, the next starts the edit.
    ClickAppointment(planner, *occurrence);
    ClickAppointment(planner, *Find(planner, "Declick session 4"));
    PressChord({VK_END});
    PressChord({VK_BACK});
    Type("5");
    PressChord({VK_RETURN});
    Pump(150);

    // The layouts made again from the planner's storage keep the new name
    // for that week only.
    ChooseMenuItem('V', 'M');
    ChooseMenuItem('V', 'D');
    planner.SetDate(nextWeek);
    EXPECT_NE(Find(planner, "Declick session 5"), nullptr);
    EXPECT_EQ(Find(planner, "Declick session 4"), nullptr);
    planner.SetDate(nextWeek + planner::Days(7));
    EXPECT_NE(Find(planner, "Declick session 4"), nullptr);
}

} // namespace
