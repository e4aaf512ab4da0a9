// Converting a whole recording's sample format: the blocks the worker reads,
// and a storage that is back at full resolution whatever became of the task.
#include <gtest/gtest.h>

#include <memory>

#include "TaskFixtures.h"
#include "TestSupport.h"
#include "document/AudioDoc.h"
#include "tasks/ConvertFormatTask.h"
#include "tasks/NormalizeTask.h"

namespace convert_format_test {

using namespace task_test;

// A value that 8, 16 and 24 bits cannot hold exactly.
const float kFineSample = 0.1234567f;

// True when what the storage is given comes back unquantised.
bool KeepsFullResolution(IAudioStorage* pStorage)
{
    CComQIPtr<IAudioWriter> writer(pStorage);
    const engine_test::FloatBlock block(std::vector<float>{kFineSample});
    CComPtr<IUnknown> data;
    if (FAILED(writer->SetFormat(44100, 1)) || FAILED(writer->BeginWrite()) ||
        FAILED(writer->WriteBlock(block.array.Get())) || FAILED(writer->EndWrite()) || pStorage->GetData(&data) != S_OK)
        return false;
    return ReadAll(data) == std::vector<float>{kFineSample};
}

TEST(ConvertFormatTaskTest, ReadsTheWholeRecordingInBlocksAndReachesTheEnd)
{
    testing_support::ComApartment com;
    FakeReader source(engine_test::Sine(100000, 2, 1000.0, 44100), 2);
    CComPtr<IAudioStorage> storage;
    ASSERT_EQ(CreateEngineObject(CLSID_AudioStorage, IID_IAudioStorage, &storage.p), S_OK);
    CConvertFormatTask task(&source, storage, 22050, 1, 16, 0);
    ASSERT_TRUE(RunToEnd(task));
    const std::vector<std::pair<int64_t, long>> reads = {{0, 16384},     {16384, 16384}, {32768, 16384},
                                                         {49152, 16384}, {65536, 16384}, {81920, 16384},
                                                         {98304, 1696}};
    EXPECT_EQ(source.m_reads, reads);
    EXPECT_FLOAT_EQ(task.GetProgress(), 1.0f);
    task.Finish();
    EXPECT_TRUE(KeepsFullResolution(storage));
}

TEST(ConvertFormatTaskTest, AnAbortedConversionChangesNothing)
{
    testing_support::ComApartment com;
    const auto original = engine_test::Sine(200000, 2, 440.0, 44100);
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(original, 2));
    ASSERT_TRUE(RunOnDocument(*doc, new CConvertFormatTask(doc->m_pAudio, doc->m_pStorage, 8000, 1, 8, 2),
                              [&] { doc->OnAbortTask(); }));
    EXPECT_EQ(ReadAll(doc->m_pAudio), original);
    EXPECT_EQ(doc->GetSampleRate(), 44100);
    EXPECT_TRUE(doc->m_undoList.empty());
    EXPECT_TRUE(KeepsFullResolution(doc->m_pStorage));
}

TEST(ConvertFormatTaskTest, ARefusedConversionLeavesTheStorageAtFullResolution)
{
    testing_support::ComApartment com;
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(engine_test::Sine(1000, 1, 440.0, 44100), 1));
    // A task that holds the document busy until it is let go.
    FakeReader held(std::vector<float>(1000, 0.5f), 1);
    held.Hold();
    ASSERT_TRUE(doc->StartTask(new CNormalizeTask(&held, CComQIPtr<IAudioWriter>(doc->m_pStorage), 0, 1000, 1, 1.0f)));
    auto* pRefused = new CConvertFormatTask(doc->m_pAudio, doc->m_pStorage, 8000, 1, 8, 2);
    EXPECT_FALSE(doc->StartTask(pRefused));
    delete pRefused;
    held.Resume();
    doc->m_pRunningTask->Abort();
    while (doc->m_pRunningTask->IsRunning())
        Sleep(5);
    doc->OnTaskFinished();
    EXPECT_TRUE(KeepsFullResolution(doc->m_pStorage));
}

TEST(ConvertFormatTaskTest, LabelsAndRegionsStayAtTheirTimes)
{
    testing_support::ComApartment com;
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(engine_test::Sine(100000, 2, 440.0, 44100), 2));
    CComQIPtr<ILabelList> labels(doc->m_pAudio);
    CComQIPtr<IMarkerList> regions(doc->m_pAudio);
    ASSERT_TRUE(labels && regions);
    // The label lies past the end that halving the rate leaves.
    ASSERT_EQ(labels->Add(80000, CComBSTR("late")), S_OK);
    ASSERT_EQ(regions->Add(20000, 60000, CComBSTR("verse")), S_OK);
    ASSERT_TRUE(RunOnDocument(*doc, new CConvertFormatTask(doc->m_pAudio, doc->m_pStorage, 22050, 2, 16, 0)));
    ASSERT_EQ(doc->GetSampleRate(), 22050);

    const auto labelAt = [&](long index) {
        LONGLONG nPos = -1;
        CComBSTR name;
        labels->Get(index, &nPos, &name);
        return nPos;
    };
    long nCount = 0;
    labels->GetCount(&nCount);
    ASSERT_EQ(nCount, 1);
    EXPECT_EQ(labelAt(0), 40000);
    LONGLONG nStart = 0, nEnd = 0;
    CComBSTR name;
    ASSERT_EQ(regions->Get(0, &nStart, &nEnd, &name), S_OK);
    EXPECT_EQ(nStart, 10000);
    EXPECT_EQ(nEnd, 30000);
    // Undone with the conversion.
    ASSERT_TRUE(doc->UndoRedo(-1));
    EXPECT_EQ(labelAt(0), 80000);
}

} // namespace convert_format_test
