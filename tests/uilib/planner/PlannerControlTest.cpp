// The planner control: its clipboard and drag archives, cut, copy and
// paste, the parent's consent and vetoes, and editing with the mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <thread>

#include "PlannerWindowSupport.h"
#include "classlib/files/MemFile.h"
#include "planner/AppointmentStorage.h"
#include "planner/PlannerClipArchive.h"
#include "planner/PlannerDates.h"

using namespace planner_testing;
using namespace planner;

namespace {

const COleDateTime someWednesday = Date(2026, 3, 11);

std::vector<BYTE> Archived(std::initializer_list<CVaroAppointment*> appointments)
{
    CVaroAppointmentArray array;
    for (CVaroAppointment* appointment : appointments)
        array.Add(appointment);
    auto bytes = Stored([&](CArchive& ar) { EXPECT_TRUE(CVaroPlannerManagerCtrl::WriteAppointments(ar, array)); });
    for (CVaroAppointment* appointment : appointments)
        delete appointment;
    return bytes;
}

// What ReadAppointments gives for the bytes (the array deleted afterwards).
struct ReadBack
{
    BOOL ok = FALSE;
    std::vector<std::pair<COleDateTime, COleDateTime>> times;
};

ReadBack Read(const std::vector<BYTE>& bytes, int type, const COleDateTime& date)
{
    ReadBack result;
    LoadFrom(bytes, [&](CArchive& ar) {
        CVaroAppointmentArray array;
        result.ok = CVaroPlannerManagerCtrl::ReadAppointments(ar, array, type, date);
        for (INT_PTR i = 0; i < array.GetSize(); ++i) {
            result.times.emplace_back(array[i]->GetStart(), array[i]->GetFinish());
            delete array[i];
        }
    });
    return result;
}

TEST(PlannerArchiveTest, AppointmentsRoundTripAndMoveToTheTarget)
{
    const auto bytes = Archived({NewAppointment(Date(2026, 3, 11, 10, 45), Date(2026, 3, 11, 11, 30), "a"),
                                 NewAppointment(Date(2026, 3, 12, 15), Date(2026, 3, 12, 16), "b")});
    const struct
    {
        int type;
        COleDateTime target, firstStart, secondStart;
    } cases[] = {
        // In place.
        {plannerDay, ZeroDate(), Date(2026, 3, 11, 10, 45), Date(2026, 3, 12, 15)},
        // The day layouts keep the minutes past the hour: 10:45 at 14:00 lands at 14:45.
        {plannerDay, Date(2026, 3, 20, 14), Date(2026, 3, 20, 14, 45), Date(2026, 3, 21, 19)},
        // The week layouts keep the time of day.
        {plannerWeek, Date(2026, 3, 20), Date(2026, 3, 20, 10, 45), Date(2026, 3, 21, 15)},
        {plannerMonth, Date(2026, 3, 1), Date(2026, 3, 1, 10, 45), Date(2026, 3, 2, 15)},
    };
    for (const auto& c : cases) {
        const ReadBack back = Read(bytes, c.type, c.target);
        ASSERT_TRUE(back.ok);
        ASSERT_EQ(back.times.size(), 2u);
        EXPECT_TIME(back.times[0].first, c.firstStart) << c.type;
        EXPECT_TIME(back.times[1].first, c.secondStart) << c.type;
        EXPECT_NEAR((back.times[0].second - back.times[0].first).GetTotalMinutes(), 45, 0.01);
    }
}

TEST(PlannerArchiveTest, DamagedArchivesAreRefusedAndLeaveNothing)
{
    const auto good = Archived({NewAppointment(Date(2026, 3, 11, 9), Date(2026, 3, 11, 10), "a")});
    auto withCount = [&](LONG count) {
        auto bytes = good;
        memcpy(bytes.data(), &count, sizeof count);
        return bytes;
    };
    auto wrongClass = good;
    const auto name = std::search(wrongClass.begin(), wrongClass.end(), "CVaroAppointment",
                                  "CVaroAppointment" + 16);
    ASSERT_NE(name, wrongClass.end());
    *(name + 1) = 'X';
    const std::vector<BYTE> damaged[] = {withCount(2), withCount(0x7FFFFFFF), withCount(0), withCount(-1), wrongClass,
                                         std::vector<BYTE>(good.begin(), good.end() - 6)};
    for (const auto& bytes : damaged) {
        const ReadBack back = Read(bytes, plannerDay, ZeroDate());
        EXPECT_FALSE(back.ok);
        EXPECT_TRUE(back.times.empty());
    }
}

// A clipboard archive with all that it can hold: a series with a changed and
// a deleted occurrence, and a single appointment with images.
std::vector<BYTE> RichArchive()
{
    CVaroAppointment* series = NewDailySeries(7, "Stand-up", Date(2026, 3, 2), COleDateTimeSpan(0, 8, 45, 0),
                                              COleDateTimeSpan(0, 9, 0, 0));
    CVaroRecurrence* recurrence = series->GetRecurrence();
    std::unique_ptr<CVaroAppointment> changed(recurrence->CreateOccurrence(Date(2026, 3, 4)));
    changed->SetDescription("Stand-up with guests");
    changed->SetInterval(Date(2026, 3, 4, 10), Date(2026, 3, 4, 10, 30));
    CVaroAppointmentPropertyList values;
    changed->GetProperties(values);
    recurrence->AddException(Date(2026, 3, 4), values, FALSE);
    recurrence->AddException(Date(2026, 3, 5), values, TRUE);
    CVaroAppointment* single = NewAppointment(Date(2026, 3, 11, 10), Date(2026, 3, 11, 11, 30), "Restore tape");
    CVaroImageList images;
    images.AddTail(2);
    images.AddTail(5);
    single->SetImages(images);
    return Archived({series, single});
}

// What the reader makes of the bytes: refused with nothing left (nullopt), or
// the archive that what it read writes.
std::optional<std::vector<BYTE>> ReadAndWriteAgain(const std::vector<BYTE>& bytes)
{
    CVaroAppointmentArray array;
    BOOL read = FALSE;
    LoadFrom(bytes, [&](CArchive& ar) { read = CVaroPlannerManagerCtrl::ReadAppointments(ar, array, plannerDay, ZeroDate()); });
    if (!read) {
        EXPECT_TRUE(array.IsEmpty());
        return std::nullopt;
    }
    auto written = Stored([&](CArchive& ar) { EXPECT_TRUE(CVaroPlannerManagerCtrl::WriteAppointments(ar, array)); });
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        delete array[i];
    return written;
}

TEST(PlannerArchiveTest, EveryCutAndFlippedByteIsRefusedOrReadsBackTheSame)
{
    // Read once, the archive is stable (a new rule gets its kind's id on loading).
    const std::optional<std::vector<BYTE>> once = ReadAndWriteAgain(RichArchive());
    ASSERT_TRUE(once);
    const std::vector<BYTE> good = *once;
    ASSERT_EQ(ReadAndWriteAgain(good), good);
    for (size_t length = 0; length < good.size(); ++length) {
        const std::vector<BYTE> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_NO_THROW(EXPECT_EQ(ReadAndWriteAgain(cut), std::nullopt) << "cut at " << length);
    }
    // What a damaged archive still reads as must be a sound archive in turn.
    for (size_t at = 0; at < good.size(); ++at)
        for (BYTE flip : {BYTE(0x01), BYTE(0x80), BYTE(0xFF)}) {
            std::vector<BYTE> damaged = good;
            damaged[at] ^= flip;
            EXPECT_NO_THROW({
                const auto written = ReadAndWriteAgain(damaged);
                if (written)
                    EXPECT_EQ(ReadAndWriteAgain(*written), written) << "byte " << at << " ^ " << int(flip);
            });
        }
}

TEST(PlannerArchiveTest, TheCheckingReaderAgreesWithTheControlsArchiveByteForByte)
{
    const std::vector<BYTE> bytes = RichArchive();
    const auto saved = ReadPlannerClipArchive(bytes);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 2u);
    const SavedAppointment& series = (*saved)[0];
    EXPECT_EQ(series.description, "Stand-up");
    ASSERT_TRUE(series.recurrence && series.recurrence->rule);
    EXPECT_EQ(series.recurrence->rule->kind, SavedRuleKind::daily);
    ASSERT_EQ(series.recurrence->exceptions.size(), 2u);
    // The changed occurrence carries its values, the deleted one none.
    const auto& exceptions = series.recurrence->exceptions;
    EXPECT_EQ(std::count_if(exceptions.begin(), exceptions.end(),
                            [](const SavedException& e) { return !e.deleted && !e.properties.empty(); }),
              1);
    EXPECT_EQ((*saved)[1].description, "Restore tape");
    EXPECT_EQ((*saved)[1].images, (std::vector<std::int32_t>{2, 5}));
    EXPECT_EQ(WritePlannerClipArchive(*saved), bytes);
}

// Two appointments archived apart and put together: each names the classes
// anew, the second series' rule with another schema. Read as it stood, the
// second rule took the schema the archive wrote first and wrote back as
// another archive; a class named twice is refused.
TEST(PlannerArchiveTest, AClassNamedTwiceIsRefused)
{
    const auto saved = ReadPlannerClipArchive(RichArchive());
    ASSERT_TRUE(saved);
    SavedAppointment first = (*saved)[0], second = first;
    ASSERT_TRUE(second.recurrence && second.recurrence->rule);
    ASSERT_EQ(first.recurrence->rule->schema, 2);
    second.recurrence->rule->schema = 1;
    second.recurrence->rule->ruleId = 0;
    const std::vector<std::uint8_t> one = WritePlannerClipArchive({first}), other = WritePlannerClipArchive({second});
    ASSERT_TRUE(ReadPlannerClipArchive(other));
    std::vector<std::uint8_t> both = {2, 0, 0, 0};
    both.insert(both.end(), one.begin() + 4, one.end());
    both.insert(both.end(), other.begin() + 4, other.end());
    EXPECT_EQ(ReadPlannerClipArchive(both), std::nullopt);
}

TEST(PlannerArchiveTest, PastedAndDroppedBytesAreCheckedWholeBeforeAnythingIsMade)
{
    const auto good = Archived({NewAppointment(Date(2026, 3, 11, 9), Date(2026, 3, 11, 10), "a")});
    // A clipboard block may be longer than what was written into it.
    auto slack = good;
    slack.resize(good.size() + 16, 0);
    // The start: after the count and the class record, a status and the value.
    const size_t startValue = 4 + 6 + strlen("CVaroAppointment") + 4;
    auto notANumber = good;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    memcpy(notANumber.data() + startValue, &nan, sizeof nan);
    auto foreignRule = Archived({NewDailySeries(3, "s", Date(2026, 3, 2), COleDateTimeSpan(0, 9, 0, 0),
                                                COleDateTimeSpan(0, 10, 0, 0))});
    const auto rule = std::search(foreignRule.begin(), foreignRule.end(), "RuleDaily", "RuleDaily" + 9);
    ASSERT_NE(rule, foreignRule.end());
    std::copy_n("RuleHours", 9, rule);
    const struct
    {
        std::vector<BYTE> bytes;
        size_t read;
    } cases[] = {{good, 1}, {slack, 1}, {notANumber, 0}, {foreignRule, 0}};
    for (const auto& c : cases) {
        std::vector<BYTE> copy = c.bytes;
        CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
        CVaroAppointmentArray array;
        EXPECT_EQ(CVaroPlannerManagerCtrl::LoadAppointments(file, array, plannerDay, ZeroDate()), c.read != 0);
        EXPECT_EQ(static_cast<size_t>(array.GetSize()), c.read);
        for (INT_PTR i = 0; i < array.GetSize(); ++i)
            delete array[i];
    }
}

class PlannerControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        planner.SetTimeScale(1);
        planner.SetDate(someWednesday, FALSE);
        host.TakeNotifications();
    }

    // The queried appointment under the day column's rows.
    CRect Rect(const char* description) { return Find(planner, description)->GetDrawRect(); }

    // Presses at the client point and drags down by the distance. Once the
    // pointer leaves the drag rectangle OLE runs the drag in its own loop, so
    // a second hand moves the mouse and lets go while this thread runs the
    // messages.
    void DragDown(POINT grip, int distance) { DragTo(grip, {grip.x, grip.y + distance}); }
    // The same from the grip to the target, client points of the control.
    void DragTo(POINT grip, POINT target)
    {
        MouseDown(host.Screen(grip));
        std::thread hand([&] {
            for (int step = 1; step <= 4; ++step) {
                Sleep(60);
                SendMouse(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE,
                          host.Screen({grip.x + step * (target.x - grip.x) / 4,
                                       grip.y + step * (target.y - grip.y) / 4}));
            }
            Sleep(300);
            SendMouse(MOUSEEVENTF_LEFTUP);
        });
        Pump(900);
        hand.join();
        Pump(100);
    }

    PlannerHost host;
    CVaroPlannerManagerCtrl& planner = host.Planner();
};

TEST_F(PlannerControlTest, CopyPutsTheArchiveAndTheDescriptionsOnTheClipboard)
{
    AddAll(planner, {NewAppointment(Date(2026, 3, 11, 9), Date(2026, 3, 11, 10), "Restore tape"),
                     NewAppointment(Date(2026, 3, 11, 11), Date(2026, 3, 11, 12), ""),
                     NewAppointment(Date(2026, 3, 11, 13), Date(2026, 3, 11, 14), "Mix review")});
    for (const char* name : {"Restore tape", "", "Mix review"})
        planner.SelectAppointment(Find(planner, name), TRUE, FALSE);
    ASSERT_TRUE(planner.Copy());

    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE text = GetClipboardData(CF_TEXT);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(text)), "Restore tape\r\nMix review");
    GlobalUnlock(text);
    // Only what holds data is announced.
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_OWNERDISPLAY));
    EXPECT_TRUE(IsClipboardFormatAvailable(CVaroPlannerManagerCtrl::GetClipboardFormat()));
    CloseClipboard();

    // Pasted on Friday 14:00 in the day layout: 09:00 becomes 14:00.
    planner.SetDate(Date(2026, 3, 13), FALSE);
    host.TakeNotifications();
    ASSERT_TRUE(planner.Paste(Date(2026, 3, 13, 14)));
    EXPECT_NE(Find(planner, "Restore tape"), nullptr);
    EXPECT_TIME(Find(planner, "Restore tape")->GetStart(), Date(2026, 3, 13, 14));
    EXPECT_TIME(Find(planner, "Mix review")->GetStart(), Date(2026, 3, 13, 18));
    Pump(30);
    const auto notes = host.TakeNotifications();
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.front().message, VARO_PLANNER_BEGIN_CHANGE_OPERATION);
    EXPECT_EQ(notes.front().wParam, static_cast<WPARAM>(operationPaste));
    EXPECT_EQ(notes.back().message, VARO_PLANNER_END_CHANGE_OPERATION);
    EXPECT_EQ(notes.back().lParam, TRUE);
}

TEST_F(PlannerControlTest, TheParentsAnswersDecide)
{
    // A refused addition files nothing.
    host.Answer(VARO_PLANNER_ADD_APPOINTMENT, -1);
    CVaroAppointment* refused = NewAppointment(Date(2026, 3, 11, 9), Date(2026, 3, 11, 10), "refused");
    EXPECT_FALSE(planner.AddAppointment(refused));
    delete refused;
    EXPECT_TRUE(planner.GetStorage()->IsEmpty());
    host.Answer(VARO_PLANNER_ADD_APPOINTMENT, 0);

    // Emptying an empty storage tells nothing.
    EXPECT_TRUE(planner.RemoveAllAppointments());
    EXPECT_EQ(host.Count(VARO_PLANNER_REMOVE_ALL_APPOINTMENTS), 0);

    // A refused change operation keeps the clipboard and the storage as they are.
    AddAll(planner, {NewAppointment(Date(2026, 3, 11, 9), Date(2026, 3, 11, 10), "kept")});
    planner.SelectAppointment(Find(planner, "kept"), TRUE, FALSE);
    host.Answer(VARO_PLANNER_BEGIN_CHANGE_OPERATION, 1);
    EXPECT_FALSE(planner.Cut());
    EXPECT_NE(Find(planner, "kept"), nullptr);
    host.Answer(VARO_PLANNER_BEGIN_CHANGE_OPERATION, 0);
    EXPECT_TRUE(planner.Cut());
    EXPECT_EQ(Find(planner, "kept"), nullptr);
    EXPECT_TRUE(planner.Paste(Date(2026, 3, 11, 15)));
    EXPECT_TIME(Find(planner, "kept")->GetStart(), Date(2026, 3, 11, 15));
}

TEST_F(PlannerControlTest, RemovingAnOccurrenceCanRemoveItsSeriesOnce)
{
    AddAll(planner, {NewDailySeries(0, "daily", Date(2026, 3, 1), COleDateTimeSpan(0, 8, 0, 0),
                                    COleDateTimeSpan(0, 8, 30, 0))});
    planner.SetType(plannerWorkWeek, FALSE);
    const CVaroAppointmentArray& queried = planner.GetQueryedAppointments();
    ASSERT_EQ(queried.GetSize(), 5);
    for (INT_PTR i = 0; i < queried.GetSize(); ++i)
        planner.SelectAppointment(queried[i], TRUE, FALSE);
    host.TakeNotifications();
    host.Answer(VARO_PLANNER_REMOVE_APPOINTMENT, 1);
    planner.RemoveSelectedAppointments();
    EXPECT_EQ(host.Count(VARO_PLANNER_REMOVE_APPOINTMENT), 1);
    EXPECT_TRUE(planner.GetQueryedAppointments().IsEmpty());
    EXPECT_TRUE(planner.GetStorage()->IsEmpty());
}

TEST_F(PlannerControlTest, DraggingTheBottomEdgeResizesAndEscapePutsItBack)
{
    AddAll(planner, {NewAppointment(Date(2026, 3, 11, 10), Date(2026, 3, 11, 11), "resize")});
    planner.SelectAppointment(Find(planner, "resize"), TRUE, TRUE);
    Pump(30);
    const int h = planner.GetCurrentView()->GetRowHeight();
    const CRect rect = Rect("resize");
    const POINT edge = {rect.left + rect.Width() / 2, rect.bottom - 1};
    ASSERT_EQ(planner.HitTest(edge), hitAppointmentBottom);

    MouseDown(host.Screen(edge));
    MoveMouse(host.Screen({edge.x, edge.y + 2 * h}));
    MoveMouse(host.Screen({edge.x, edge.y + 2 * h + 1}));
    MouseUp();
    Pump(50);
    CVaroAppointment* resized = Find(planner, "resize");
    ASSERT_NE(resized, nullptr);
    EXPECT_TIME(resized->GetStart(), Date(2026, 3, 11, 10));
    EXPECT_TIME(resized->GetFinish(), Date(2026, 3, 11, 12));
    // The selection covers the interval less one second.
    EXPECT_TIME(planner.GetSelectionStart(), Date(2026, 3, 11, 10));
    EXPECT_TIME(planner.GetSelectionEnd(), Date(2026, 3, 11, 11, 59, 59));
    EXPECT_EQ(host.Count(VARO_PLANNER_UPDATE_APPOINTMENT), 1);

    // Escape during a resize restores the times.
    planner.SelectAppointment(resized, TRUE, TRUE);
    Pump(30);
    const CRect now = Rect("resize");
    const POINT bottom = {now.left + now.Width() / 2, now.bottom - 1};
    MouseDown(host.Screen(bottom));
    MoveMouse(host.Screen({bottom.x, bottom.y + 2 * h}));
    MoveMouse(host.Screen({bottom.x, bottom.y + 2 * h + 1}));
    PressChord({VK_ESCAPE});
    MouseUp();
    Pump(50);
    EXPECT_TIME(Find(planner, "resize")->GetFinish(), Date(2026, 3, 11, 12));
}

TEST_F(PlannerControlTest, ResizingAnOccurrenceRecordsAChangedOccurrence)
{
    AddAll(planner, {NewDailySeries(0, "daily", Date(2026, 3, 1), COleDateTimeSpan(0, 10, 0, 0),
                                    COleDateTimeSpan(0, 11, 0, 0))});
    CVaroAppointment* occurrence = Find(planner, "daily");
    ASSERT_NE(occurrence, nullptr);
    planner.SelectAppointment(occurrence, TRUE, TRUE);
    Pump(30);
    const int h = planner.GetCurrentView()->GetRowHeight();
    const CRect rect = Rect("daily");
    const POINT edge = {rect.left + rect.Width() / 2, rect.bottom - 1};
    MouseDown(host.Screen(edge));
    MoveMouse(host.Screen({edge.x, edge.y + h}));
    MoveMouse(host.Screen({edge.x, edge.y + h + 1}));
    MouseUp();
    Pump(50);
    // The series keeps its other days; this one ends later.
    CVaroAppointment* changed = Find(planner, "daily");
    ASSERT_NE(changed, nullptr);
    EXPECT_TRUE(changed->IsException());
    EXPECT_TIME(changed->GetFinish(), Date(2026, 3, 11, 11, 30)) << changed->GetFinishTimeText();
    EXPECT_TIME(planner.GetSelectionEnd(), Date(2026, 3, 11, 11, 29, 59));
    planner.SetDate(Date(2026, 3, 12), FALSE);
    EXPECT_TIME(Find(planner, "daily")->GetFinish(), Date(2026, 3, 12, 11));
}

TEST_F(PlannerControlTest, AClickOnAnAppointmentSelectsItAlone)
{
    AddAll(planner, {NewAppointment(Date(2026, 3, 11, 10), Date(2026, 3, 11, 11), "click")});
    const CRect rect = Rect("click");
    MouseDown(host.Screen({rect.left + 30, rect.top + rect.Height() / 2}));
    MouseUp();
    Pump(30);
    EXPECT_TRUE(Find(planner, "click")->IsSelected());
    EXPECT_EQ(planner.GetSelectedAppointmentCount(), 1);
}

TEST_F(PlannerControlTest, DraggingOverEmptyRowsExtendsTheSelection)
{
    const CRect& column = planner.GetCurrentView()->GetDayRects().at(0);
    const int h = planner.GetCurrentView()->GetRowHeight();
    // The rows of 09:00 and 11:00 (half-hour rows from 00:00 at the column's top, scrolled).
    const int scrolled = planner.GetCurrentView()->GetScrollPosition() * h;
    const POINT nine = {column.left + 40, column.top + 18 * h + h / 2 - scrolled};
    const POINT eleven = {nine.x, nine.y + 4 * h};
    ASSERT_EQ(planner.HitTest(nine), hitClientArea);
    MouseDown(host.Screen(nine));
    MoveMouse(host.Screen({nine.x, nine.y + 2 * h}));
    MoveMouse(host.Screen(eleven));
    MouseUp();
    Pump(30);
    EXPECT_TIME(planner.GetSelectionStart(), Date(2026, 3, 11, 9));
    EXPECT_TIME(planner.GetSelectionEnd(), Date(2026, 3, 11, 11, 29, 59));
}

TEST_F(PlannerControlTest, DraggingAnAppointmentWithTheMouseMovesIt)
{
    AddAll(planner, {NewAppointment(Date(2026, 3, 11, 10), Date(2026, 3, 11, 11), "move")});
    const int h = planner.GetCurrentView()->GetRowHeight();
    const CRect rect = Rect("move");
    const POINT grip = {rect.left + rect.Width() / 2, rect.top + rect.Height() / 2};
    ASSERT_GE(planner.HitTest(grip), hitAppointment);
    ASSERT_FALSE(planner.GetCurrentView()->IsResizeHit(planner.HitTest(grip)));

    DragDown(grip, 2 * h);

    CVaroAppointment* moved = Find(planner, "move");
    ASSERT_NE(moved, nullptr);
    EXPECT_TIME(moved->GetStart(), Date(2026, 3, 11, 11));
    EXPECT_TIME(moved->GetFinish(), Date(2026, 3, 11, 12));
    EXPECT_EQ(planner.GetQueryedAppointments().GetSize(), 1);
    EXPECT_EQ(host.Count(VARO_PLANNER_DROP_APPOINTMENTS), 1);
    EXPECT_EQ(host.Count(VARO_PLANNER_DRAG_APPOINTMENTS), 1);
}

TEST_F(PlannerControlTest, AMoveTheParentRefusesKeepsTheOccurrenceWhereItWas)
{
    AddAll(planner, {NewDailySeries(0, "daily", Date(2026, 3, 1), COleDateTimeSpan(0, 10, 0, 0),
                                    COleDateTimeSpan(0, 11, 0, 0))});
    const int h = planner.GetCurrentView()->GetRowHeight();
    const CRect rect = Rect("daily");
    host.TakeNotifications();
    host.Answer(VARO_PLANNER_BEFORE_UPDATE_APPOINTMENT, 1);
    DragDown({rect.left + rect.Width() / 2, rect.top + rect.Height() / 2}, 2 * h);

    // Asked and refused: the day keeps its occurrence at its own time, unchanged.
    EXPECT_EQ(host.Count(VARO_PLANNER_BEFORE_UPDATE_APPOINTMENT), 1);
    EXPECT_EQ(host.Count(VARO_PLANNER_UPDATE_APPOINTMENT), 0);
    CVaroAppointment* kept = Find(planner, "daily");
    ASSERT_NE(kept, nullptr);
    EXPECT_TIME(kept->GetStart(), Date(2026, 3, 11, 10));
    EXPECT_FALSE(kept->IsException());
    EXPECT_EQ(planner.GetQueryedAppointments().GetSize(), 1);
}

// The descriptions of the selected appointments, in the order of selection.
std::vector<std::string> SelectedNames(CVaroPlannerManagerCtrl& planner)
{
    std::vector<std::string> names;
    const auto& selected = planner.GetSelectedAppointments();
    for (POSITION position = selected.GetHeadPosition(); position;)
        names.push_back(static_cast<LPCSTR>(selected.GetNext(position)->GetDescription()));
    return names;
}

TEST_F(PlannerControlTest, TabStepsThroughTheAppointmentsInTimeOrder)
{
    AddAll(planner, {NewAppointment(Date(2026, 3, 11, 13), Date(2026, 3, 11, 14), "third"),
                     NewAppointment(Date(2026, 3, 11, 9), Date(2026, 3, 11, 10), "first"),
                     NewAppointment(Date(2026, 3, 11, 11), Date(2026, 3, 11, 12), "second")});
    using Names = std::vector<std::string>;
    // From none selected to the first, on to the last, then to none.
    for (const Names& expected : {Names{"first"}, Names{"second"}, Names{"third"}, Names{}}) {
        PressChord({VK_TAB});
        Pump(30);
        EXPECT_EQ(SelectedNames(planner), expected);
    }
    // Of several selected, the one selected last stays alone.
    planner.SelectAppointment(Find(planner, "third"), TRUE, FALSE);
    planner.SelectAppointment(Find(planner, "first"), TRUE, FALSE);
    PressChord({VK_TAB});
    Pump(30);
    EXPECT_EQ(SelectedNames(planner), Names{"first"});
}

TEST_F(PlannerControlTest, OnlyAnAppointmentWhoseTextIsCutGetsATooltipShowingAllOfIt)
{
    planner.SetType(plannerMonth, FALSE);
    const std::string longText = "Restore the whole box of reel-to-reel tapes from the attic, side by side";
    AddAll(planner, {NewAppointment(Date(2026, 3, 11, 9), Date(2026, 3, 11, 10), longText.c_str()),
                     NewAppointment(Date(2026, 3, 12, 9), Date(2026, 3, 12, 10), "Mix")});
    planner.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump(50);
    CToolTipCtrl* tooltip = planner.GetToolTip();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->SendMessage(TTM_GETTOOLCOUNT), 1);

    const CRect cut = Find(planner, longText.c_str())->GetDrawRect();
    MoveMouse(host.Screen(Centre(cut)));
    Pump(30);
    MoveMouse(host.Screen({Centre(cut).x + 1, Centre(cut).y}));
    Pump(1500);
    EXPECT_TRUE(tooltip->IsWindowVisible());
    char shown[256] = {};
    ::GetWindowTextA(tooltip->GetSafeHwnd(), shown, sizeof shown);
    EXPECT_STREQ(shown, Find(planner, longText.c_str())->GetToolTipText());
    MoveMouse({5, 5});
    Pump(50);
}

TEST_F(PlannerControlTest, ATimedAppointmentDroppedOnTheAllDayAreaBecomesAllDay)
{
    AddAll(planner, {NewAppointment(Date(2026, 3, 11, 10), Date(2026, 3, 11, 11), "tape")});
    auto& day = static_cast<CVaroPlannerViewDay&>(*planner.GetCurrentView());
    ASSERT_GT(day.GetAllDayHeight(), 0);
    const CRect rect = Rect("tape");
    const CRect column = day.GetDayRects().at(0);
    const POINT allDay = {column.left + column.Width() / 2, day.GetHeaderHeight() + day.GetAllDayHeight() / 2};
    ASSERT_EQ(day.HitTestArea(allDay), hitAllDayArea);

    DragTo(Centre(rect), allDay);

    CVaroAppointment* dropped = Find(planner, "tape");
    ASSERT_NE(dropped, nullptr);
    EXPECT_TRUE(dropped->IsAllDay());
    EXPECT_TIME(planner::DayOf(dropped->GetStart()), someWednesday);
    EXPECT_EQ(planner.GetQueryedAppointments().GetSize(), 1);
}

} // namespace
