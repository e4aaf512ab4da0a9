#pragma once
// A burnt disc as files in its drive's folder: the audio as raw sectors
// (disc.bin: 2352 bytes a sector, 16-bit little-endian stereo, the pauses
// included), described twice: by a CUE sheet (disc.cue) and by a cdrdao TOC
// file (disc.toc, which names the BIN with SWAP because cdrdao reads raw
// audio as big-endian). Both carry the track starts, pauses, index marks,
// the catalog number, ISRCs and CD-Text. A reader of the drive reads the
// CUE sheet back.

#include <map>
#include <string>
#include <vector>

#include "Session.h"

namespace cdengine {

extern const char kImageName[];     // "disc.bin"
extern const char kCueSheetName[];  // "disc.cue"
extern const char kTocFileName[];   // "disc.toc"

struct DiscImage
{
    struct Track
    {
        TrackLayout layout;
        bool bData = false; // a data (MODE1) track; the burner writes audio only
        std::string isrc; // valid or empty
        std::map<int, std::string> text; // by pack type
    };
    std::string catalog; // valid or empty
    std::map<int, std::string> text; // the disc's, by pack type
    std::vector<Track> tracks;

    // The number of sectors in the BIN.
    int Sectors() const { return tracks.empty() ? 0 : tracks.back().layout.nEnd; }
};

// The image of a session whose layout was taken; a catalog or ISRC of the
// wrong form is left out, as is a genre whose code is 0 ("Not used"), and
// texts lose what the sheets cannot hold (double quotes become single
// ones, control characters spaces).
DiscImage DescribeDisc(const CDSession& session, const std::vector<TrackLayout>& layout);

std::string FormatCueSheet(const DiscImage& disc);
std::string FormatTocFile(const DiscImage& disc);

} // namespace cdengine
