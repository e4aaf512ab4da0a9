// Exceptions: thrown as heap objects, released with Delete, with causes and
// messages the user can read.
#include <gtest/gtest.h>

#include "classlib/ClassLib.h"

namespace {

TEST(Exceptions, SystemErrorsMapToFileCauses)
{
    const struct {
        LONG osError;
        int cause;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
        {ERROR_PATH_NOT_FOUND, CFileException::badPath},
        {ERROR_ACCESS_DENIED, CFileException::accessDenied},
        {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
        {ERROR_DISK_FULL, CFileException::diskFull},
        {ERROR_HANDLE_EOF, CFileException::endOfFile},
        {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
        {ERROR_NOT_ENOUGH_MEMORY, CFileException::genericException},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.cause, CFileException::OsErrorToException(c.osError)) << c.osError;
}

TEST(Exceptions, ThrownExceptionsCarryCauseAndName)
{
    try {
        CFileException::ThrowOsError(ERROR_FILE_NOT_FOUND, "C:\\missing.wav");
        FAIL();
    } catch (CException* e) {
        auto* pFileError = DYNAMIC_DOWNCAST(CFileException, e);
        ASSERT_NE(nullptr, pFileError);
        EXPECT_EQ(CFileException::fileNotFound, pFileError->m_cause);
        EXPECT_EQ(ERROR_FILE_NOT_FOUND, pFileError->m_lOsError);
        char text[256];
        EXPECT_TRUE(e->GetErrorMessage(text, sizeof text));
        EXPECT_NE(nullptr, strstr(text, "C:\\missing.wav"));
        e->Delete();
    }

    try {
        AfxThrowArchiveException(CArchiveException::badClass, "layout");
        FAIL();
    } catch (CException* e) {
        auto* pArchiveError = DYNAMIC_DOWNCAST(CArchiveException, e);
        ASSERT_NE(nullptr, pArchiveError);
        EXPECT_EQ(CArchiveException::badClass, pArchiveError->m_cause);
        EXPECT_EQ("layout", pArchiveError->m_strFileName);
        e->Delete();
    }

    // A message that does not fit is cut, never overrun.
    CFileException longName(CFileException::accessDenied, ERROR_ACCESS_DENIED, CString('n', 400));
    char small[16];
    memset(small, 'x', sizeof small);
    EXPECT_TRUE(longName.GetErrorMessage(small, 10));
    EXPECT_EQ(9u, strlen(small));
    EXPECT_EQ('x', small[10]);
}

TEST(Exceptions, MemoryExceptionIsSharedAndSurvivesDelete)
{
    CException* first = nullptr;
    CException* second = nullptr;
    try {
        AfxThrowMemoryException();
    } catch (CException* e) {
        first = e;
        e->Delete();
    }
    try {
        AfxThrowMemoryException();
    } catch (CException* e) {
        second = e;
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CMemoryException)));
        e->Delete();
    }
    EXPECT_EQ(first, second);
}

TEST(Exceptions, OleStatusCodes)
{
    COleException ole(DISP_E_TYPEMISMATCH);
    CMemoryException memory(FALSE);
    CNotSupportedException notSupported(FALSE);
    CInvalidArgException invalid(FALSE);
    CResourceException resource(FALSE);
    EXPECT_EQ(DISP_E_TYPEMISMATCH, COleException::Process(&ole));
    EXPECT_EQ(E_OUTOFMEMORY, COleException::Process(&memory));
    EXPECT_EQ(E_NOTIMPL, COleException::Process(&notSupported));
    EXPECT_EQ(E_INVALIDARG, COleException::Process(&invalid));
    EXPECT_EQ(E_UNEXPECTED, COleException::Process(&resource));
}

} // namespace
