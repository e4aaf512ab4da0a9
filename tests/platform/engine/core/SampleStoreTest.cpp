#include "CoreTestSupport.h"

#include "core/CoreError.h"
#include "core/SampleStore.h"

#include <gtest/gtest.h>

#include <numeric>

namespace audiocore::test {
namespace {

std::vector<char> Bytes(size_t count, char first)
{
    std::vector<char> bytes(count);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

std::vector<char> ReadBack(const SampleStore& store, uint64_t offset, size_t count)
{
    std::vector<char> bytes(count);
    store.Read(offset, bytes.data(), count);
    return bytes;
}

// Blocks read back the same while the writer is behind and once it is done,
// and a released extent is taken again by a write of its size.
TEST(SampleStoreTest, ReadsBeforeAndAfterTheDiskHasThem)
{
    TempFolder folder;
    SampleStore store(folder.path());
    std::vector<uint64_t> offsets;
    for (char i = 0; i < 40; ++i)
        offsets.push_back(store.Write(Bytes(100000, i).data(), 100000));
    for (char i = 0; i < 40; ++i)
        ASSERT_EQ(ReadBack(store, offsets[static_cast<size_t>(i)], 100000), Bytes(100000, i));

    store.Release(offsets[3], 100000);
    const uint64_t again = store.Write(Bytes(100000, 99).data(), 100000);
    EXPECT_EQ(again, offsets[3]);
    store.Flush();
    EXPECT_EQ(ReadBack(store, again, 100000), Bytes(100000, 99));
    const auto fifth = Bytes(100000, 5);
    EXPECT_EQ(ReadBack(store, offsets[5] + 10, 50), std::vector<char>(fifth.begin() + 10, fifth.begin() + 60));
    EXPECT_EQ(store.size(), 40u * 100000u);
}

TEST(SampleStoreTest, RefusesAFolderThatCannotHoldFiles)
{
    TempFolder folder;
    EXPECT_THROW(SampleStore(folder.path() + "/missing/deeper"), CoreError);
}

// The file goes away with the store.
TEST(SampleStoreTest, RemovesItsFile)
{
    TempFolder folder;
    std::string path;
    {
        SampleStore store(folder.path());
        store.Write(Bytes(10, 0).data(), 10);
        path = store.path();
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
} // namespace audiocore::test
