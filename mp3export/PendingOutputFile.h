#pragma once
// An output file that is written under a temporary name beside its target
// and replaces the target only once it is complete, so that a failed or
// broken-off export never leaves a half-written file under the target name.
#include <windows.h>

#include <string>

class CPendingOutputFile
{
public:
    CPendingOutputFile() = default;
    ~CPendingOutputFile();
    CPendingOutputFile(const CPendingOutputFile&) = delete;
    CPendingOutputFile& operator=(const CPendingOutputFile&) = delete;

    // Refuses a target that exists but cannot be written, then creates the
    // temporary file in the target's folder. A previous pending file is
    // discarded first.
    HRESULT Create(const std::wstring& target);
    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }

    // Appends at the end of the file; the first failure is kept and every
    // later write is skipped.
    void Write(const void* data, DWORD size);
    HRESULT WriteResult() const { return m_writeResult; }

    // Closes the handle and keeps the temporary file, for tools that open
    // it by name before it is committed.
    void Close();
    // The temporary file's path in a form that narrow-character file
    // functions can open (the short path when the long one does not fit the
    // ANSI code page).
    std::string NarrowTemporaryPath() const;

    // Moves the finished file over the target; a failure discards it.
    HRESULT Commit();
    // Closes and deletes the temporary file.
    void Discard();

private:
    HANDLE m_handle = INVALID_HANDLE_VALUE;
    std::wstring m_target;
    std::wstring m_temporary;
    HRESULT m_writeResult = S_OK;
};
