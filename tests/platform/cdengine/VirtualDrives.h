#pragma once
// Drives of the CD engine for tests: a folder each, and what Debian's disc
// tools (cdrdao, cd-info, cuetools, bchunk) read from the image burnt into one.
#include <cstdint>
#include <string>
#include <vector>

#include "UnixTools.h"

namespace virtual_drives {

// A drive folder in a scratch folder that Linux tools see too.
class TestDrive
{
public:
    // The lines of its drive.ini, and what its medium file says.
    TestDrive(const std::string& settings, const std::string& medium);

    std::string Folder() const { return m_scratch.path("drive"); }
    std::string UnixPath(const std::string& name) const { return m_scratch.unixPath("drive/" + name); }
    std::string Path(const std::string& name) const { return m_scratch.path("drive/" + name); }
    void SetMedium(const std::string& medium) const;
    std::string Medium() const;
    bool HasFile(const std::string& name) const;
    void SetBusy(bool bBusy) const;

    // The output (and error output) of a shell command run in the drive's folder.
    std::string Run(const std::string& command) const;
    // The samples of the image's track n (from 1) as bchunk -w splits them,
    // interleaved stereo; empty when bchunk fails.
    std::vector<int16_t> TrackSamples(int nTrack) const;

private:
    unix_tools::ScratchFolder m_scratch;
};

// Stereo test audio: a tone per channel, distinct per seed, frames × 2 samples.
std::vector<int16_t> ToneFrames(int nFrames, int nSeed);

std::string ReadText(const std::string& path);

} // namespace virtual_drives
