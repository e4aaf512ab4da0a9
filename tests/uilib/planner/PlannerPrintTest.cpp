// The planner's printed pages: each layout printed into an enhanced
// metafile (the print preview's device when no printer is installed), its
// rectangles checked and the texts it drew read back from the metafile.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "PlannerWindowSupport.h"
#include "TestPrinter.h"
#include "classlib/docview/PreviewView.h"
#include "classlib/gdi/DC.h"
#include "planner/PlannerDates.h"
#include "planner/PlannerPrintLayouts.h"

using namespace planner_testing;
using namespace planner;

namespace {

struct DrawnText
{
    std::string text;
    POINT at;
};

std::string Narrow(const wchar_t* text, int length)
{
    std::string narrow(static_cast<size_t>(length) * 2 + 1, '\0');
    const int written = WideCharToMultiByte(CP_ACP, 0, text, length, narrow.data(), static_cast<int>(narrow.size()),
                                            nullptr, nullptr);
    narrow.resize(static_cast<size_t>(std::max(written, 0)));
    return narrow;
}

// The texts a metafile draws, in drawing order.
std::vector<DrawnText> TextsOf(HENHMETAFILE metafile)
{
    std::vector<BYTE> bits(GetEnhMetaFileBits(metafile, 0, nullptr));
    GetEnhMetaFileBits(metafile, static_cast<UINT>(bits.size()), bits.data());
    std::vector<DrawnText> texts;
    for (size_t at = 0; at + sizeof(EMR) <= bits.size();) {
        const auto* record = reinterpret_cast<const EMR*>(bits.data() + at);
        if (record->nSize < sizeof(EMR) || at + record->nSize > bits.size())
            break;
        if (record->iType == EMR_EXTTEXTOUTW || record->iType == EMR_EXTTEXTOUTA) {
            const auto* out = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
            const BYTE* string = bits.data() + at + out->emrtext.offString;
            const int count = static_cast<int>(out->emrtext.nChars);
            texts.push_back({record->iType == EMR_EXTTEXTOUTW
                                 ? Narrow(reinterpret_cast<const wchar_t*>(string), count)
                                 : std::string(reinterpret_cast<const char*>(string), static_cast<size_t>(count)),
                             {out->emrtext.ptlReference.x, out->emrtext.ptlReference.y}});
        }
        at += record->nSize;
    }
    return texts;
}

std::string Formatted(const COleDateTime& date, const char* picture)
{
    SYSTEMTIME time = {};
    date.GetAsSystemTime(time);
    char text[260] = {};
    GetDateFormatA(LOCALE_USER_DEFAULT, 0, &time, picture, text, sizeof text);
    return text;
}

// One print job of what the planner shows, through the control's printing
// hooks as the host view's print cycle calls them, onto a page of the size.
class PrintJob
{
public:
    // The metafile takes the device's units; the screen's without one.
    PrintJob(CVaroPlannerManagerCtrl& planner, const CRect& page, HDC device = nullptr) : planner(planner)
    {
        CDC dc;
        dc.Attach(CreateEnhMetaFileA(device, nullptr, nullptr, nullptr));
        info.m_rectDraw = page;
        EXPECT_TRUE(planner.OnPreparePrinting(&info));
        planner.OnBeginPrinting(&dc, &info);
        planner.OnPrint(&dc, &info);
        HENHMETAFILE metafile = CloseEnhMetaFile(dc.Detach());
        texts = TextsOf(metafile);
        DeleteEnhMetaFile(metafile);
    }
    ~PrintJob() { planner.OnEndPrinting(nullptr, &info); }
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    template <class Layout>
    Layout& Print() const
    {
        auto* print = dynamic_cast<Layout*>(planner.GetPrint());
        if (!print)
            throw std::runtime_error("the control chose another layout");
        return *print;
    }

    // Where the text was drawn (the first time); null when it was not.
    const DrawnText* Drawn(const std::string& text) const
    {
        const auto found = std::find_if(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.text == text; });
        return found == texts.end() ? nullptr : &*found;
    }
    int Count(const std::string& text) const
    {
        return static_cast<int>(std::count_if(texts.begin(), texts.end(),
                                              [&](const DrawnText& t) { return t.text == text; }));
    }

    CPrintInfo info;
    std::vector<DrawnText> texts;

private:
    CVaroPlannerManagerCtrl& planner;
};

bool Inside(const POINT& point, const CRect& rect)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

class PlannerPrintTest : public ::testing::Test
{
protected:
    PlannerHost host;
    CVaroPlannerManagerCtrl& planner = host.Planner();
};

TEST_F(PlannerPrintTest, TheDayPrintsItsTimeGridWithColumnsForOverlapsAndTheAllDayBand)
{
    const COleDateTime day = Date(2026, 3, 11);
    planner.SetDate(day, FALSE);
    AddAll(planner, {NewAppointment(Date(2026, 3, 11, 9), Date(2026, 3, 11, 10), "On the hour"),
                     NewAppointment(Date(2026, 3, 11, 9, 30), Date(2026, 3, 11, 10, 15), "Off the hour"),
                     NewAppointment(Date(2026, 3, 11, 22), Date(2026, 3, 12, 2), "Late session"),
                     NewAppointment(Date(2026, 3, 11, 13), Date(2026, 3, 11, 13), "Reminder"),
                     NewAppointment(day, day + Days(1), "Trade fair", TRUE)});
    const CRect page(0, 0, 1000, 1400);
    PrintJob job(planner, page);
    const auto& print = job.Print<CVaroPlannerPrintDay>();

    // Header at the top, footer at the bottom, the time bar between them at the left.
    const CRect header = print.GetHeaderBand(), footer = print.GetFooterBand(), bar = print.GetTimeBar();
    EXPECT_EQ(header.TopLeft(), page.TopLeft());
    EXPECT_EQ(footer.BottomRight(), page.BottomRight());
    EXPECT_EQ(bar, CRect(page.left + 1, header.bottom + 7, bar.right, footer.top - 7));
    // One day column right of the bar; the grid below the all-day band holds
    // the day's 24 hour rows exactly.
    ASSERT_EQ(print.GetDayRects().size(), 1u);
    const CRect column = print.GetDayRects()[0];
    const int h = print.GetRowHeight(), grid = column.top;
    EXPECT_EQ(column, CRect(bar.right, grid, page.right - 1, bar.bottom));
    EXPECT_EQ(column.Height(), 24 * h);
    EXPECT_GE(print.GetAllDayHeight(), h + 2);
    EXPECT_EQ(grid - print.GetAllDayHeight(), bar.top);

    // Overlapping appointments share the column: the earlier one stops short of the later one's half.
    const int half = column.Width() / 2;
    EXPECT_EQ(Find(planner, "On the hour")->GetPrintRect(day),
              CRect(column.left, grid + 9 * h - 1, column.left + half - 3, grid + 10 * h - 1));
    EXPECT_EQ(Find(planner, "Off the hour")->GetPrintRect(day),
              CRect(column.left + half, grid + 9 * h - 1, column.right - 6, grid + 11 * h - 1));
    // A session past midnight runs to the bottom of the grid.
    EXPECT_EQ(Find(planner, "Late session")->GetPrintRect(day),
              CRect(column.left, grid + 22 * h - 1, column.right - 6, grid + 24 * h - 1));
    EXPECT_EQ(Find(planner, "Trade fair")->GetPrintRect(day),
              CRect(column.left, bar.top + 1, column.right, bar.top + 1 + h));

    // The header names the date and the weekday; the footer numbers the page.
    ASSERT_NE(job.Drawn(Formatted(day, "d MMMM yyyy")), nullptr);
    EXPECT_TRUE(Inside(job.Drawn(Formatted(day, "d MMMM yyyy"))->at, header));
    ASSERT_NE(job.Drawn(Formatted(day, "dddd")), nullptr);
    ASSERT_NE(job.Drawn("1"), nullptr);
    EXPECT_TRUE(Inside(job.Drawn("1")->at, footer));
    // Times are printed only where they are off the hour rows; a zero-length
    // appointment shows its start alone.
    const CVaroAppointment* off = Find(planner, "Off the hour");
    EXPECT_NE(job.Drawn(std::string(off->GetStartTimeText()) + "-" + std::string(off->GetFinishTimeText())),
              nullptr);
    EXPECT_EQ(job.Drawn(std::string(Find(planner, "On the hour")->GetStartTimeText()) + "-" +
                        std::string(Find(planner, "On the hour")->GetFinishTimeText())),
              nullptr);
    EXPECT_NE(job.Drawn("On the hour"), nullptr);
    for (const char* description : {"Off the hour", "Late session", "Reminder", "Trade fair"})
        EXPECT_NE(job.Drawn(description), nullptr) << description;
}

TEST_F(PlannerPrintTest, APrinterOf600DotsPerInchScalesItsUnitsAndFontFromTheScreens)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    TestPrinter printer(std::string(folder) + "tarnwick-planner-print.ps");
    ASSERT_TRUE(printer.IsInstalled());
    CDC device;
    device.Attach(printer.CreateDeviceContext());
    ASSERT_NE(device.GetSafeHdc(), nullptr);
    HDC screen = GetDC(nullptr);
    const int screenDpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    ASSERT_EQ(screenDpi, 96);
    ASSERT_EQ(device.GetDeviceCaps(LOGPIXELSX), 600);

    const COleDateTime day = Date(2026, 3, 11);
    planner.SetDate(day, FALSE);
    AddAll(planner, {NewAppointment(Date(2026, 3, 11, 9), Date(2026, 3, 11, 10), "On the hour")});
    // A strip of a page too short for the day's rows at the font's height,
    // so that the rows keep the font's height instead of sharing the page.
    const CRect page(0, 0, device.GetDeviceCaps(HORZRES), 2000);
    PrintJob job(planner, page, device.GetSafeHdc());
    const auto& print = job.Print<CVaroPlannerPrintDay>();

    // 600 / 96 = 6.25: six printer dots stand for a screen pixel.
    const int d = 6;
    EXPECT_EQ(print.GetDx(), d);
    EXPECT_EQ(print.GetDy(), d);
    // Rows of the control's font at the printer's resolution.
    LOGFONTA font = {};
    GetObjectA(reinterpret_cast<HFONT>(planner.SendMessage(WM_GETFONT)), sizeof font, &font);
    font.lfHeight = MulDiv(font.lfHeight, 600, screenDpi);
    font.lfWidth = MulDiv(font.lfWidth, 600, screenDpi);
    HFONT scaled = CreateFontIndirectA(&font);
    HGDIOBJ former = SelectObject(device.GetSafeHdc(), scaled);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(device.GetSafeHdc(), &metrics);
    SelectObject(device.GetSafeHdc(), former);
    DeleteObject(scaled);
    EXPECT_GT(metrics.tmHeight, 60);
    EXPECT_EQ(print.GetRowHeight(), metrics.tmHeight + 4 * d);
    // Bands and margins in printer units.
    const CRect header = print.GetHeaderBand(), footer = print.GetFooterBand(), bar = print.GetTimeBar();
    EXPECT_EQ(header.TopLeft(), page.TopLeft());
    EXPECT_EQ(footer.BottomRight(), page.BottomRight());
    EXPECT_EQ(footer.Height(), metrics.tmHeight + 4 * d);
    EXPECT_EQ(bar, CRect(page.left + d, header.bottom + 7 * d, bar.right, footer.top - 7 * d));
    const int h = print.GetRowHeight(), grid = print.GetDayRects().at(0).top;
    // Appointments stand one printer line (dy) above their rows.
    EXPECT_EQ(Find(planner, "On the hour")->GetPrintRect(day).top, grid + 9 * h - d);
}

TEST_F(PlannerPrintTest, TheWeekPrintsMondayToSundayAsADiaryPage)
{
    planner.SetType(plannerWeek, FALSE);
    // A Wednesday whose week runs into the next year.
    const COleDateTime wednesday = Date(2026, 12, 30), monday = Date(2026, 12, 28);
    std::vector<CVaroAppointment*> busy;
    for (int i = 0; i < 12; ++i)
        busy.push_back(NewAppointment(monday + COleDateTimeSpan(0, 8 + i, 0, 0),
                                      monday + COleDateTimeSpan(0, 8 + i, 30, 0), ("Session " + std::to_string(i)).c_str()));
    for (CVaroAppointment* appointment : busy)
        planner.AddAppointment(appointment, FALSE, FALSE);
    planner.SetDate(wednesday, FALSE);
    planner.QueryAppointments();
    const CRect page(0, 0, 800, 600);
    PrintJob job(planner, page);
    const auto& print = job.Print<CVaroPlannerPrintWeek>();

    // Monday to Sunday whichever day the locale's week starts on.
    EXPECT_TIME(print.GetDateStart(), monday);
    EXPECT_TIME(print.GetDateEnd(), Date(2027, 1, 3, 23, 59, 59));
    // The header holds both dates with their years on two lines.
    const DrawnText* first = job.Drawn(Formatted(monday, "d MMMM yyyy") + " -");
    const DrawnText* second = job.Drawn(Formatted(Date(2027, 1, 3), "d MMMM yyyy"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_GT(second->at.y, first->at.y);

    // Three slots on the left (Monday to Wednesday), Thursday and Friday on
    // the right, and Saturday above Sunday in the last right slot.
    const std::vector<CRect>& days = print.GetDayRects();
    ASSERT_EQ(days.size(), 7u);
    const CRect area = print.GetPageArea();
    const int h = area.Height() / 3;
    EXPECT_EQ(days[0], CRect(area.left, area.top, area.left + area.Width() / 2, area.top + h));
    EXPECT_EQ(days[2].bottom, area.bottom);
    for (int d : {1, 2})
        EXPECT_EQ(days[d].top, days[d - 1].bottom + 1) << d;
    EXPECT_EQ(days[3], CRect(days[0].right + 1, area.top, area.right, area.top + h));
    EXPECT_EQ(days[5].top, days[2].top);
    EXPECT_EQ(days[5].left, days[6].left);
    EXPECT_EQ(days[6].top, days[5].bottom + 1);
    EXPECT_EQ(days[6].bottom, days[5].top + h);
    EXPECT_NEAR(days[5].Height(), days[6].Height(), 1);

    // Monday lists its sessions one row each below its caption; those that do
    // not fit completely are neither shown nor drawn.
    const int row = print.GetRowHeight();
    int shown = 0;
    for (size_t i = 0; i < busy.size(); ++i) {
        const CRect rect = busy[i]->GetPrintRect(monday);
        EXPECT_EQ(rect.top, days[0].top + row + 2 + static_cast<int>(i) * (row + 2)) << i;
        const bool fits = rect.bottom < days[0].bottom;
        EXPECT_EQ(busy[i]->IsVisiblePrint(monday) != FALSE, fits) << i;
        EXPECT_EQ(job.Drawn(busy[i]->GetDescription().GetString()) != nullptr, fits) << i;
        shown += fits;
    }
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, static_cast<int>(busy.size()));
}

TEST_F(PlannerPrintTest, TheMonthPrintsWeeksWithTheWeekendSharingAColumnAndBarsKeepingTheirRows)
{
    planner.SetType(plannerMonth, FALSE);
    // All-day Thursday to Friday, and Friday to Sunday.
    AddAll(planner, {NewAppointment(Date(2027, 1, 14), Date(2027, 1, 15), "Fair", TRUE),
                     NewAppointment(Date(2027, 1, 15), Date(2027, 1, 17), "Trip", TRUE)});
    // Five weeks from the week of 1 January on.
    planner.SetDateInterval(Date(2027, 1, 1), Date(2027, 1, 31));
    planner.QueryAppointments();
    const CRect page(0, 0, 1200, 900);
    PrintJob job(planner, page);
    const auto& print = job.Print<CVaroPlannerPrintMonth>();

    // The control's weeks print as they are shown, headed by the month alone
    // though the first week starts in December.
    EXPECT_TIME(print.GetDateStart(), Date(2026, 12, 28));
    EXPECT_TIME(print.GetDateEnd(), planner.GetDateEnd());
    const int days = DayCount(print.GetDateStart(), print.GetDateEnd());
    ASSERT_EQ(days, 35);
    ASSERT_EQ(static_cast<int>(print.GetDayRects().size()), days);
    EXPECT_NE(job.Drawn(Formatted(Date(2027, 1, 1), "MMMM yyyy")), nullptr);

    // Saturday takes the upper half of the last column and Sunday the lower.
    const CRect area = print.GetPageArea();
    const std::vector<CRect>& cells = print.GetDayRects();
    for (int i = 0; i < days; ++i) {
        const COleDateTime date = print.GetDateStart() + Days(i);
        if (date.GetDayOfWeek() != 7)
            continue;
        const CRect saturday = cells[static_cast<size_t>(i)], sunday = cells[static_cast<size_t>(i) + 1],
                    friday = cells[static_cast<size_t>(i) - 1];
        EXPECT_EQ(saturday.top, friday.top);
        EXPECT_EQ(saturday.left, friday.right + 1);
        EXPECT_EQ(saturday.right, area.right);
        EXPECT_EQ(sunday.left, saturday.left);
        EXPECT_EQ(sunday.top, saturday.bottom + 1);
        EXPECT_EQ(sunday.bottom, friday.bottom);
    }
    // The weekday band ends with the weekend's two abbreviations.
    EXPECT_NE(job.Drawn(Formatted(Date(2027, 1, 16), "ddd") + "/" + Formatted(Date(2027, 1, 17), "ddd")), nullptr);
    // 1 January carries its year; the first cell its month.
    const bool longNewYear = job.Drawn(Formatted(Date(2027, 1, 1), "d MMMM yyyy")) != nullptr;
    EXPECT_TRUE(longNewYear || job.Drawn(Formatted(Date(2027, 1, 1), "d MMM yy")) != nullptr);
    EXPECT_TRUE(job.Drawn(Formatted(print.GetDateStart(), "d MMMM")) ||
                job.Drawn(Formatted(print.GetDateStart(), "d MMM")));

    // Fair keeps the first row on Thursday and Friday; Trip takes the second
    // on Friday and keeps it on Saturday though the first is free there;
    // Sunday, below Saturday, starts again at the first row.
    const int step = print.GetRowHeight() + 2;
    auto rowOf = [&](const char* description, int day) {
        const COleDateTime date = Date(2027, 1, day);
        const CRect cell = cells[static_cast<size_t>(WholeDays(date - print.GetDateStart()))];
        return (Find(planner, description)->GetPrintRect(date).top - (cell.top + step)) / step;
    };
    EXPECT_EQ(rowOf("Fair", 14), 0);
    EXPECT_EQ(rowOf("Fair", 15), 0);
    EXPECT_EQ(rowOf("Trip", 15), 1);
    EXPECT_EQ(rowOf("Trip", 16), 1);
    EXPECT_EQ(rowOf("Trip", 17), 0);
}

TEST_F(PlannerPrintTest, TwoDaysPrintTheDayBesideItsWeekUnderOneFooter)
{
    planner.SetDateInterval(Date(2026, 3, 11), Date(2026, 3, 12));
    ASSERT_EQ(planner.GetViewDuration(), 2);
    AddAll(planner, {NewAppointment(Date(2026, 3, 11, 9), Date(2026, 3, 11, 10), "Both halves")});
    const CRect page(0, 0, 1400, 1000);
    PrintJob job(planner, page);
    auto& dual = job.Print<CVaroPlannerPrintDual>();

    // No common header; one footer across the page.
    EXPECT_TRUE(dual.GetHeaderBand().IsRectEmpty());
    EXPECT_EQ(dual.GetFooterBand().BottomRight(), page.BottomRight());
    EXPECT_EQ(job.Count("1"), 1);
    // The day on the left, its week 6 units to the right of it, each with its
    // own header and no footer.
    const CRect area = dual.GetPageArea();
    const int middle = area.left + area.Width() / 2 - 3;
    CVaroPlannerPrintDay& day = dual.GetDayPrint();
    CVaroPlannerPrintWeek& week = dual.GetWeekPrint();
    EXPECT_EQ(day.GetHeaderBand(), CRect(area.left, area.top, middle, day.GetHeaderBand().bottom));
    EXPECT_EQ(week.GetHeaderBand(), CRect(middle + 6, area.top, area.right, week.GetHeaderBand().bottom));
    EXPECT_TRUE(day.GetFooterBand().IsRectEmpty());
    EXPECT_TRUE(week.GetFooterBand().IsRectEmpty());
    EXPECT_TIME(day.GetDateStart(), Date(2026, 3, 11));
    EXPECT_TIME(week.GetDateStart(), Date(2026, 3, 9));
    EXPECT_NE(job.Drawn(Formatted(Date(2026, 3, 11), "d MMMM yyyy")), nullptr);
    // The appointment prints in both halves; the week half prints last, so its
    // rectangle is the one kept.
    EXPECT_EQ(job.Count("Both halves"), 2);
    EXPECT_GT(Find(planner, "Both halves")->GetPrintRect(Date(2026, 3, 11)).left, middle);
}

} // namespace
