// The label and region lists: what they show of the active recording, and
// renaming, deleting and jumping through real input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnchorBar.h"
#include "MarkerLists.h"
#include "PaneHost.h"
#include "RecordingWindowResource.h"
#include "TestSupport.h"
#include "TimeString.h"
#include "ViewFixture.h"
#include "WindowInput.h"
#include "classlib/com/ComBSTR.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// A window that is not a recording window, as a spectrogram window is.
class COtherView : public CView
{
public:
    void OnDraw(CDC*) override {}
};

// A recording of 20000 frames with two labels, and a sampler loop before
// two regions (so that the loop list and the region list number the
// regions differently).
CAudioDoc* NewMarkedDocument()
{
    CAudioDoc* pDoc = NewRampDocument(20000, 8000, 1);
    CComQIPtr<ILabelList> labels(pDoc->m_pAudio);
    labels->Add(1000, CComBSTR("intro"));
    labels->Add(4000, CComBSTR("verse"));
    CComQIPtr<ILoopList> loops(pDoc->m_pAudio);
    loops->AddCounted(100, 600, 0);
    loops->Add(2000, 5000, CComBSTR("first"));
    loops->Add(8000, 9000, CComBSTR("second"));
    return pDoc;
}

std::vector<std::string> LabelNames(CAudioDoc* pDoc)
{
    std::vector<std::string> names;
    for (const auto& label : marker_lists::Labels(pDoc->m_pAudio))
        names.push_back(label.name);
    return names;
}

// "name start end" of each loop list entry.
std::vector<std::string> Loops(CAudioDoc* pDoc)
{
    std::vector<std::string> entries;
    for (const auto& loop : marker_lists::Loops(pDoc->m_pAudio))
        entries.push_back(loop.name + " " + std::to_string(loop.start) + " " + std::to_string(loop.end));
    return entries;
}

void TypeKeys(std::initializer_list<WORD> keys)
{
    for (WORD key : keys)
        testing_support::PressChord({key});
}

class AnchorBarTest : public testing::Test
{
protected:
    AnchorBarTest()
    {
        TheShellApp();
        EXPECT_TRUE(m_host.Add(m_regions, "Region List", {100, 140}, 59428));
        EXPECT_TRUE(m_host.Add(m_labels, "Label List", {500, 140}, 59429));
        TheShellApp().AddLinkedPane(&m_regions);
        TheShellApp().AddLinkedPane(&m_labels);
    }
    ~AnchorBarTest() override
    {
        TheShellApp().SetActiveView(nullptr);
        TheShellApp().RemoveLinkedPane(&m_regions);
        TheShellApp().RemoveLinkedPane(&m_labels);
    }

    static Rows RowsOf(CAnchorBar& pane)
    {
        CVaroListCtrl& list = pane.GetList();
        const int nColumns = pane.IsLabelMode() ? 2 : 4;
        Rows rows;
        for (int nRow = 0; nRow < list.GetItemCount(); ++nRow) {
            rows.emplace_back();
            for (int nColumn = 0; nColumn < nColumns; ++nColumn)
                rows.back().emplace_back(list.GetItemText(nRow, nColumn));
        }
        return rows;
    }

    static std::string Time(CAudioDoc* pDoc, int64_t nPosition)
    {
        CTimeString time;
        pDoc->InitTimeString(time);
        time.Format(nPosition);
        return std::string(time);
    }

    // Clicks the row's name as a user does.
    static void ClickRow(CAnchorBar& pane, int nRow)
    {
        CVaroListCtrl& list = pane.GetList();
        RECT rect = {};
        ASSERT_TRUE(list.GetItemRect(nRow, &rect, LVIR_LABEL));
        const POINT point = ScreenPoint(list.m_hWnd, {rect.left + 10, (rect.top + rect.bottom) / 2});
        testing_support::MouseDown(point);
        testing_support::MouseUp();
        // A second click on the same row later must not count as a double click.
        testing_support::Pump(GetDoubleClickTime() + 50);
    }

    // Both clicks go at once: pumped one by one, a loaded machine can let
    // the double-click time pass between them.
    static void DoubleClickRow(CAnchorBar& pane, int nRow)
    {
        CVaroListCtrl& list = pane.GetList();
        RECT rect = {};
        ASSERT_TRUE(list.GetItemRect(nRow, &rect, LVIR_LABEL));
        testing_support::DoubleClick(ScreenPoint(list.m_hWnd, {rect.left + 10, (rect.top + rect.bottom) / 2}));
    }

    testing_support::ComApartment m_apartment;
    CAnchorBar m_regions{FALSE};
    CAnchorBar m_labels;
    PaneHost m_host;
};

TEST_F(AnchorBarTest, ListsTheActiveRecordingsEntriesAndFollowsActivation)
{
    ViewWindow first(NewMarkedDocument());
    CAudioDoc* pDoc = first.Doc();
    EXPECT_EQ(RowsOf(m_labels), (Rows{{"intro", Time(pDoc, 1000)}, {"verse", Time(pDoc, 4000)}}));
    EXPECT_EQ(RowsOf(m_regions), (Rows{{"Sampler Loop", Time(pDoc, 500), Time(pDoc, 100), Time(pDoc, 600)},
                                       {"first", Time(pDoc, 3000), Time(pDoc, 2000), Time(pDoc, 5000)},
                                       {"second", Time(pDoc, 1000), Time(pDoc, 8000), Time(pDoc, 9000)}}));
    EXPECT_EQ(m_labels.GetList().GetHeaderCtrl().GetItemCount(), 2);
    EXPECT_EQ(m_regions.GetList().GetHeaderCtrl().GetItemCount(), 4);

    {
        ViewWindow second(NewRampDocument(100, 8000, 1));
        CComQIPtr<ILabelList>(second.Doc()->m_pAudio)->Add(10, CComBSTR("coda"));
        second.Doc()->UpdateAllViews(nullptr, HINT_PROPERTIES);
        EXPECT_EQ(RowsOf(m_labels), (Rows{{"coda", Time(second.Doc(), 10)}}));
        EXPECT_TRUE(RowsOf(m_regions).empty());
    }

    TheShellApp().SetActiveView(first.View());
    EXPECT_EQ(RowsOf(m_labels).size(), 2u);
    COtherView spectrogram;
    TheShellApp().SetActiveView(&spectrogram);
    EXPECT_TRUE(RowsOf(m_labels).empty());
    EXPECT_TRUE(RowsOf(m_regions).empty());
    EXPECT_EQ(m_labels.GetLinkedView(), nullptr);
}

TEST_F(AnchorBarTest, PositionsFollowTheChosenTimeFormat)
{
    ViewWindow window(NewMarkedDocument());
    const std::string clock = RowsOf(m_labels)[0][1];
    window.Command(ID_TIME_FORMAT_SAMPLES);
    const Rows labels = RowsOf(m_labels);
    const Rows regions = RowsOf(m_regions);
    const std::string samples = Time(window.Doc(), 1000);
    const std::string regionStart = Time(window.Doc(), 2000);
    // Back to the clock, as the other tests expect it.
    window.Command(ID_TIME_FORMAT_CLOCK);

    EXPECT_NE(samples, clock);
    EXPECT_EQ(labels[0][1], samples);
    EXPECT_EQ(regions[1][2], regionStart);
    EXPECT_EQ(RowsOf(m_labels)[0][1], clock);
}

TEST_F(AnchorBarTest, RenamingInPlaceIsOneUndoStep)
{
    struct Case
    {
        const char* what;
        std::vector<WORD> keys;    // after F2, which selects the whole name
        std::vector<std::string> names;
        std::vector<std::string> undo;
    } cases[] = {
        {"typed and confirmed", {'B', 'R', 'I', 'D', 'G', 'E', VK_RETURN}, {"intro", "bridge"}, {"Rename label"}},
        {"emptied", {VK_DELETE, VK_RETURN}, {"intro", ""}, {"Rename label"}},
        {"cancelled", {'X', VK_ESCAPE}, {"intro", "verse"}, {}},
    };
    for (const Case& c : cases) {
        ViewWindow window(NewMarkedDocument());
        window.Select(300, 700);
        ClickRow(m_labels, 1);
        TypeKeys({VK_F2});
        ASSERT_NE(m_labels.GetList().GetEditControl(), nullptr) << c.what;
        for (WORD key : c.keys)
            TypeKeys({key});
        testing_support::Pump(60);
        EXPECT_EQ(LabelNames(window.Doc()), c.names) << c.what;
        EXPECT_EQ(UndoNames(window.Doc()), c.undo) << c.what;
        EXPECT_EQ(window.Selection(), (std::pair<int64_t, int64_t>(300, 700)))
            << c.what << ": keys of the name stay out of the recording window";
        if (!c.undo.empty()) {
            ASSERT_TRUE(window.Doc()->UndoRedo(-1));
            EXPECT_EQ(LabelNames(window.Doc()), (std::vector<std::string>{"intro", "verse"})) << c.what;
        }
    }
}

TEST_F(AnchorBarTest, RenamingARegionRenamesTheRowChosenEvenAfterASamplerLoop)
{
    ViewWindow window(NewMarkedDocument());
    ClickRow(m_regions, 2);
    TypeKeys({VK_F2, 'E', 'N', 'D', VK_RETURN});
    testing_support::Pump(60);
    EXPECT_EQ(Loops(window.Doc()), (std::vector<std::string>{" 100 600", "first 2000 5000", "end 8000 9000"}));
    EXPECT_EQ(UndoNames(window.Doc()), std::vector<std::string>{"Rename region"});
    EXPECT_EQ(RowsOf(m_regions)[2][0], "end");

    // A sampler loop has no name to edit.
    ClickRow(m_regions, 0);
    TypeKeys({VK_F2});
    EXPECT_EQ(m_regions.GetList().GetEditControl(), nullptr);
}

TEST_F(AnchorBarTest, DeleteRemovesTheSelectedRowsInOneUndoStep)
{
    ViewWindow window(NewRampDocument(20000, 8000, 1));
    CComQIPtr<ILabelList> labels(window.Doc()->m_pAudio);
    for (int i = 0; i < 5; ++i)
        labels->Add(1000 * (i + 1), CComBSTR(std::string(1, static_cast<char>('a' + i)).c_str()));
    // The display tells the document, which refills the lists.
    window.Display()->RefreshMarkers();

    // Wine's list ignores Ctrl on clicks made with SendInput: the second row
    // joins the selection through the list itself.
    ClickRow(m_labels, 1);
    m_labels.GetList().SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_EQ(m_labels.GetList().GetSelectedCount(), 2u);
    TypeKeys({VK_DELETE});
    EXPECT_EQ(LabelNames(window.Doc()), (std::vector<std::string>{"a", "c", "e"}));
    EXPECT_EQ(UndoNames(window.Doc()), std::vector<std::string>{"Delete label"});
    EXPECT_EQ(RowsOf(m_labels).size(), 3u) << "the list shows what is left";

    // Nothing selected: no step.
    m_labels.GetList().SetItemState(-1, 0, LVIS_SELECTED);
    TypeKeys({VK_DELETE});
    EXPECT_EQ(UndoNames(window.Doc()).size(), 1u);
    EXPECT_EQ(LabelNames(window.Doc()).size(), 3u);

    ASSERT_TRUE(window.Doc()->UndoRedo(-1));
    EXPECT_EQ(LabelNames(window.Doc()), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST_F(AnchorBarTest, DeletingARegionRowLeavesTheSamplerLoopBeforeIt)
{
    ViewWindow window(NewMarkedDocument());
    ClickRow(m_regions, 1);
    TypeKeys({VK_DELETE});
    EXPECT_EQ(Loops(window.Doc()), (std::vector<std::string>{" 100 600", "second 8000 9000"}));
    EXPECT_EQ(UndoNames(window.Doc()), std::vector<std::string>{"Delete region"});
}

TEST_F(AnchorBarTest, DoubleClickSelectsTheEntryAndPutsTheCursorAtItsStart)
{
    ViewWindow window(NewMarkedDocument());
    const auto jumpsTo = [&](std::pair<int64_t, int64_t> selection) {
        testing_support::PumpUntil([&] { return window.Selection() == selection; }, 30000);
        EXPECT_EQ(window.Selection(), selection);
        EXPECT_EQ(window.Cursor(), selection.first);
    };
    DoubleClickRow(m_labels, 1);
    jumpsTo({4000, 4000});
    DoubleClickRow(m_regions, 1);
    jumpsTo({2000, 5000});
}

TEST_F(AnchorBarTest, KeysInTheListAlsoReachTheRecordingWindow)
{
    ViewWindow window(NewMarkedDocument());
    window.SetCursor(5000);
    ClickRow(m_labels, 0);

    TypeKeys({VK_SPACE});
    VARIANT_BOOL bPlaying = VARIANT_TRUE;
    ASSERT_EQ(window.Display()->get_IsPlaying(&bPlaying), S_OK);
    EXPECT_EQ(bPlaying, VARIANT_FALSE) << "the space bar stays in the list";

    TypeKeys({VK_END});
    EXPECT_EQ(window.Cursor(), 20000);
    EXPECT_EQ(m_labels.GetList().GetSelectionMark(), 1) << "the list moves too";
}

TEST_F(AnchorBarTest, AClosedRecordingWindowIsLetGoOf)
{
    CView* pClosed = nullptr;
    {
        ViewWindow window(NewMarkedDocument());
        pClosed = window.View();
        ASSERT_EQ(m_labels.GetLinkedView(), pClosed);
    }
    EXPECT_NE(m_labels.GetLinkedView(), pClosed);
    EXPECT_TRUE(RowsOf(m_labels).empty());
}

} // namespace
