#include "PlannerTestSupport.h"
#include "planner/AppointmentDSMap.h"
#include "classlib/gdi/DC.h"
#include "planner/PlannerViews.h"

#include <gtest/gtest.h>

namespace {

const DWORD startBit = CVaroAppointmentDrawStruct::borderStart;
const DWORD finishBit = CVaroAppointmentDrawStruct::borderFinish;

CRect DayCell(int column, int row = 0)
{
    return CRect(column * 100, row * 20, column * 100 + 100, row * 20 + 20);
}

} // namespace

TEST(DrawSegments, NextDaysOnOneRowJoinAnotherRowStartsAPiece)
{
    CVaroAppointmentDSMap map;
    map.Add(Date(2024, 5, 3), DayCell(0));
    map.Add(Date(2024, 5, 4), DayCell(1));
    map.Add(Date(2024, 5, 5), DayCell(2));
    ASSERT_EQ(map.GetCount(), 1);
    EXPECT_EQ(map.GetAt(0).drawStruct->GetRect(), CRect(0, 0, 300, 20));
    EXPECT_EQ(map.GetAt(0).drawStruct->GetBorder(), startBit | finishBit);

    map.Add(Date(2024, 5, 6), DayCell(0, 1));
    ASSERT_EQ(map.GetCount(), 2);
    EXPECT_EQ(map.GetAt(0).drawStruct->GetBorder(), startBit);
    EXPECT_EQ(map.GetAt(1).drawStruct->GetBorder(), finishBit);
    EXPECT_EQ(map.GetAt(0).last, Date(2024, 5, 5));
    EXPECT_EQ(map.Find(Date(2024, 5, 4, 13)), map.GetAt(0).drawStruct.get());
    EXPECT_EQ(map.Find(Date(2024, 5, 7)), nullptr);
}

TEST(DrawSegments, AGapOfADayStartsANewPiece)
{
    CVaroAppointmentDSExMap map;
    map.Add(Date(2024, 5, 3), DayCell(0));
    map.Add(Date(2024, 5, 5), DayCell(2));
    EXPECT_EQ(map.GetCount(), 2);
    EXPECT_NE(dynamic_cast<CVaroAppointmentDrawStructEx*>(map.GetAt(1).drawStruct.get()), nullptr);
}

TEST(DrawSegments, PointLookupsSeeOnlyVisiblePieces)
{
    CVaroAppointmentDSExMap map;
    map.Add(Date(2024, 5, 3), DayCell(0));
    EXPECT_FALSE(map.IsPointIn(CPoint(10, 10)));
    map.GetAt(0).drawStruct->SetVisible(TRUE);
    EXPECT_TRUE(map.IsPointIn(CPoint(10, 10)));
    map.FindEx(Date(2024, 5, 3))->SetToolTipRect(CRect(20, 0, 100, 20));
    EXPECT_TRUE(map.IsPointInToolTipRect(CPoint(30, 5)));
    EXPECT_FALSE(map.IsPointInToolTipRect(CPoint(10, 5)));
}

// Lays an appointment out as a view of the given days does: one column a
// day, on the days the appointment touches.
static void LayOut(CVaroAppointment& appointment, const COleDateTime& first, int days)
{
    appointment.ResetDraw();
    const COleDateTime& start = appointment.GetStart();
    const COleDateTime& finish = appointment.GetFinish();
    for (int i = 0; i < days; ++i) {
        COleDateTime day = first + COleDateTimeSpan(i, 0, 0, 0);
        if (Date(start.GetYear(), start.GetMonth(), start.GetDay()) <= day && day <= finish)
            appointment.SetDrawRect(DayCell(i), day);
    }
}

TEST(DrawSegments, AppointmentPiecesCarryTheStartAndFinishEdges)
{
    struct Case {
        const char* name;
        COleDateTime start, finish, firstShown;
        int daysShown;
        INT_PTR pieces;
        DWORD border;
    };
    const Case cases[] = {
        {"a midnight finish gets no piece of its own", Date(2024, 5, 3, 10), Date(2024, 5, 5), Date(2024, 5, 3), 3, 1,
         startBit | finishBit},
        {"a start before the view", Date(2024, 5, 1, 8), Date(2024, 5, 10, 17), Date(2024, 5, 4), 3, 1, 0},
        {"the finish inside the view", Date(2024, 5, 1, 8), Date(2024, 5, 5, 17), Date(2024, 5, 4), 3, 1, finishBit},
        {"start and finish inside", Date(2024, 5, 4, 8), Date(2024, 5, 5, 17), Date(2024, 5, 3), 4, 1,
         startBit | finishBit},
    };
    for (const Case& c : cases) {
        CVaroAppointment appointment;
        appointment.SetInterval(c.start, c.finish);
        LayOut(appointment, c.firstShown, c.daysShown);
        ASSERT_EQ(appointment.GetDSDraw().GetCount(), c.pieces) << c.name;
        EXPECT_EQ(appointment.GetDSDraw().GetAt(0).drawStruct->GetBorder(), c.border) << c.name;
    }
}

TEST(DrawSegments, OnePieceFieldsServeOtherDatesAndSingleDays)
{
    CVaroAppointment sameDay;
    sameDay.SetInterval(Date(2024, 5, 3, 9), Date(2024, 5, 3, 10));
    sameDay.SetDrawRect(CRect(1, 2, 3, 4), Date(2024, 5, 3));
    EXPECT_TRUE(sameDay.GetDSDraw().IsEmpty());
    EXPECT_EQ(sameDay.GetDrawRect(Date(2024, 5, 3)), CRect(1, 2, 3, 4));

    CVaroAppointment multiDay;
    multiDay.SetInterval(Date(2024, 5, 3, 9), Date(2024, 5, 4, 10));
    multiDay.SetDrawRect(CRect(5, 5, 9, 9));
    multiDay.SetDrawRect(DayCell(0), Date(2024, 5, 3));
    EXPECT_EQ(multiDay.GetDrawRect(Date(2024, 5, 3)), DayCell(0));
    EXPECT_EQ(multiDay.GetDrawRect(Date(2024, 6, 1)), CRect(5, 5, 9, 9));
    multiDay.SetVisibleDraw(FALSE, Date(2024, 6, 1));
    EXPECT_TRUE(multiDay.IsVisibleDraw(Date(2024, 6, 1)));

    multiDay.SetPrintRect(DayCell(1), Date(2024, 5, 4));
    EXPECT_EQ(multiDay.GetPrintRect(Date(2024, 5, 4)), DayCell(1));
    multiDay.ResetPrint();
    EXPECT_TRUE(multiDay.GetDSPrint().IsEmpty());
    EXPECT_FALSE(multiDay.IsVisiblePrint());
}

namespace {

// Records what an appointment asks the view and the printer to draw, and
// places the edit and tool tip as a view would.
struct RecordingView : CVaroPlannerViewDay {
    std::vector<CRect> drawn;
    std::vector<DWORD> borders;
    void DrawAppointment(CDC*, CVaroAppointment*, CVaroAppointmentDrawStructEx* piece) override
    {
        drawn.push_back(piece->GetRect());
        borders.push_back(piece->GetBorder());
        piece->SetEditRect(CRect(piece->GetRect().left + 6, piece->GetRect().top, piece->GetRect().right,
                                 piece->GetRect().bottom));
        piece->SetToolTipRect(piece->GetEditRect());
        piece->SetToolTipNeeded(TRUE);
    }
};

struct RecordingPrinter : CVaroPlannerPrint {
    std::vector<CRect> printed;
    void DrawAppointment(CDC*, CVaroAppointment*, CVaroAppointmentDrawStruct* piece) override
    {
        printed.push_back(piece->GetRect());
    }
};

struct MemoryDC {
    CDC dc;
    MemoryDC() { dc.Attach(CreateCompatibleDC(nullptr)); }
    ~MemoryDC() { DeleteDC(dc.Detach()); }
};

} // namespace

TEST(DrawSegments, DrawingGoesThroughTheViewPieceByPiece)
{
    MemoryDC memory;
    RecordingView view;
    CVaroAppointment whole;
    whole.SetInterval(Date(2024, 5, 3, 9), Date(2024, 5, 3, 10));
    whole.SetDrawRect(CRect(10, 10, 90, 40));
    whole.OnDraw(&memory.dc, &view, Date(2024, 5, 3));
    ASSERT_EQ(view.drawn, std::vector<CRect>{CRect(10, 10, 90, 40)});
    EXPECT_EQ(view.borders[0], startBit | finishBit);
    EXPECT_EQ(whole.GetEditRect(), CRect(16, 10, 90, 40));
    EXPECT_TRUE(whole.IsToolTipNeeded());
    whole.OnDraw(nullptr, &view, Date(2024, 5, 3));
    EXPECT_EQ(view.drawn.size(), 1u);

    RecordingView pieces;
    CVaroAppointment multiDay;
    multiDay.SetInterval(Date(2024, 5, 3, 9), Date(2024, 5, 6, 10));
    LayOut(multiDay, Date(2024, 5, 3), 2);
    multiDay.SetDrawRect(DayCell(0, 1), Date(2024, 5, 6));
    for (int day : {3, 6})
        multiDay.SetVisibleDraw(TRUE, Date(2024, 5, day));
    multiDay.OnDraw(&memory.dc, &pieces, Date(2024, 5, 6));
    multiDay.OnDraw(&memory.dc, &pieces, Date(2024, 5, 5));
    ASSERT_EQ(pieces.drawn, std::vector<CRect>{DayCell(0, 1)});
    multiDay.OnDrawAll(&memory.dc, &pieces);
    EXPECT_EQ(pieces.drawn, (std::vector<CRect>{DayCell(0, 1), CRect(0, 0, 200, 20), DayCell(0, 1)}));
    EXPECT_EQ(multiDay.GetEditRect(Date(2024, 5, 6)), CRect(6, 20, 100, 40));

    RecordingPrinter printer;
    multiDay.OnPrint(&memory.dc);
    multiDay.SetPrinter(&printer);
    multiDay.ResetPrint();
    multiDay.SetPrintRect(CRect(0, 0, 50, 50));
    multiDay.OnPrint(&memory.dc);
    multiDay.SetVisiblePrint(TRUE);
    multiDay.OnPrint(&memory.dc);
    EXPECT_EQ(printer.printed, std::vector<CRect>{CRect(0, 0, 50, 50)});
}
