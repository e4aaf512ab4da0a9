#pragma once
// The 128-byte ID3v1 tag that ends every exported MP3 file.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Mp3MetaData
{
    std::string title;
    std::string artist;
    std::string album;
    std::string year;
    std::string genre;
};

using Id3v1Tag = std::array<std::uint8_t, 128>;

// Texts longer than their fields are cut; shorter ones are padded with zero
// bytes. The comment is left empty.
Id3v1Tag BuildId3v1Tag(const Mp3MetaData& metaData);

// The genre's code in the ID3v1 list, matched ignoring case; 12 ("Other")
// for an unknown or empty name.
std::uint8_t Id3v1GenreCode(std::string_view genre);
