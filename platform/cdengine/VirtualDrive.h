#pragma once
// A drive of the engine is a folder. Its "drive.ini" describes the drive
// (lines of name=value):
//   description      the name shown for it ("Virtual drive" when missing)
//   write speeds     KB/s, comma-separated; none for a drive that only reads
//   cd-text          1 when it writes CD-Text
//   start error      a code: starting to write fails with it (tests)
//   write error at   a sector: lending room for it fails (tests; 0 fails the first lend)
//   read error at    a sector: reading it fails (tests)
// Its "medium" file says what disc is in it: "blank" (optionally followed by
// its capacity in sectors, 360000 when missing), "written", or "none" (also
// when the file is missing). While a file "busy" exists the drive is busy.
// A burnt disc's image lies beside them (see DiscImage.h).

#include <string>
#include <vector>

namespace cdengine {

struct DriveSettings
{
    std::string description = "Virtual drive";
    std::vector<int> writeSpeeds;
    bool bCDText = false;
    int nStartError = 0;
    long nWriteErrorAt = -1;
    long nReadErrorAt = -1;
};

enum class Medium
{
    None,
    Blank,
    Written,
};

struct MediumState
{
    Medium kind = Medium::None;
    unsigned long nCapacity = 0; // sectors, for a blank disc
};

// A file in the drive's folder.
std::string DrivePath(const std::string& folder, const std::string& name);

DriveSettings ReadDriveSettings(const std::string& folder);
MediumState ReadMedium(const std::string& folder);
bool WriteMedium(const std::string& folder, Medium kind);
bool IsDriveBusy(const std::string& folder);

} // namespace cdengine
