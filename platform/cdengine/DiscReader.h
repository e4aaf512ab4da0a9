#pragma once
// Reading the disc in a drive: the CUE sheet beside its BIN (as the burner
// writes them, or written by hand) read back into a DiscImage. Each track is
// audio or data (MODE1/2352: raw 2352-byte sectors like audio ones); its
// start is its INDEX 01, its pause its INDEX 00, and it ends where the next
// track's pause begins (the last one at the end of the BIN). A sector's
// address on the disc is its position in the BIN.

#include <string>

#include "DiscImage.h"

namespace cdengine {

// The disc described by a CUE sheet whose BIN holds nSectors sectors; false
// for a sheet that is not one plain BIN of audio and MODE1/2352 tracks in
// order. binName is the BIN's name as the sheet gives it.
bool ParseCueSheet(const std::string& sheet, long nSectors, DiscImage& disc, std::string& binName);

// The disc in the drive's folder, and its BIN's path; false when the drive
// holds no written disc or its sheet cannot be read. The BIN must lie in
// the drive's folder.
bool LoadDisc(const std::string& folder, DiscImage& disc, std::string& binPath);

} // namespace cdengine
