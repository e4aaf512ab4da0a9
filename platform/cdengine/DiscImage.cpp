#include "DiscImage.h"

#include <algorithm>
#include <cstdio>

#include "DiscCodes.h"

namespace cdengine {

const char kImageName[] = "disc.bin";
const char kCueSheetName[] = "disc.cue";
const char kTocFileName[] = "disc.toc";

namespace {

const int kSectorsPerSecond = 75;

// The CD-Text packs of plain text, with the keyword both sheets use for
// them, in the order they are written.
struct TextKeyword
{
    int nPack;
    const char* pszKeyword;
    bool bDiscOnly;
};
const TextKeyword kTextKeywords[] = {
    {kPackTitle, "TITLE", false},         {kPackPerformer, "PERFORMER", false},
    {kPackSongwriter, "SONGWRITER", false}, {kPackComposer, "COMPOSER", false},
    {kPackArranger, "ARRANGER", false},   {kPackMessage, "MESSAGE", false},
    {kPackDiscId, "DISC_ID", true},
};

std::string Clean(const std::string& text)
{
    std::string clean = text;
    for (char& c : clean) {
        if (c == '"')
            c = '\'';
        else if (static_cast<unsigned char>(c) < 32)
            c = ' ';
    }
    return clean;
}

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

std::string Msf(int nSectors)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", nSectors / (60 * kSectorsPerSecond),
                  nSectors / kSectorsPerSecond % 60, nSectors % kSectorsPerSecond);
    return text;
}

std::map<int, std::string> TextOf(const CDText* pText, int nTrack)
{
    std::map<int, std::string> items;
    if (!pText)
        return items;
    for (const int nPack : {kPackTitle, kPackPerformer, kPackSongwriter, kPackComposer, kPackArranger, kPackMessage,
                            kPackDiscId, kPackGenre, kPackUpcIsrc}) {
        const std::string text = Clean(pText->Text(nPack, nTrack));
        if (!text.empty())
            items[nPack] = text;
    }
    return items;
}

std::string Lookup(const std::map<int, std::string>& text, int nPack)
{
    const auto item = text.find(nPack);
    return item == text.end() ? std::string() : item->second;
}

void AppendLine(std::string& sheet, const std::string& indent, const std::string& line)
{
    sheet += indent + line + "\n";
}

} // namespace

DiscImage DescribeDisc(const CDSession& session, const std::vector<TrackLayout>& layout)
{
    DiscImage disc;
    if (IsValidCatalog(session.Catalog()))
        disc.catalog = session.Catalog();
    disc.text = TextOf(session.Text(), 0);
    // Code 0 says the disc has no genre: it gets no genre pack, whatever the
    // text ("Not used" is the name the properties store for it).
    if (GenreCode(Lookup(disc.text, kPackGenre)) == 0)
        disc.text.erase(kPackGenre);
    for (size_t i = 0; i < layout.size(); ++i) {
        DiscImage::Track track;
        track.layout = layout[i];
        track.text = TextOf(session.Text(), static_cast<int>(i + 1));
        const std::string isrc = Lookup(track.text, kPackUpcIsrc);
        track.text.erase(kPackUpcIsrc);
        if (IsValidIsrc(isrc))
            track.isrc = isrc;
        disc.tracks.push_back(track);
    }
    return disc;
}

std::string FormatCueSheet(const DiscImage& disc)
{
    std::string sheet;
    if (!disc.catalog.empty())
        AppendLine(sheet, "", "CATALOG " + disc.catalog);
    for (const TextKeyword& keyword : kTextKeywords)
        if (const std::string text = Lookup(disc.text, keyword.nPack); !text.empty())
            AppendLine(sheet, "", std::string(keyword.pszKeyword) + " " + Quoted(text));
    if (const std::string genre = Lookup(disc.text, kPackGenre); !genre.empty())
        AppendLine(sheet, "", "GENRE " + Quoted(genre));
    if (const std::string upc = Lookup(disc.text, kPackUpcIsrc); !upc.empty())
        AppendLine(sheet, "", "UPC_EAN " + Quoted(upc));
    AppendLine(sheet, "", std::string("FILE ") + Quoted(kImageName) + " BINARY");
    for (size_t i = 0; i < disc.tracks.size(); ++i) {
        const DiscImage::Track& track = disc.tracks[i];
        char number[8];
        std::snprintf(number, sizeof number, "%02d", static_cast<int>(i + 1));
        AppendLine(sheet, "  ", std::string("TRACK ") + number + " AUDIO");
        for (const TextKeyword& keyword : kTextKeywords)
            if (const std::string text = Lookup(track.text, keyword.nPack); !text.empty() && !keyword.bDiscOnly)
                AppendLine(sheet, "    ", std::string(keyword.pszKeyword) + " " + Quoted(text));
        if (!track.isrc.empty())
            AppendLine(sheet, "    ", "ISRC " + track.isrc);
        if (track.layout.nPauseStart < track.layout.nStart)
            AppendLine(sheet, "    ", "INDEX 00 " + Msf(track.layout.nPauseStart));
        AppendLine(sheet, "    ", "INDEX 01 " + Msf(track.layout.nStart));
        for (size_t m = 0; m < track.layout.indexes.size(); ++m) {
            std::snprintf(number, sizeof number, "%02d", static_cast<int>(m + 2));
            AppendLine(sheet, "    ", std::string("INDEX ") + number + " " + Msf(track.layout.indexes[m]));
        }
    }
    return sheet;
}

namespace {

// cdrdao wants each of these items either on the disc and every track or
// nowhere; a track without one gets an empty text.
const int kEverywherePacks[] = {kPackTitle, kPackPerformer, kPackSongwriter, kPackComposer, kPackArranger};

bool AnyHas(const DiscImage& disc, int nPack)
{
    if (!Lookup(disc.text, nPack).empty())
        return true;
    for (const DiscImage::Track& track : disc.tracks)
        if (!Lookup(track.text, nPack).empty())
            return true;
    return false;
}

// The genre item is binary: its code (two bytes, high first), then its text.
std::string GenreItem(const std::string& genre)
{
    const int nCode = GenreCode(genre);
    std::string item = "{ " + std::to_string(nCode >> 8) + ", " + std::to_string(nCode & 0xFF);
    for (const char c : genre)
        item += ", " + std::to_string(static_cast<unsigned char>(c));
    return item + ", 0 }";
}

void AppendTocText(std::string& sheet, const std::string& indent, const std::map<int, std::string>& text,
                   const std::vector<int>& everywhere, bool bDisc, bool bIsrcItem, const std::string& isrc)
{
    std::string items;
    for (const TextKeyword& keyword : kTextKeywords) {
        const std::string value = Lookup(text, keyword.nPack);
        const bool bAlways = std::find(everywhere.begin(), everywhere.end(), keyword.nPack) != everywhere.end();
        if ((keyword.bDiscOnly && !bDisc) || (value.empty() && !bAlways))
            continue;
        AppendLine(items, indent + "    ", std::string(keyword.pszKeyword) + " " + Quoted(value));
    }
    if (bDisc) {
        if (const std::string genre = Lookup(text, kPackGenre); !genre.empty())
            AppendLine(items, indent + "    ", "GENRE " + GenreItem(genre));
        if (const std::string upc = Lookup(text, kPackUpcIsrc); !upc.empty())
            AppendLine(items, indent + "    ", "UPC_EAN " + Quoted(upc));
    } else if (bIsrcItem) {
        AppendLine(items, indent + "    ", "ISRC " + Quoted(isrc));
    }
    if (items.empty() && !bDisc)
        return;
    AppendLine(sheet, indent, "CD_TEXT {");
    if (bDisc)
        AppendLine(sheet, indent, "  LANGUAGE_MAP { 0 : EN }");
    AppendLine(sheet, indent, "  LANGUAGE 0 {");
    sheet += items;
    AppendLine(sheet, indent, "  }");
    AppendLine(sheet, indent, "}");
}

} // namespace

std::string FormatTocFile(const DiscImage& disc)
{
    std::string sheet = "CD_DA\n";
    if (!disc.catalog.empty())
        AppendLine(sheet, "", "CATALOG " + Quoted(disc.catalog));
    std::vector<int> everywhere;
    for (const int nPack : kEverywherePacks)
        if (AnyHas(disc, nPack))
            everywhere.push_back(nPack);
    // A disc id asks for an ISRC item on every track, as do the ISRCs of some tracks.
    bool bIsrcItems = !Lookup(disc.text, kPackDiscId).empty();
    for (const DiscImage::Track& track : disc.tracks)
        bIsrcItems = bIsrcItems || !track.isrc.empty();
    bool bAnyText = !everywhere.empty() || bIsrcItems;
    for (const int nPack : {kPackMessage, kPackGenre, kPackUpcIsrc})
        bAnyText = bAnyText || !Lookup(disc.text, nPack).empty();
    for (const DiscImage::Track& track : disc.tracks)
        bAnyText = bAnyText || !Lookup(track.text, kPackMessage).empty();
    if (bAnyText)
        AppendTocText(sheet, "", disc.text, everywhere, true, false, "");
    for (const DiscImage::Track& track : disc.tracks) {
        const TrackLayout& layout = track.layout;
        sheet += "\nTRACK AUDIO\n";
        if (!track.isrc.empty())
            AppendLine(sheet, "", "ISRC " + Quoted(track.isrc));
        if (bAnyText)
            AppendTocText(sheet, "", track.text, everywhere, false, bIsrcItems, track.isrc);
        AppendLine(sheet, "", std::string("AUDIOFILE ") + Quoted(kImageName) + " SWAP " + Msf(layout.nPauseStart) +
                                  " " + Msf(layout.nEnd - layout.nPauseStart));
        if (layout.nStart > layout.nPauseStart)
            AppendLine(sheet, "", "START " + Msf(layout.nStart - layout.nPauseStart));
        for (const int nIndex : layout.indexes)
            AppendLine(sheet, "", "INDEX " + Msf(nIndex - layout.nStart));
    }
    return sheet;
}

} // namespace cdengine
