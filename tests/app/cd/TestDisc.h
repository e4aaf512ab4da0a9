// Discs for the CD reading tests: a drive folder holding a BIN and CUE
// image of given tracks, and the profile's list of CD drives pointed at
// such folders while a test runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "OwnedKey.h"
#include "UnixTools.h"

namespace test_disc {

struct Track
{
    std::vector<int16_t> samples; // interleaved stereo, or a data track's bytes / 2
    bool bData = false;
    std::string title; // CD-Text; none when every title is empty
};

// Sectors of the pause before every track but the first.
const int kPauseSectors = 150;

class Drive
{
public:
    // drive.ini lines (the description first); the disc's CD-Text title.
    Drive(const std::vector<Track>& tracks, const std::string& settings = "description=Test Reader\n",
          const std::string& discTitle = "");

    std::string Folder() const { return m_scratch.path("drive"); }
    // A file of the drive's folder (the image "disc.bin", the sheet
    // "disc.cue", the "medium" file), for a test to change.
    std::string Path(const std::string& name) const { return m_scratch.path("drive/" + name); }
    // Each track's first sector, then the disc's end.
    const std::vector<int>& Starts() const { return m_starts; }

private:
    unix_tools::ScratchFolder m_scratch;
    std::vector<int> m_starts;
};

// The profile lists these folders as its CD drives while this lives.
class DriveList
{
public:
    explicit DriveList(const std::vector<std::string>& folders);

private:
    testing_support::OwnedKey m_key;
};

// Stereo test audio, distinct per seed.
std::vector<int16_t> Tone(int nFrames, int nSeed);

} // namespace test_disc
