// The CD read task: the tracks' sectors reach the writer as floats, track
// by track; a read error ends the run and its track does not count as read.
#include <gtest/gtest.h>

#include "CDReadTask.h"
#include "TestAudioWriter.h"
#include "TestDisc.h"
#include "TestSupport.h"

namespace cd_read_task_test {

using namespace cdengine;

// The tracks of the disc in the drive, with their ranges as the table of
// contents gives them.
std::vector<CCDTrackInfo> TracksOf(const test_disc::Drive& drive)
{
    std::vector<CCDTrackInfo> tracks;
    const std::vector<int>& starts = drive.Starts();
    for (size_t i = 0; i + 1 < starts.size(); ++i) {
        CCDTrackInfo track("Track");
        track.m_range = CSection(int64_t{starts[i]} * 588, int64_t{starts[i + 1]} * 588);
        tracks.push_back(track);
    }
    return tracks;
}

Owned<IDevice> OpenDrive(const test_disc::Drive& drive)
{
    Owned<IEngine> engine(CreateEngineOnFolders({drive.Folder()}));
    Owned<IDeviceList> devices(engine->GetDevices());
    Owned<IDevice> device(devices->GetItem(0, 0));
    unsigned char toc[kTocBytes];
    EXPECT_TRUE(device->ReadToc(toc));
    return device;
}

void RunToEnd(CCDReadTask& task)
{
    ASSERT_TRUE(task.Start());
    task.WaitUntilEnded();
}

class CDReadTask : public testing::Test
{
protected:
    testing_support::ComApartment m_com;
};

// The first and last tracks are read: each is the source's samples / 32768,
// followed by zeros to the next track's start (the rest of the last sector
// and the pause).
TEST_F(CDReadTask, SelectedTracksReachTheWriterInOrder)
{
    const std::vector<int16_t> first = test_disc::Tone(1000, 1);
    const std::vector<int16_t> last = test_disc::Tone(2000, 3);
    const test_disc::Drive drive({{first}, {test_disc::Tone(700, 2)}, {last}});
    const Owned<IDevice> device = OpenDrive(drive);
    std::vector<CCDTrackInfo> tracks = TracksOf(drive);
    tracks.erase(tracks.begin() + 1);

    TestAudioWriter writer;
    CCDReadTask task;
    task.SetTracks(device.get(), tracks, &writer);
    RunToEnd(task);
    EXPECT_TRUE(task.ReadSucceeded());
    EXPECT_EQ(task.TracksCompleted(), 2);
    EXPECT_FLOAT_EQ(task.GetProgress(), 1.0f);
    EXPECT_EQ(std::string(task.GetCurrentTrack().m_strTitle), "");
    EXPECT_EQ(writer.Begins(), 2);
    EXPECT_EQ(writer.Ends(), 2);

    const std::vector<float> samples = writer.Samples();
    const size_t nFirstSamples = static_cast<size_t>(drive.Starts()[1] - drive.Starts()[0]) * 1176;
    ASSERT_EQ(samples.size(), nFirstSamples + static_cast<size_t>(drive.Starts()[3] - drive.Starts()[2]) * 1176);
    for (size_t i = 0; i < nFirstSamples; ++i)
        ASSERT_FLOAT_EQ(samples[i], i < first.size() ? first[i] / 32768.0f : 0.0f) << i;
    for (size_t i = 0; i < last.size(); ++i)
        ASSERT_FLOAT_EQ(samples[nFirstSamples + i], last[i] / 32768.0f) << i;
}

// A read error in the second track ends the run there: the first track is
// complete, the second ends early in the writer and the third is not read.
TEST_F(CDReadTask, AReadErrorEndsTheRunAndItsTrackIsNotComplete)
{
    const test_disc::Drive probe({{test_disc::Tone(588 * 10, 1)}, {test_disc::Tone(588 * 10, 2)}});
    const int nErrorAt = probe.Starts()[1] + 4;
    const test_disc::Drive drive({{test_disc::Tone(588 * 10, 1)}, {test_disc::Tone(588 * 10, 2)},
                                  {test_disc::Tone(588 * 10, 3)}},
                                 "description=Faulty\nread error at=" + std::to_string(nErrorAt) + "\n");
    const Owned<IDevice> device = OpenDrive(drive);
    TestAudioWriter writer;
    CCDReadTask task;
    task.SetTracks(device.get(), TracksOf(drive), &writer);
    RunToEnd(task);
    EXPECT_FALSE(task.ReadSucceeded());
    EXPECT_EQ(task.TracksCompleted(), 1);
    EXPECT_EQ(writer.Begins(), 2);
    EXPECT_EQ(writer.Ends(), 2);
    EXPECT_EQ(writer.Samples().size(), static_cast<size_t>(nErrorAt) * 1176);
}

} // namespace cd_read_task_test
