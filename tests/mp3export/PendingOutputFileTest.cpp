// The output file replaces its target only once it is committed.
#include <gtest/gtest.h>

#include "PendingOutputFile.h"
#include "ScratchFolder.h"

namespace {

using Names = std::vector<std::string>;

TEST(PendingOutputFile, CommitReplacesTheTargetWithTheWrittenBytes)
{
    ScratchFolder folder;
    WriteWholeFile(folder.Path("out.mp3"), "old contents");
    CPendingOutputFile file;
    ASSERT_EQ(file.Create(folder.WidePath("out.mp3")), S_OK);
    file.Write("new ", 4);
    EXPECT_EQ(ReadWholeFile(folder.Path("out.mp3")), "old contents");
    file.Write("bytes", 5);
    ASSERT_EQ(file.Commit(), S_OK);
    EXPECT_EQ(ReadWholeFile(folder.Path("out.mp3")), "new bytes");
    EXPECT_EQ(folder.Files(), Names{"out.mp3"});
}

TEST(PendingOutputFile, DiscardingLeavesTheTargetAsItWas)
{
    ScratchFolder folder;
    WriteWholeFile(folder.Path("kept.mp3"), "old contents");
    {
        CPendingOutputFile kept;
        ASSERT_EQ(kept.Create(folder.WidePath("kept.mp3")), S_OK);
        kept.Write("half", 4);
        CPendingOutputFile fresh;
        ASSERT_EQ(fresh.Create(folder.WidePath("fresh.mp3")), S_OK);
        fresh.Write("half", 4);
        fresh.Discard();
    } // destroyed without a commit
    EXPECT_EQ(ReadWholeFile(folder.Path("kept.mp3")), "old contents");
    EXPECT_EQ(folder.Files(), Names{"kept.mp3"});
}

TEST(PendingOutputFile, RefusesTargetsThatCannotBeWritten)
{
    ScratchFolder folder;
    WriteWholeFile(folder.Path("locked.mp3"), "old contents");
    SetFileAttributesA(folder.Path("locked.mp3").c_str(), FILE_ATTRIBUTE_READONLY);
    CPendingOutputFile file;
    EXPECT_EQ(file.Create(folder.WidePath("locked.mp3")), HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED));
    EXPECT_EQ(file.Create(folder.WidePath("missing\\out.mp3")), HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Commit(), E_UNEXPECTED);
    EXPECT_EQ(ReadWholeFile(folder.Path("locked.mp3")), "old contents");
    EXPECT_EQ(folder.Files(), Names{"locked.mp3"});
}

TEST(PendingOutputFile, ReplacingATargetMadeReadOnlyMeanwhileFailsAndKeepsIt)
{
    ScratchFolder folder;
    WriteWholeFile(folder.Path("out.mp3"), "old contents");
    CPendingOutputFile file;
    ASSERT_EQ(file.Create(folder.WidePath("out.mp3")), S_OK);
    file.Write("new", 3);
    SetFileAttributesA(folder.Path("out.mp3").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(FAILED(file.Commit()));
    EXPECT_EQ(ReadWholeFile(folder.Path("out.mp3")), "old contents");
    EXPECT_EQ(folder.Files(), Names{"out.mp3"});
}

} // namespace
