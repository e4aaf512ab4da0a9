// COleStreamFile over memory streams: what is written reads back, and stream
// failures reach the caller as exceptions.
#include <gtest/gtest.h>

#include <cstring>

#include "TestSupport.h"
#include "classlib/ole/OleStreamFile.h"

namespace {

TEST(OleStreamFile, MemoryStreamWritesSeeksAndReadsBack)
{
    COleStreamFile file;
    ASSERT_TRUE(file.CreateMemoryStream());
    const char text[] = "preset state";
    file.Write(text, sizeof text);
    EXPECT_EQ(file.GetLength(), sizeof text);
    EXPECT_EQ(file.GetPosition(), sizeof text);

    file.SeekToBegin();
    char back[sizeof text] = {};
    EXPECT_EQ(file.Read(back, sizeof back + 10), sizeof text) << "a read stops at the end";
    EXPECT_STREQ(back, text);

    file.SetLength(6);
    EXPECT_EQ(file.Seek(-2, CFile::end), 4u);
    char tail[3] = {};
    EXPECT_EQ(file.Read(tail, 2), 2u);
    EXPECT_STREQ(tail, "et");
}

TEST(OleStreamFile, StreamOnAGlobalBlockSeesTheBlocksBytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(block), "WAVE", 4);
    GlobalUnlock(block);

    COleStreamFile file;
    ASSERT_TRUE(file.CreateStreamOnHGlobal(block, TRUE));
    char bytes[5] = {};
    EXPECT_EQ(file.Read(bytes, 4), 4u);
    EXPECT_STREQ(bytes, "WAVE");

    // Detached, the stream is the caller's; the file no longer reaches it.
    IStream* stream = file.Detach();
    ASSERT_NE(stream, nullptr);
    stream->Release();
    EXPECT_THROW(file.GetLength(), CFileException*);
}

TEST(OleStreamFile, StreamFailureThrowsOleException)
{
    COleStreamFile file;
    ASSERT_TRUE(file.CreateMemoryStream());
    try {
        file.Seek(-1, CFile::begin);
        FAIL() << "seeking before the start must fail";
    } catch (COleException* exception) {
        EXPECT_TRUE(FAILED(exception->m_sc));
        exception->Delete();
    }
}

} // namespace
