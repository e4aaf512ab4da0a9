#include "Id3v1Tag.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

namespace {

// The ID3v1 genre list up to "Hard Rock"; codes 46 and 57 are not offered.
const std::pair<std::uint8_t, const char*> kGenres[] = {
    {0, "Blues"}, {1, "Classic Rock"}, {2, "Country"}, {3, "Dance"}, {4, "Disco"}, {5, "Funk"},
    {6, "Grunge"}, {7, "Hip-Hop"}, {8, "Jazz"}, {9, "Metal"}, {10, "New Age"}, {11, "Oldies"},
    {12, "Other"}, {13, "Pop"}, {14, "R&B"}, {15, "Rap"}, {16, "Reggae"}, {17, "Rock"},
    {18, "Techno"}, {19, "Industrial"}, {20, "Alternative"}, {21, "Ska"}, {22, "Death Metal"},
    {23, "Pranks"}, {24, "Soundtrack"}, {25, "Euro-Techno"}, {26, "Ambient"}, {27, "Trip-Hop"},
    {28, "Vocal"}, {29, "Jazz+Funk"}, {30, "Fusion"}, {31, "Trance"}, {32, "Classical"},
    {33, "Instrumental"}, {34, "Acid"}, {35, "House"}, {36, "Game"}, {37, "Sound Clip"},
    {38, "Gospel"}, {39, "Noise"}, {40, "AlternRock"}, {41, "Bass"}, {42, "Soul"}, {43, "Punk"},
    {44, "Space"}, {45, "Meditative"}, {47, "Instrumental Rock"}, {48, "Ethnic"}, {49, "Gothic"},
    {50, "Darkwave"}, {51, "Techno-Industrial"}, {52, "Electronic"}, {53, "Pop-Folk"},
    {54, "Eurodance"}, {55, "Dream"}, {56, "Southern Rock"}, {58, "Cult"}, {59, "Gangsta"},
    {60, "Top 40"}, {61, "Christian Rap"}, {62, "Pop/Funk"}, {63, "Jungle"}, {64, "Native American"},
    {65, "Cabaret"}, {66, "New Wave"}, {67, "Psychadelic"}, {68, "Rave"}, {69, "Showtunes"},
    {70, "Trailer"}, {71, "Lo-Fi"}, {72, "Tribal"}, {73, "Acid Punk"}, {74, "Acid Jazz"},
    {75, "Polka"}, {76, "Retro"}, {77, "Musical"}, {78, "Rock & Roll"}, {79, "Hard Rock"},
};
static_assert(std::size(kGenres) == 78);

const std::uint8_t kOtherGenre = 12;

bool EqualIgnoringCase(std::string_view left, std::string_view right)
{
    return std::equal(left.begin(), left.end(), right.begin(), right.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

void PutField(Id3v1Tag& tag, std::size_t offset, std::size_t size, const std::string& text)
{
    std::memcpy(tag.data() + offset, text.data(), std::min(size, text.size()));
}

} // namespace

std::uint8_t Id3v1GenreCode(std::string_view genre)
{
    for (const auto& [code, name] : kGenres) {
        if (EqualIgnoringCase(genre, name))
            return code;
    }
    return kOtherGenre;
}

Id3v1Tag BuildId3v1Tag(const Mp3MetaData& metaData)
{
    Id3v1Tag tag = {};
    std::memcpy(tag.data(), "TAG", 3);
    PutField(tag, 3, 30, metaData.title);
    PutField(tag, 33, 30, metaData.artist);
    PutField(tag, 63, 30, metaData.album);
    PutField(tag, 93, 4, metaData.year);
    tag[127] = Id3v1GenreCode(metaData.genre);
    return tag;
}
