// Files on disk: errors as CFileException with cause and name, reading,
// writing, text lines and finding files.
#include <gtest/gtest.h>

#include "classlib/ClassLib.h"

#include <string>
#include <vector>

namespace {

class TempFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        m_folder.Format("%sclasslib-files-%lu", temp, GetCurrentProcessId());
        CreateDirectoryA(m_folder, nullptr);
    }
    void TearDown() override
    {
        CFileFind finder;
        for (BOOL more = finder.FindFile(m_folder + "\\*.*"); more;) {
            more = finder.FindNextFile();
            if (!finder.IsDots())
                DeleteFileA(finder.GetFilePath());
        }
        finder.Close();
        RemoveDirectoryA(m_folder);
    }
    CString PathOf(LPCSTR name) const { return m_folder + "\\" + name; }

    CString m_folder;
};

std::string ReadAll(LPCSTR path)
{
    CFile file(path, CFile::modeRead | CFile::shareDenyNone);
    std::string content(static_cast<size_t>(file.GetLength()), '\0');
    file.Read(content.data(), static_cast<UINT>(content.size()));
    return content;
}

using CFileTest = TempFolder;

TEST_F(CFileTest, WritesReadsSeeksAndSetsLength)
{
    CString path = PathOf("data.bin");
    {
        CFile file(path, CFile::modeCreate | CFile::modeReadWrite);
        file.Write("0123456789", 10);
        EXPECT_EQ(10u, file.GetLength());
        EXPECT_EQ(4u, file.Seek(-6, CFile::end));
        char buffer[3] = {};
        EXPECT_EQ(2u, file.Read(buffer, 2));
        EXPECT_STREQ("45", buffer);
        file.SetLength(5);
        EXPECT_EQ(5u, file.GetLength());
        EXPECT_EQ("data.bin", file.GetFileName());
        EXPECT_EQ("data", file.GetFileTitle());
        EXPECT_EQ(path, file.GetFilePath());
        file.Close();
        EXPECT_EQ(CFile::hFileNull, file.m_hFile);
    }
    EXPECT_EQ("01234", ReadAll(path));

    // modeNoTruncate keeps what is there.
    CFile append(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
    append.SeekToEnd();
    append.Write("!", 1);
    append.Close();
    EXPECT_EQ("01234!", ReadAll(path));
}

TEST_F(CFileTest, FailuresNameTheCauseAndTheFile)
{
    CString missing = PathOf("missing.wav");
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(missing, CFile::modeRead, &error));
    EXPECT_EQ(CFileException::fileNotFound, error.m_cause);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, error.m_lOsError);
    EXPECT_EQ(missing, error.m_strFileName);

    try {
        CFile thrown(PathOf("no folder\\x.wav"), CFile::modeRead);
        FAIL();
    } catch (CFileException* e) {
        EXPECT_EQ(CFileException::badPath, e->m_cause);
        e->Delete();
    }

    // A file held with shareDenyWrite cannot be opened for writing.
    CString held = PathOf("held.wav");
    CFile holder(held, CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite);
    EXPECT_FALSE(file.Open(held, CFile::modeWrite, &error));
    EXPECT_EQ(CFileException::sharingViolation, error.m_cause);
    CFile reader;
    EXPECT_TRUE(reader.Open(held, CFile::modeRead | CFile::shareDenyNone));

    // A closed file refuses work instead of using a dead handle.
    CFile closed;
    char byte;
    try {
        closed.Read(&byte, 1);
        FAIL();
    } catch (CFileException* e) {
        EXPECT_EQ(CFileException::invalidFile, e->m_cause);
        e->Delete();
    }

    try {
        CFile::Remove(missing);
        FAIL();
    } catch (CFileException* e) {
        EXPECT_EQ(CFileException::fileNotFound, e->m_cause);
        EXPECT_EQ(missing, e->m_strFileName);
        e->Delete();
    }
}

TEST_F(CFileTest, ArchiveThroughADiskFile)
{
    CString path = PathOf("archive.bin");
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store, 16); // a buffer smaller than the data
        ar << CString('a', 40) << 5;
        ar.Close();
    }
    EXPECT_EQ(45u, ReadAll(path).size());
    CFile file(path, CFile::modeRead);
    CArchive ar(&file, CArchive::load, 16);
    CString text;
    int number;
    ar >> text >> number;
    EXPECT_EQ(40, text.GetLength());
    EXPECT_EQ(5, number);
}

TEST_F(CFileTest, TextLinesInTextMode)
{
    CString path = PathOf("lines.txt");
    {
        CStdioFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        file.WriteString("first\n");
        file.WriteString(CString('L', 300) + "\n");
        file.WriteString("last without end");
    }
    std::string disk = ReadAll(path);
    EXPECT_EQ(0u, disk.find("first\r\nLLL"));

    CStdioFile file(path, CFile::modeRead | CFile::typeText);
    std::vector<std::string> lines;
    CString line;
    while (file.ReadString(line))
        lines.push_back(line.GetString());
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ("first", lines[0]);
    EXPECT_EQ(std::string(300, 'L'), lines[1]);
    EXPECT_EQ("last without end", lines[2]);

    file.SeekToBegin();
    char buffer[32];
    ASSERT_NE(nullptr, file.ReadString(buffer, sizeof buffer));
    EXPECT_STREQ("first\n", buffer);

    CStdioFile binary(path, CFile::modeRead | CFile::typeBinary);
    ASSERT_TRUE(binary.ReadString(line));
    EXPECT_EQ("first", line); // a "\r" before the line end goes too
}

TEST_F(CFileTest, FindsFilesByNameAndPattern)
{
    for (const char* name : {"a.wav", "b.WAV", "c.mp3"}) {
        CFile file(PathOf(name), CFile::modeCreate | CFile::modeWrite);
        file.Write("1234", 4);
    }

    CFileFind finder;
    ASSERT_TRUE(finder.FindFile(PathOf("a.wav")));
    EXPECT_FALSE(finder.FindNextFile()); // the only match
    EXPECT_EQ("a.wav", finder.GetFileName());
    EXPECT_EQ(PathOf("a.wav"), finder.GetFilePath());
    EXPECT_EQ("a", finder.GetFileTitle());
    EXPECT_EQ(m_folder, finder.GetRoot());
    EXPECT_EQ(4u, finder.GetLength());
    EXPECT_FALSE(finder.IsDirectory());

    std::vector<std::string> names;
    for (BOOL more = finder.FindFile(PathOf("*.wav")); more;) {
        more = finder.FindNextFile();
        names.push_back(finder.GetFileName().GetString());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"a.wav", "b.WAV"}), names);

    EXPECT_FALSE(finder.FindFile(PathOf("none.*")));
    try {
        finder.GetFileName();
        FAIL();
    } catch (CException* e) {
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CInvalidArgException)));
        e->Delete();
    }
}

} // namespace
