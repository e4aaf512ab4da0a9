// The ID3v1 tag: field layout, cutting of long texts and genre codes.
#include <gtest/gtest.h>

#include <string>

#include "Id3v1Tag.h"

namespace {

std::string Field(const Id3v1Tag& tag, size_t offset, size_t size)
{
    return std::string(reinterpret_cast<const char*>(tag.data()) + offset, size);
}

TEST(Id3v1Tag, PlacesEveryFieldAndPadsWithZeros)
{
    const Id3v1Tag tag = BuildId3v1Tag({"Title", "Artist", "Album", "1987", "Jazz"});
    EXPECT_EQ(Field(tag, 0, 3), "TAG");
    EXPECT_EQ(Field(tag, 3, 30), "Title" + std::string(25, '\0'));
    EXPECT_EQ(Field(tag, 33, 30), "Artist" + std::string(24, '\0'));
    EXPECT_EQ(Field(tag, 63, 30), "Album" + std::string(25, '\0'));
    EXPECT_EQ(Field(tag, 93, 4), "1987");
    EXPECT_EQ(Field(tag, 97, 30), std::string(30, '\0'));
    EXPECT_EQ(tag[127], 8);
}

TEST(Id3v1Tag, CutsTextsAtTheirFieldsWithoutOverrunningTheNext)
{
    const std::string thirty(30, 't');
    const std::string long_(45, 'a');
    const Id3v1Tag tag = BuildId3v1Tag({thirty, long_, "", "19999", ""});
    EXPECT_EQ(Field(tag, 3, 30), thirty);
    EXPECT_EQ(Field(tag, 33, 30), std::string(30, 'a'));
    EXPECT_EQ(Field(tag, 63, 30), std::string(30, '\0'));
    EXPECT_EQ(Field(tag, 93, 4), "1999");
    EXPECT_EQ(Field(tag, 97, 30), std::string(30, '\0'));
    EXPECT_EQ(tag[127], 12);
}

TEST(Id3v1Tag, GenreCodes)
{
    const struct {
        const char* name;
        int code;
    } cases[] = {
        {"Rock", 17},       {"rOCK", 17},           {"Blues", 0},          {"Hard Rock", 79},
        {"hard rock", 79},  {"Meditative", 45},     {"Instrumental Rock", 47}, {"Southern Rock", 56},
        {"Cult", 58},       {"Instrumental Pop", 12}, {"Comedy", 12},      {"", 12},
        {"Rock ", 12},      {"Polka", 75},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Id3v1GenreCode(c.name), c.code) << c.name;
}

} // namespace
