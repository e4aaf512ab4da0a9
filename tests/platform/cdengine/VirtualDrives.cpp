#include "VirtualDrives.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace virtual_drives {

namespace {

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TestDrive::TestDrive(const std::string& settings, const std::string& medium)
{
    std::filesystem::create_directories(Folder());
    WriteText(Path("drive.ini"), settings);
    SetMedium(medium);
}

void TestDrive::SetMedium(const std::string& medium) const
{
    WriteText(Path("medium"), medium + "\n");
}

std::string TestDrive::Medium() const
{
    std::string text = ReadText(Path("medium"));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

bool TestDrive::HasFile(const std::string& name) const
{
    return std::filesystem::exists(Path(name));
}

void TestDrive::SetBusy(bool bBusy) const
{
    if (bBusy)
        WriteText(Path("busy"), "");
    else
        std::filesystem::remove(Path("busy"));
}

std::string TestDrive::Run(const std::string& command) const
{
    std::filesystem::remove(Path("peer-output"));
    unix_tools::run("(cd " + UnixPath("") + " && (" + command + ") > peer-output 2>&1)");
    return ReadText(Path("peer-output"));
}

std::vector<int16_t> TestDrive::TrackSamples(int nTrack) const
{
    std::filesystem::remove_all(Path("split"));
    std::filesystem::create_directories(Path("split"));
    // bchunk starts a track at its last index line: it gets a sheet with index 1 only
    // (a pause then ends the track before).
    Run("grep -v 'INDEX 0[02-9]\\|INDEX [1-9]' disc.cue > split/plain.cue && bchunk -w disc.bin split/plain.cue split/track");
    char name[32];
    std::snprintf(name, sizeof name, "split/track%02d.wav", nTrack);
    const std::string wav = ReadText(Path(name));
    std::vector<int16_t> samples;
    if (wav.size() < 44)
        return samples;
    samples.resize((wav.size() - 44) / 2);
    std::memcpy(samples.data(), wav.data() + 44, samples.size() * 2);
    return samples;
}

std::vector<int16_t> ToneFrames(int nFrames, int nSeed)
{
    std::vector<int16_t> samples(static_cast<size_t>(nFrames) * 2);
    for (int i = 0; i < nFrames; ++i) {
        samples[2 * i] = static_cast<int16_t>(9000 * std::sin(i * 0.013 * (nSeed + 1)));
        samples[2 * i + 1] = static_cast<int16_t>(7000 * std::sin(i * 0.021 * (nSeed + 2)) + nSeed);
    }
    return samples;
}

} // namespace virtual_drives
