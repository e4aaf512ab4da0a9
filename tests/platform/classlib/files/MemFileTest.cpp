// Memory files: growth in steps, zero-filled gaps, attached blocks and
// global memory for the clipboard.
#include <gtest/gtest.h>

#include "classlib/ClassLib.h"

#include <string>
#include <vector>

namespace {

std::string Content(const CMemFile& file)
{
    return std::string(reinterpret_cast<const char*>(file.GetBuffer()), static_cast<size_t>(file.GetLength()));
}

int CauseOf(CException* e)
{
    auto* pFileError = DYNAMIC_DOWNCAST(CFileException, e);
    int cause = pFileError ? pFileError->m_cause : (e->IsKindOf(RUNTIME_CLASS(CMemoryException)) ? 100 : -2);
    e->Delete();
    return cause;
}

TEST(CMemFile, GrowsInStepsAndFillsGapsWithZeros)
{
    CMemFile file(16);
    file.Write("abc", 3);
    EXPECT_EQ(16u, file.GetBufferSize());
    file.Write(std::string(20, 'x').data(), 20);
    EXPECT_EQ(23u, file.GetLength());
    EXPECT_EQ(32u, file.GetBufferSize());

    // Writing past the end leaves zeros between the old end and the data.
    file.Seek(30, CFile::begin);
    file.Write("z", 1);
    EXPECT_EQ(31u, file.GetLength());
    std::string content = Content(file);
    EXPECT_EQ(std::string(7, '\0'), content.substr(23, 7));
    EXPECT_EQ('z', content[30]);

    // A longer length is zero-filled too, even over bytes written before.
    file.SetLength(2);
    file.SetLength(5);
    EXPECT_EQ(std::string("ab\0\0\0", 5), Content(file));
    EXPECT_EQ(2u, file.GetPosition());

    char buffer[8] = {};
    file.SeekToBegin();
    EXPECT_EQ(5u, file.Read(buffer, sizeof buffer));
    EXPECT_EQ(0u, file.Read(buffer, sizeof buffer));

    try {
        file.Seek(-1, CFile::begin);
        FAIL();
    } catch (CException* e) {
        EXPECT_EQ(CFileException::badSeek, CauseOf(e));
    }
}

TEST(CMemFile, AttachedFixedBlockIsReadAndNeverOverrun)
{
    char block[6] = {'h', 'e', 'l', 'l', 'o', '#'};
    CMemFile file(reinterpret_cast<BYTE*>(block), 5);
    EXPECT_EQ(5u, file.GetLength());
    char buffer[8] = {};
    EXPECT_EQ(5u, file.Read(buffer, sizeof buffer));
    EXPECT_STREQ("hello", buffer);

    file.Seek(3, CFile::begin);
    file.Write("LO", 2);
    EXPECT_EQ(std::string("helLO#"), std::string(block, 6));
    try {
        file.Write("!", 1);
        FAIL();
    } catch (CException* e) {
        EXPECT_EQ(100, CauseOf(e));
    }
    EXPECT_EQ('#', block[5]);

    EXPECT_EQ(reinterpret_cast<BYTE*>(block), file.Detach());
    EXPECT_EQ(0u, file.GetLength());
}

TEST(CMemFile, AttachedGrowableBlockMovesIntoItsOwnMemory)
{
    BYTE block[4] = {};
    CMemFile file;
    file.Attach(block, sizeof block, 8);
    EXPECT_EQ(0u, file.GetLength());
    file.Write("abcd", 4);
    EXPECT_EQ(block, file.GetBuffer());
    file.Write("efg", 3);
    EXPECT_NE(block, file.GetBuffer());
    EXPECT_EQ("abcdefg", Content(file));
    EXPECT_EQ(8u, file.GetBufferSize());

    BYTE* pOwned = file.Detach();
    EXPECT_EQ(0, memcmp(pOwned, "abcdefg", 7));
    free(pOwned);
}

TEST(CSharedFile, HandsOverGlobalMemory)
{
    CSharedFile writer;
    writer.Write("clip", 4);
    HGLOBAL hMem = writer.Detach();
    ASSERT_NE(nullptr, hMem);
    EXPECT_EQ(0u, writer.GetLength());
    EXPECT_GE(GlobalSize(hMem), 4u);
    {
        const char* p = static_cast<const char*>(GlobalLock(hMem));
        EXPECT_EQ(0, memcmp(p, "clip", 4));
        GlobalUnlock(hMem);
    }

    CSharedFile reader;
    reader.SetHandle(hMem, FALSE);
    char buffer[4];
    EXPECT_EQ(4u, reader.Read(buffer, 4));
    EXPECT_EQ(0, memcmp(buffer, "clip", 4));
    reader.Seek(0, CFile::end);
    try {
        reader.Write("more", 4);
        FAIL();
    } catch (CException* e) {
        EXPECT_EQ(100, CauseOf(e));
    }
    // The reader owns the block now and frees it.
}

TEST(CSharedFile, ArchiveThroughGlobalMemoryGrowsInSteps)
{
    CSharedFile file(GMEM_MOVEABLE, 4096);
    {
        CArchive ar(&file, CArchive::store);
        ar << CString('q', 5000);
    }
    EXPECT_EQ(5003u, file.GetLength());
    EXPECT_EQ(8192u, file.GetBufferSize());
    HGLOBAL hMem = file.Detach();
    CSharedFile reader;
    reader.SetHandle(hMem);
    CArchive ar(&reader, CArchive::load);
    CString text;
    ar >> text;
    EXPECT_EQ(5000, text.GetLength());
}

} // namespace
