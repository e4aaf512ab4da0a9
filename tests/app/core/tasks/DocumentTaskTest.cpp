// The editing tasks run as a document's task: muting, one undo step named
// after the task, and aborted tasks that change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "MarkerLists.h"
#include "TaskFixtures.h"
#include "TestSupport.h"
#include "classlib/com/ComBSTR.h"
#include "document/AudioDoc.h"
#include "tasks/DCOffsetTask.h"
#include "tasks/MuteTask.h"
#include "tasks/ReverseTask.h"

namespace document_task_test {

using namespace task_test;

std::vector<float> Numbered(int64_t frames)
{
    std::vector<float> samples(static_cast<size_t>(2 * frames));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(i % 2 == 0 ? i / 2 + 1 : -static_cast<float>(i / 2 + 1)) / 65536.0f;
    return samples;
}

std::vector<std::string> UndoNames(CAudioDoc& doc)
{
    CStringList names;
    doc.GetUndoNames(names);
    std::vector<std::string> result;
    for (POSITION pos = names.GetHeadPosition(); pos;)
        result.emplace_back(static_cast<LPCSTR>(names.GetNext(pos)));
    return result;
}

std::set<std::pair<int64_t, int64_t>> Markers(IAudioObject* pAudio)
{
    std::set<std::pair<int64_t, int64_t>> markers;   // labels as (pos, -1)
    for (const auto& label : marker_lists::Labels(pAudio))
        markers.emplace(label.position, -1);
    for (const auto& region : marker_lists::Regions(pAudio))
        markers.emplace(region.start, region.end);
    return markers;
}

TEST(DocumentTaskTest, MuteSilencesTheSelectedChannelsAsOneUndoStep)
{
    testing_support::ComApartment com;
    const auto original = Numbered(40000);
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(original, 2));
    CComQIPtr<ILabelList>(doc->m_pAudio)->Add(100, CComBSTR(L"before"));
    CComQIPtr<ILabelList>(doc->m_pAudio)->Add(5000, CComBSTR(L"inside"));
    CComQIPtr<ILabelList>(doc->m_pAudio)->Add(39000, CComBSTR(L"at the end"));
    CComQIPtr<IMarkerList>(doc->m_pAudio)->Add(2000, 6000, CComBSTR(L"region"));
    const auto markers = Markers(doc->m_pAudio);

    ASSERT_TRUE(RunOnDocument(*doc, new CMuteTask(doc.get(), CSection(1000, 39000), 2)));   // channel 1 only
    const auto muted = ReadAll(doc->m_pAudio);
    ASSERT_EQ(muted.size(), original.size());
    for (size_t i = 0; i < muted.size(); ++i) {
        const bool silenced = i % 2 == 1 && i / 2 >= 1000 && i / 2 < 39000;
        ASSERT_EQ(muted[i], silenced ? 0.0f : original[i]) << i;
    }
    EXPECT_EQ(Markers(doc->m_pAudio), markers);
    EXPECT_EQ(UndoNames(*doc), std::vector<std::string>{"Mute"});

    ASSERT_TRUE(doc->UndoRedo(-1));
    EXPECT_EQ(ReadAll(doc->m_pAudio), original);
    EXPECT_EQ(Markers(doc->m_pAudio), markers);
}

TEST(DocumentTaskTest, MuteOfAnEmptySelectionChangesNothing)
{
    testing_support::ComApartment com;
    const auto original = Numbered(1000);
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(original, 2));
    ASSERT_FALSE(doc->IsModified());

    ASSERT_TRUE(RunOnDocument(*doc, new CMuteTask(doc.get(), CSection(500, 500), 3)));
    EXPECT_EQ(ReadAll(doc->m_pAudio), original);
    EXPECT_TRUE(UndoNames(*doc).empty());
    EXPECT_FALSE(doc->IsModified());
}

TEST(DocumentTaskTest, RemoveDCOffsetAndReverseAreUndoneByName)
{
    testing_support::ComApartment com;
    std::vector<float> original = Numbered(30000);
    for (size_t i = 0; i < original.size(); ++i)
        original[i] += i % 2 == 0 ? 0.25f : -0.5f;
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(original, 2, 8000));
    IUnknown* audio = doc->m_pAudio;
    CComQIPtr<IAudioWriter> storage(doc->m_pStorage);

    ASSERT_TRUE(RunOnDocument(*doc, new CDCOffsetTask(audio, storage, 0, 30000, 3)));
    ASSERT_TRUE(RunOnDocument(*doc, new CReverseTask(audio, storage, 0, 30000, 3)));
    EXPECT_EQ(UndoNames(*doc), (std::vector<std::string>{"Remove DC offset", "Reversing"}));
    const auto edited = ReadAll(doc->m_pAudio);
    ASSERT_EQ(edited.size(), original.size());
    // The last frame of the original, less the means of all 3.75 s.
    double means[2] = {};
    for (size_t i = 0; i < 2 * 30000; ++i)
        means[i % 2] += original[i];
    EXPECT_NEAR(edited[0], original[2 * 29999] - means[0] / 30000, 1e-6);
    EXPECT_NEAR(edited[1], original[2 * 29999 + 1] - means[1] / 30000, 1e-6);

    ASSERT_TRUE(doc->UndoRedo(-2));
    EXPECT_EQ(ReadAll(doc->m_pAudio), original);
}

TEST(DocumentTaskTest, AnAbortedTaskLeavesTheRecordingUnchanged)
{
    testing_support::ComApartment com;
    const auto original = Numbered(200000);
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(original, 2));
    IUnknown* audio = doc->m_pAudio;
    CComQIPtr<IAudioWriter> storage(doc->m_pStorage);
    const std::pair<const char*, std::function<IAudioTask*()>> tasks[] = {
        {"mute", [&] { return new CMuteTask(doc.get(), CSection(0, 200000), 3); }},
        {"reverse", [&] { return new CReverseTask(audio, storage, 0, 200000, 3); }},
        {"DC offset", [&] { return new CDCOffsetTask(audio, storage, 0, 200000, 3); }},
    };
    for (const auto& [name, make] : tasks) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(RunOnDocument(*doc, make(), [&] { doc->OnAbortTask(); }));
        EXPECT_EQ(ReadAll(doc->m_pAudio), original);
        EXPECT_TRUE(UndoNames(*doc).empty());
    }
}

} // namespace document_task_test
