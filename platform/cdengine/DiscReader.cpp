#include "DiscReader.h"

#include <cstdio>
#include <sstream>

#include "VirtualDrive.h"

namespace cdengine {

namespace {

const int kFramesPerSecond = 75;
const int kMaxTracks = 99;
const long kMaxSheetBytes = 1 << 20;

const struct
{
    const char* pszKeyword;
    int nPack;
} kSheetKeywords[] = {
    {"TITLE", kPackTitle},       {"PERFORMER", kPackPerformer}, {"SONGWRITER", kPackSongwriter},
    {"COMPOSER", kPackComposer}, {"ARRANGER", kPackArranger},   {"MESSAGE", kPackMessage},
    {"DISC_ID", kPackDiscId},    {"GENRE", kPackGenre},         {"UPC_EAN", kPackUpcIsrc},
};

int PackOf(const std::string& keyword)
{
    for (const auto& item : kSheetKeywords)
        if (keyword == item.pszKeyword)
            return item.nPack;
    return 0;
}

// The rest of a line as one value: a quoted text without its quotes, or the
// next word.
std::string ValueOf(std::istringstream& words)
{
    std::string rest;
    std::getline(words >> std::ws, rest);
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ' || rest.back() == '\t'))
        rest.pop_back();
    if (rest.size() >= 2 && rest.front() == '"') {
        const size_t nClose = rest.find('"', 1);
        return nClose == std::string::npos ? std::string() : rest.substr(1, nClose - 1);
    }
    return rest.substr(0, rest.find_first_of(" \t"));
}

// "mm:ss:ff" in sectors, or -1.
long SectorsOf(const std::string& msf)
{
    int nMinutes = 0;
    int nSeconds = 0;
    int nFrames = 0;
    char extra = 0;
    if (std::sscanf(msf.c_str(), "%d:%d:%d%c", &nMinutes, &nSeconds, &nFrames, &extra) != 3 || nMinutes < 0 ||
        nSeconds < 0 || nSeconds > 59 || nFrames < 0 || nFrames >= kFramesPerSecond)
        return -1;
    return (static_cast<long>(nMinutes) * 60 + nSeconds) * kFramesPerSecond + nFrames;
}

bool ReadWholeFile(const std::string& path, std::string& text)
{
    FILE* pFile = std::fopen(path.c_str(), "rb");
    if (!pFile)
        return false;
    char buffer[4096];
    size_t nRead = 0;
    text.clear();
    while ((nRead = std::fread(buffer, 1, sizeof buffer, pFile)) > 0 && text.size() < kMaxSheetBytes)
        text.append(buffer, nRead);
    std::fclose(pFile);
    return text.size() < kMaxSheetBytes;
}

long FileSectors(const std::string& path)
{
    FILE* pFile = std::fopen(path.c_str(), "rb");
    if (!pFile)
        return -1;
    const bool bSeek = std::fseek(pFile, 0, SEEK_END) == 0;
    const long nBytes = bSeek ? std::ftell(pFile) : -1;
    std::fclose(pFile);
    return nBytes < 0 ? -1 : nBytes / kSectorBytes;
}

// Fills in where each track ends and checks that the tracks follow each
// other inside the BIN.
bool CompleteLayout(DiscImage& disc, long nSectors)
{
    if (disc.tracks.empty())
        return false;
    for (DiscImage::Track& track : disc.tracks) {
        if (track.layout.nStart < 0)
            return false;
        if (track.layout.nPauseStart < 0)
            track.layout.nPauseStart = track.layout.nStart;
    }
    for (size_t i = 0; i < disc.tracks.size(); ++i) {
        TrackLayout& layout = disc.tracks[i].layout;
        layout.nEnd = i + 1 < disc.tracks.size() ? disc.tracks[i + 1].layout.nPauseStart : static_cast<int>(nSectors);
        layout.nDataEnd = layout.nEnd;
        int nLast = layout.nStart;
        for (const int nIndex : layout.indexes) {
            if (nIndex <= nLast)
                return false;
            nLast = nIndex;
        }
        if (layout.nPauseStart > layout.nStart || nLast >= layout.nEnd)
            return false;
    }
    return disc.tracks.front().layout.nPauseStart >= 0;
}

} // namespace

bool ParseCueSheet(const std::string& sheet, long nSectors, DiscImage& disc, std::string& binName)
{
    disc = DiscImage();
    binName.clear();
    std::istringstream lines(sheet);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword) || keyword == "REM" || keyword == "FLAGS")
            continue;
        DiscImage::Track* pTrack = disc.tracks.empty() ? nullptr : &disc.tracks.back();
        std::map<int, std::string>& text = pTrack ? pTrack->text : disc.text;
        if (keyword == "FILE") {
            std::string type;
            binName = ValueOf(words);
            std::istringstream rest(line.substr(line.rfind(' ') + 1));
            rest >> type;
            if (!disc.tracks.empty() || type != "BINARY")
                return false;
        } else if (keyword == "TRACK") {
            int nNumber = 0;
            std::string mode;
            if (binName.empty() || !(words >> nNumber >> mode) || nNumber != static_cast<int>(disc.tracks.size()) + 1 ||
                nNumber > kMaxTracks || (mode != "AUDIO" && mode != "MODE1/2352"))
                return false;
            DiscImage::Track track;
            track.bData = mode != "AUDIO";
            disc.tracks.push_back(track);
        } else if (keyword == "INDEX") {
            int nIndex = -1;
            std::string msf;
            if (!pTrack || !(words >> nIndex >> msf) || nIndex < 0 || nIndex > 99)
                return false;
            const long nSector = SectorsOf(msf);
            if (nSector < 0 || nSector >= nSectors)
                return false;
            if (nIndex == 0)
                pTrack->layout.nPauseStart = static_cast<int>(nSector);
            else if (nIndex == 1)
                pTrack->layout.nStart = static_cast<int>(nSector);
            else
                pTrack->layout.indexes.push_back(static_cast<int>(nSector));
        } else if (keyword == "CATALOG") {
            disc.catalog = ValueOf(words);
        } else if (keyword == "ISRC") {
            if (pTrack)
                pTrack->isrc = ValueOf(words);
        } else if (const int nPack = PackOf(keyword)) {
            const std::string value = ValueOf(words);
            if (!value.empty())
                text[nPack] = value;
        } else {
            return false; // PREGAP, POSTGAP and other files are not ours
        }
    }
    return CompleteLayout(disc, nSectors);
}

bool LoadDisc(const std::string& folder, DiscImage& disc, std::string& binPath)
{
    std::string sheet;
    std::string binName;
    if (ReadMedium(folder).kind != Medium::Written || !ReadWholeFile(DrivePath(folder, kCueSheetName), sheet))
        return false;
    // A first pass finds the BIN; its size bounds the positions of the second.
    DiscImage unchecked;
    ParseCueSheet(sheet, 0x7FFFFFFF, unchecked, binName);
    if (binName.empty() || binName.find_first_of("/\\:") != std::string::npos)
        return false;
    binPath = DrivePath(folder, binName);
    const long nSectors = FileSectors(binPath);
    return nSectors > 0 && ParseCueSheet(sheet, nSectors, disc, binName);
}

} // namespace cdengine
