#include "DocumentFixture.h"

#include "CoreResource.h"
#include "classlib/windows/CmdUI.h"

namespace document_test {
namespace {

// What the document did with a scripted task.
struct TaskLog
{
    bool started = false;
    bool aborted = false;
    bool finished = false;
    bool destroyed = false;
};

// A task whose worker is the test: Start writes the given output into the
// storage at once, and the task runs until the test stops it.
class CScriptedTask : public IAudioTask
{
public:
    CScriptedTask(TaskLog& log, IAudioStorage* storage) : m_log(log), m_storage(storage) {}
    ~CScriptedTask() override { m_log.destroyed = true; }

    bool Start() override
    {
        m_log.started = true;
        if (!m_output.empty())
            WritePart(m_storage, m_output, m_rate, m_channels);
        m_running = m_startResult;
        return m_startResult;
    }
    void Abort() override { m_log.aborted = true; }
    bool IsRunning() override { return m_running; }
    float GetProgress() override { return 0.5f; }
    CString GetName() override { return "Scripted"; }
    bool GetResultSection(CSection& section) override
    {
        section = m_result;
        return m_hasResult;
    }
    void Finish() override { m_log.finished = true; }

    void Stop() { m_running = false; }
    void ReplaceWith(const CSection& range, const Samples& output, long rate, short channels)
    {
        m_result = range;
        m_hasResult = true;
        m_output = output;
        m_rate = rate;
        m_channels = channels;
    }

    bool m_startResult = true;

private:
    TaskLog& m_log;
    IAudioStorage* m_storage;
    bool m_running = false;
    bool m_hasResult = false;
    CSection m_result;
    Samples m_output;
    long m_rate = 0;
    short m_channels = 0;
};

// Records what the document's update handlers decide.
class CRecordingCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override { enabled = bOn != FALSE; }
    bool enabled = false;
};

class AudioDocTasksTest : public DocumentTest
{
protected:
    CScriptedTask* NewTask(TaskLog& log) { return new CScriptedTask(log, doc->m_pStorage); }

    void AddMarkers()
    {
        CComQIPtr<ILabelList> labels(Audio());
        CComQIPtr<IMarkerList> regions(Audio());
        ASSERT_TRUE(labels && regions);
        labels->RemoveAll();
        regions->RemoveAll();
        labels->Add(500, CComBSTR("before"));
        labels->Add(1500, CComBSTR("inside"));
        labels->Add(2500, CComBSTR("after"));
        regions->Add(0, 500, CComBSTR("intro"));
        regions->Add(1500, 3000, CComBSTR("middle"));
    }

    bool SaveEnabled(UINT id)
    {
        CRecordingCmdUI cmdUI;
        cmdUI.m_nID = id;
        EXPECT_TRUE(doc->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &cmdUI, nullptr));
        return cmdUI.enabled;
    }

    void PressEscape() { doc->OnCmdMsg(ID_TASK_ABORT, CN_COMMAND, nullptr, nullptr); }
};

TEST_F(AudioDocTasksTest, FinishedTaskReplacesItsRangeInOneUndoStepNamedAfterIt)
{
    Load(Ramp(4000, 2), 44100, 2);
    AddMarkers();
    const Samples original = ReadAll(Audio());
    TaskLog log;
    CScriptedTask* task = NewTask(log);
    task->ReplaceWith(CSection(1000, 2000), Samples(2000 * 2, 0.5f), 44100, 2);

    ASSERT_TRUE(doc->StartTask(task));
    EXPECT_EQ(doc->m_pRunningTask.get(), task);
    EXPECT_EQ(doc->m_labelSnapshot.size(), 3u);
    EXPECT_EQ(doc->m_regionSnapshot.size(), 2u);
    task->Stop();
    doc->OnTaskFinished();

    EXPECT_TRUE(log.finished);
    EXPECT_TRUE(log.destroyed);
    EXPECT_EQ(doc->m_pRunningTask, nullptr);
    EXPECT_TRUE(doc->m_labelSnapshot.empty());
    EXPECT_TRUE(doc->m_regionSnapshot.empty());
    const Samples replaced = ReadAll(Audio());
    ASSERT_EQ(replaced.size(), 5000u * 2);
    EXPECT_EQ(Samples(replaced.begin() + 1000 * 2, replaced.begin() + 3000 * 2), Samples(2000 * 2, 0.5f));
    CStringList names;
    doc->GetUndoNames(names);
    EXPECT_EQ(Names(names), (std::vector<std::string>{"Scripted"}));

    ASSERT_TRUE(doc->UndoRedo(-1));
    EXPECT_EQ(ReadAll(Audio()), original);
    EXPECT_EQ(Labels(Audio()), (std::vector<Label>{
                                     {500, "before"}, {1500, "inside"}, {2500, "after"}}));
    EXPECT_EQ(Regions(Audio()), (std::vector<Region>{{0, 500, "intro"}, {1500, 3000, "middle"}}));
}

// Twice as long: inside positions scale from the range's start, later ones
// move with the end, earlier ones stay.
TEST_F(AudioDocTasksTest, LabelsAndRegionsFollowALongerResult)
{
    Load(Ramp(4000, 1), 8000, 1);
    AddMarkers();
    TaskLog log;
    CScriptedTask* task = NewTask(log);
    task->ReplaceWith(CSection(1000, 2000), Samples(2000, 0.5f), 8000, 1);
    ASSERT_TRUE(doc->StartTask(task));
    task->Stop();
    doc->OnTaskFinished();

    auto labels = Labels(Audio());
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<Label>{
                          {500, "before"}, {2000, "inside"}, {3500, "after"}}));
    EXPECT_EQ(Regions(Audio()), (std::vector<Region>{{0, 500, "intro"}, {2000, 4000, "middle"}}));
}

// The replacement as the document makes it, with the output length given:
// snapshot, delete the range, insert the new frames, put the markers back.
TEST_F(AudioDocTasksTest, RemapMarkersAfterReplacementsOfAnyLength)
{
    struct Case
    {
        CSection range;
        int64_t newLength;
        std::vector<Label> labels;
        std::vector<Region> regions;
    } cases[] = {
        // As long as the range: nothing moves.
        {{1000, 2000}, 1000, {{100, "a"}, {1000, "s"}, {1500, "in"}, {2000, "e"}},
         {{990, 2010, "around"}, {1200, 1800, "inside"}, {0, 1000, "up to s"}, {2000, 2500, "from e"},
          {1500, 1600, "at 1500"}}},
        // Empty: labels inside go to s, regions inside collapse and go,
        // one spanning the range keeps its outer parts.
        {{1000, 2000}, 0, {{100, "a"}, {1000, "s"}, {1000, "in"}, {1000, "e"}},
         {{990, 1010, "around"}, {0, 1000, "up to s"}, {1000, 1500, "from e"}}},
        // Inserted without a range: what starts there keeps its start.
        {{1500, 1500}, 500, {{100, "a"}, {1000, "s"}, {2000, "in"}, {2500, "e"}},
         {{990, 2510, "around"}, {1200, 2300, "inside"}, {0, 1000, "up to s"}, {2500, 3000, "from e"},
          {1500, 2100, "at 1500"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.range.m_nStart << "-" << c.range.m_nEnd << " to " << c.newLength);
        Load(Ramp(3000, 1), 8000, 1);
        CComQIPtr<ILabelList> labels(Audio());
        CComQIPtr<IMarkerList> regions(Audio());
        labels->RemoveAll();
        regions->RemoveAll();
        labels->Add(100, CComBSTR("a"));
        labels->Add(1000, CComBSTR("s"));
        labels->Add(1500, CComBSTR("in"));
        labels->Add(2000, CComBSTR("e"));
        regions->Add(990, 2010, CComBSTR("around"));
        regions->Add(1200, 1800, CComBSTR("inside"));
        regions->Add(0, 1000, CComBSTR("up to s"));
        regions->Add(2000, 2500, CComBSTR("from e"));
        regions->Add(1500, 1600, CComBSTR("at 1500"));

        doc->SnapshotMarkers(Audio());
        ASSERT_EQ(Audio()->Delete(c.range.m_nStart, c.range.m_nEnd), S_OK);
        if (c.newLength > 0) {
            CComPtr<IUnknown> output = MakeAudio(Samples(c.newLength, 0.0f), 8000, 1);
            ASSERT_EQ(Audio()->Insert(c.range.m_nStart, output, 0, c.newLength), S_OK);
        }
        doc->RemapMarkers(Audio(), c.range, c.newLength);

        auto result = Labels(Audio());
        std::sort(result.begin(), result.end());
        auto expected = c.labels;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(result, expected);
        EXPECT_EQ(Regions(Audio()), c.regions);
        EXPECT_TRUE(doc->m_labelSnapshot.empty());
        EXPECT_TRUE(doc->m_regionSnapshot.empty());
    }
}

TEST_F(AudioDocTasksTest, BusyDocumentRefusesTasksUndoSavingAndClosing)
{
    Load(Ramp(100, 1), 8000, 1);
    Change(Audio(), "Edit", [&] { Audio()->Delete(0, 10); });
    TaskLog firstLog, secondLog;
    CScriptedTask* first = NewTask(firstLog);
    CScriptedTask* second = NewTask(secondLog);
    ASSERT_TRUE(doc->StartTask(first));

    EXPECT_FALSE(doc->StartTask(second));
    EXPECT_FALSE(secondLog.started);
    EXPECT_FALSE(secondLog.destroyed);   // still the caller's
    delete second;
    EXPECT_FALSE(doc->UndoRedo(-1));
    EXPECT_FALSE(doc->EditInOneStep("Delete", [](IAudioObject* audio) { return audio->Delete(0, 90); }));
    EXPECT_EQ(ReadAll(Audio()).size(), 90u);
    EXPECT_FALSE(SaveEnabled(ID_FILE_SAVE));
    EXPECT_FALSE(SaveEnabled(ID_FILE_SAVE_AS));
    // Nor are the regions split anew (no dialog asks).
    EXPECT_FALSE(SaveEnabled(ID_AUTO_TRACK_SPLITTING));
    doc->AutoSplitTracks(TRUE);
    EXPECT_FALSE(doc->CanCloseFrame(nullptr));
    // Exiting asks every document this: no saving under the worker.
    EXPECT_FALSE(doc->SaveModified());
    EXPECT_TRUE(TheTestApp().m_messages.empty());   // refused silently

    // A tick that comes while the worker still runs changes nothing.
    doc->OnTaskFinished();
    EXPECT_FALSE(firstLog.destroyed);

    first->Stop();
    doc->OnTaskFinished();
    EXPECT_TRUE(SaveEnabled(ID_FILE_SAVE));
    EXPECT_TRUE(SaveEnabled(ID_FILE_SAVE_AS));
    EXPECT_TRUE(SaveEnabled(ID_AUTO_TRACK_SPLITTING));
    // Now closing asks to save the modified recording.
    doc->CanCloseFrame(nullptr);
    EXPECT_EQ(TheTestApp().m_messages.size(), 1u);
}

// The recording became shorter under the task (by a change of the engine's
// own): its result cannot go back where it belongs and is reported, and the
// recording keeps what it holds.
TEST_F(AudioDocTasksTest, ResultWhoseRangeIsGoneIsReportedAndChangesNothing)
{
    Load(Ramp(3000, 1), 8000, 1);
    TaskLog log;
    CScriptedTask* task = NewTask(log);
    task->ReplaceWith(CSection(1000, 3000), Samples(2000, 0.5f), 8000, 1);
    ASSERT_TRUE(doc->StartTask(task));
    Change(Audio(), "Shorter", [&] { Audio()->Delete(0, 1500); });
    const Samples shortened = ReadAll(Audio());
    task->Stop();
    doc->OnTaskFinished();

    EXPECT_EQ(ReadAll(Audio()), shortened);
    CStringList names;
    doc->GetUndoNames(names);
    EXPECT_EQ(Names(names), (std::vector<std::string>{"Shorter"}));
    ASSERT_EQ(TheTestApp().m_messages.size(), 1u);
    EXPECT_NE(TheTestApp().m_messages.front().find("Scripted"), std::string::npos);
}

TEST_F(AudioDocTasksTest, SaveNeedsChangesWhenIdle)
{
    EXPECT_FALSE(SaveEnabled(ID_FILE_SAVE));
    EXPECT_TRUE(SaveEnabled(ID_FILE_SAVE_AS));
}

TEST_F(AudioDocTasksTest, EscapeWithoutATaskDoesNothing)
{
    PressEscape();
    EXPECT_EQ(doc->m_pRunningTask, nullptr);
    EXPECT_TRUE(TheTestApp().m_messages.empty());
}

// An aborted task and one that did not start leave the recording, its
// history and the next task's result untouched.
TEST_F(AudioDocTasksTest, AbortedOrFailedTaskChangesNothing)
{
    for (bool failsToStart : {false, true}) {
        SCOPED_TRACE(failsToStart ? "failed to start" : "aborted");
        Load(Ramp(3000, 1), 8000, 1);
        AddMarkers();
        const Samples original = ReadAll(Audio());
        TaskLog log;
        CScriptedTask* task = NewTask(log);
        task->ReplaceWith(CSection(1000, 2000), Samples(500, 0.5f), 8000, 1);
        task->m_startResult = !failsToStart;

        EXPECT_EQ(doc->StartTask(task), !failsToStart);
        EXPECT_EQ(doc->m_pRunningTask.get(), task);
        if (!failsToStart) {
            PressEscape();
            EXPECT_TRUE(log.aborted);
            task->Stop();
        }
        doc->OnTaskFinished();

        EXPECT_TRUE(log.destroyed);
        EXPECT_TRUE(log.finished);   // a task may have state to put back
        EXPECT_EQ(doc->m_pRunningTask, nullptr);
        EXPECT_EQ(ReadAll(Audio()), original);
        EXPECT_EQ(Labels(Audio()).size(), 3u);
        EXPECT_EQ(Regions(Audio()).size(), 2u);
        CStringList names;
        doc->GetUndoNames(names);
        EXPECT_TRUE(names.IsEmpty());

        // The output the stopped task wrote is gone: a task that writes
        // nothing replaces nothing.
        TaskLog nextLog;
        CScriptedTask* next = NewTask(nextLog);
        next->ReplaceWith(CSection(0, 100), Samples(), 8000, 1);
        ASSERT_TRUE(doc->StartTask(next));
        next->Stop();
        doc->OnTaskFinished();
        EXPECT_TRUE(nextLog.finished);
        EXPECT_EQ(ReadAll(Audio()), original);
    }
}

} // namespace
} // namespace document_test
