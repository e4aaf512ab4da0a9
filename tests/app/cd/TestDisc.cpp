#include "TestDisc.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace test_disc {

namespace {

const int kSectorBytes = 2352;
const int kFramesPerSector = 588;

std::string Msf(int nSector)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", nSector / 4500, nSector / 75 % 60, nSector % 75);
    return text;
}

} // namespace

Drive::Drive(const std::vector<Track>& tracks, const std::string& settings, const std::string& discTitle)
{
    std::filesystem::create_directories(Folder());
    std::ofstream(m_scratch.path("drive/drive.ini"), std::ios::binary) << settings;
    std::ofstream(m_scratch.path("drive/medium"), std::ios::binary) << "written\n";
    std::ofstream bin(m_scratch.path("drive/disc.bin"), std::ios::binary);
    std::string cue;
    if (!discTitle.empty())
        cue += "TITLE \"" + discTitle + "\"\n";
    cue += "FILE \"disc.bin\" BINARY\n";
    int nSector = 0;
    for (size_t i = 0; i < tracks.size(); ++i) {
        char header[32];
        std::snprintf(header, sizeof header, "  TRACK %02d %s\n", static_cast<int>(i + 1),
                      tracks[i].bData ? "MODE1/2352" : "AUDIO");
        cue += header;
        if (!tracks[i].title.empty())
            cue += "    TITLE \"" + tracks[i].title + "\"\n";
        if (i > 0) {
            cue += "    INDEX 00 " + Msf(nSector) + "\n";
            bin << std::string(static_cast<size_t>(kPauseSectors) * kSectorBytes, '\0');
            nSector += kPauseSectors;
        }
        cue += "    INDEX 01 " + Msf(nSector) + "\n";
        m_starts.push_back(nSector);
        const size_t nBytes = tracks[i].samples.size() * 2;
        const int nSectors = static_cast<int>((nBytes + kSectorBytes - 1) / kSectorBytes);
        bin.write(reinterpret_cast<const char*>(tracks[i].samples.data()), static_cast<std::streamsize>(nBytes));
        bin << std::string(static_cast<size_t>(nSectors) * kSectorBytes - nBytes, '\0');
        nSector += nSectors;
    }
    m_starts.push_back(nSector);
    std::ofstream(m_scratch.path("drive/disc.cue"), std::ios::binary) << cue;
}

DriveList::DriveList(const std::vector<std::string>& folders) : m_key("Software\\V-EKO\\Tarnwick 5\\CD Drives")
{
    for (size_t i = 0; i < folders.size(); ++i)
        m_key.SetText("", std::to_string(i).c_str(), folders[i]);
}

std::vector<int16_t> Tone(int nFrames, int nSeed)
{
    std::vector<int16_t> samples(static_cast<size_t>(nFrames) * 2);
    for (int i = 0; i < nFrames; ++i) {
        samples[2 * i] = static_cast<int16_t>(12000 * std::sin(i * 0.01 * nSeed));
        samples[2 * i + 1] = static_cast<int16_t>(9000 * std::sin(i * 0.023 * nSeed + 1));
    }
    return samples;
}

} // namespace test_disc
