// What the streaming tasks report when they do not go through: an abort or a
// failure of the engine leaves no result range to replace, and the engine's
// reading and writing brackets are closed on every way out.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "TaskFixtures.h"
#include "tasks/DCOffsetTask.h"
#include "tasks/ReverseTask.h"

namespace streaming_task_test {

using namespace task_test;

using TaskMaker = std::function<std::unique_ptr<IAudioTask>(IUnknown*, IAudioWriter*, int64_t, int64_t, uint32_t)>;

const std::pair<const char*, TaskMaker> kTasks[] = {
    {"reverse", [](auto... a) { return std::make_unique<CReverseTask>(a...); }},
    {"DC offset", [](auto... a) { return std::make_unique<CDCOffsetTask>(a...); }},
};

TEST(StreamingTaskTest, AFailureOfTheEngineLeavesNoResult)
{
    struct Failure
    {
        const char* what;
        std::function<void(FakeReader&, FakeWriter&)> arrange;
    };
    const Failure failures[] = {
        {"begin writing", [](FakeReader&, FakeWriter& w) { w.m_beginWrite = E_FAIL; }},
        {"begin reading", [](FakeReader& r, FakeWriter&) { r.m_beginRead = E_FAIL; }},
        {"second read", [](FakeReader& r, FakeWriter&) { r.m_failRead = 1; }},
        {"second write", [](FakeReader&, FakeWriter& w) { w.m_failWrite = 1; }},
        {"finish writing", [](FakeReader&, FakeWriter& w) { w.m_endWrite = E_FAIL; }},
    };
    for (const auto& [name, make] : kTasks) {
        for (const auto& failure : failures) {
            SCOPED_TRACE(std::string(name) + ": " + failure.what);
            FakeReader source(std::vector<float>(2 * 40000, 0.25f), 2);
            FakeWriter destination;
            failure.arrange(source, destination);
            auto task = make(&source, &destination, 0, 40000, 3);
            ASSERT_TRUE(RunToEnd(*task));
            CSection result(-1, -1);
            EXPECT_FALSE(task->GetResultSection(result));
            EXPECT_EQ(result.m_nStart, -1);
            EXPECT_EQ(destination.m_endWrites, destination.m_beginWrites);
            EXPECT_EQ(source.m_endReads, source.m_beginReads);
        }
    }
}

TEST(StreamingTaskTest, AnAbortedTaskLeavesNoResult)
{
    for (const auto& [name, make] : kTasks) {
        SCOPED_TRACE(name);
        FakeReader source(std::vector<float>(200000, 0.25f), 1);
        FakeWriter destination;
        auto task = make(&source, &destination, 0, 200000, 1);
        source.Hold();
        ASSERT_TRUE(task->Start());
        task->Abort();
        source.Resume();
        while (task->IsRunning())
            Sleep(5);
        CSection result;
        EXPECT_FALSE(task->GetResultSection(result));
        EXPECT_LE(destination.m_blockFrames.size(), 1u);   // stopped at the next check of the flag
        EXPECT_EQ(destination.m_endWrites, 1);
    }
}

} // namespace streaming_task_test
