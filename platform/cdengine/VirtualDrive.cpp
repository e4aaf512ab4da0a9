#include "VirtualDrive.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace cdengine {

namespace {

const unsigned long kDefaultCapacity = 360000; // 80 minutes

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool ReadFile(const std::string& path, std::string& text)
{
    FILE* pFile = std::fopen(path.c_str(), "rb");
    if (!pFile)
        return false;
    char buffer[4096];
    const size_t nRead = std::fread(buffer, 1, sizeof buffer, pFile);
    std::fclose(pFile);
    text.assign(buffer, nRead);
    return true;
}

std::vector<int> ParseSpeeds(const std::string& list)
{
    std::vector<int> speeds;
    std::stringstream items(list);
    std::string item;
    while (std::getline(items, item, ',')) {
        const int nSpeed = std::atoi(Trim(item).c_str());
        if (nSpeed > 0)
            speeds.push_back(nSpeed);
    }
    return speeds;
}

} // namespace

std::string DrivePath(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
        return folder + name;
    return folder + "/" + name;
}

DriveSettings ReadDriveSettings(const std::string& folder)
{
    DriveSettings settings;
    std::string text;
    if (!ReadFile(DrivePath(folder, "drive.ini"), text))
        return settings;
    std::stringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string name = Trim(line.substr(0, equals));
        const std::string value = Trim(line.substr(equals + 1));
        if (name == "description")
            settings.description = value;
        else if (name == "write speeds")
            settings.writeSpeeds = ParseSpeeds(value);
        else if (name == "cd-text")
            settings.bCDText = value == "1";
        else if (name == "start error")
            settings.nStartError = std::atoi(value.c_str());
        else if (name == "write error at")
            settings.nWriteErrorAt = std::atol(value.c_str());
        else if (name == "read error at")
            settings.nReadErrorAt = std::atol(value.c_str());
    }
    return settings;
}

MediumState ReadMedium(const std::string& folder)
{
    MediumState state;
    std::string text;
    if (!ReadFile(DrivePath(folder, "medium"), text))
        return state;
    std::stringstream words(text);
    std::string kind;
    words >> kind;
    if (kind == "written") {
        state.kind = Medium::Written;
    } else if (kind == "blank") {
        state.kind = Medium::Blank;
        long nCapacity = 0;
        state.nCapacity = (words >> nCapacity) && nCapacity > 0 ? static_cast<unsigned long>(nCapacity)
                                                                : kDefaultCapacity;
    }
    return state;
}

bool WriteMedium(const std::string& folder, Medium kind)
{
    FILE* pFile = std::fopen(DrivePath(folder, "medium").c_str(), "wb");
    if (!pFile)
        return false;
    const char* pszKind = kind == Medium::Blank ? "blank\n" : kind == Medium::Written ? "written\n" : "none\n";
    const bool bWritten = std::fputs(pszKind, pFile) >= 0;
    return std::fclose(pFile) == 0 && bWritten;
}

bool IsDriveBusy(const std::string& folder)
{
    FILE* pFile = std::fopen(DrivePath(folder, "busy").c_str(), "rb");
    if (!pFile)
        return false;
    std::fclose(pFile);
    return true;
}

} // namespace cdengine
