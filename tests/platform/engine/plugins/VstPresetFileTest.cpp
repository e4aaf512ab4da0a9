// VST program and bank files: the exact bytes written, and refusal of
// anything damaged or foreign.
#include "plugins/VstPresetFile.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace audiocore;

namespace {

std::uint32_t BigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
           bytes[at + 3];
}

std::string Tag(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return std::string(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + 4));
}

VstProgramFile ParameterProgram()
{
    return {0x54774770, 100, {"Half Left", false, {0.25f, 1.0f}, {}}};
}

TEST(VstPresetFile, ProgramLayoutIsBigEndianAndExact)
{
    const auto bytes = WriteProgramFile(ParameterProgram());
    ASSERT_EQ(bytes.size(), 56u + 8u);
    EXPECT_EQ(Tag(bytes, 0), "CcnK");
    EXPECT_EQ(BigEndian(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(Tag(bytes, 8), "FxCk");
    EXPECT_EQ(BigEndian(bytes, 12), 1u);
    EXPECT_EQ(BigEndian(bytes, 16), 0x54774770u);
    EXPECT_EQ(BigEndian(bytes, 20), 100u);
    EXPECT_EQ(BigEndian(bytes, 24), 2u);
    EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[28]), "Half Left");
    EXPECT_EQ(BigEndian(bytes, 56), 0x3E800000u);   // 0.25f
    EXPECT_EQ(BigEndian(bytes, 60), 0x3F800000u);   // 1.0f

    const auto read = ReadProgramFile(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->program.name, "Half Left");
    EXPECT_EQ(read->program.parameters, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_EQ(WriteProgramFile(*read), bytes);
}

TEST(VstPresetFile, BankLayoutRoundTrips)
{
    VstBankFile chunkBank;
    chunkBank.plugInId = 7;
    chunkBank.isChunk = true;
    chunkBank.programCount = 3;
    chunkBank.currentProgram = 2;
    chunkBank.chunk = {1, 2, 3, 4, 5};
    const auto chunkBytes = WriteBankFile(chunkBank);
    ASSERT_EQ(chunkBytes.size(), 160u + 5u);
    EXPECT_EQ(Tag(chunkBytes, 8), "FBCh");
    EXPECT_EQ(BigEndian(chunkBytes, 12), 2u);
    EXPECT_EQ(BigEndian(chunkBytes, 24), 3u);
    EXPECT_EQ(BigEndian(chunkBytes, 28), 2u);
    EXPECT_EQ(BigEndian(chunkBytes, 156), 5u);
    const auto chunkRead = ReadBankFile(chunkBytes);
    ASSERT_TRUE(chunkRead);
    EXPECT_EQ(WriteBankFile(*chunkRead), chunkBytes);

    VstBankFile parameterBank;
    parameterBank.plugInId = 0x54774770;
    parameterBank.currentProgram = 1;
    parameterBank.programs = {ParameterProgram().program, {"Second", false, {0.5f, 0.5f}, {}}};
    const auto bankBytes = WriteBankFile(parameterBank);
    ASSERT_EQ(bankBytes.size(), 156u + 2 * 64u);
    EXPECT_EQ(Tag(bankBytes, 8), "FxBk");
    EXPECT_EQ(Tag(bankBytes, 156), "CcnK");
    EXPECT_EQ(Tag(bankBytes, 164), "FxCk");
    const auto bankRead = ReadBankFile(bankBytes);
    ASSERT_TRUE(bankRead);
    EXPECT_EQ(bankRead->programs[1].name, "Second");
    EXPECT_EQ(WriteBankFile(*bankRead), bankBytes);
}

// Every cut of a valid file, a foreign tag and counts larger than the file
// are refused.
TEST(VstPresetFile, RefusesDamagedFiles)
{
    const auto program = WriteProgramFile(ParameterProgram());
    VstBankFile bank;
    bank.programs = {ParameterProgram().program};
    const auto bankBytes = WriteBankFile(bank);
    for (std::size_t size = 0; size < program.size(); ++size)
        EXPECT_FALSE(ReadProgramFile({program.data(), size})) << size;
    for (std::size_t size = 0; size < bankBytes.size(); ++size)
        EXPECT_FALSE(ReadBankFile({bankBytes.data(), size})) << size;

    auto foreign = program;
    std::memcpy(&foreign[8], "RIFF", 4);
    EXPECT_FALSE(ReadProgramFile(foreign));
    auto hugeCount = program;
    hugeCount[24] = 0x7F;
    EXPECT_FALSE(ReadProgramFile(hugeCount));
    auto longer = program;
    longer.push_back(0);
    EXPECT_FALSE(ReadProgramFile(longer));
    EXPECT_FALSE(ReadBankFile(program));
    EXPECT_FALSE(ReadProgramFile(bankBytes));
    auto badCurrent = bankBytes;
    badCurrent[31] = 5;
    EXPECT_FALSE(ReadBankFile(badCurrent));
}

} // namespace
