#include "PendingOutputFile.h"

#include "classlib/core/KernelHandle.h"

#include <vector>

namespace {

HRESULT LastError()
{
    const DWORD error = GetLastError();
    return error == ERROR_SUCCESS ? E_FAIL : HRESULT_FROM_WIN32(error);
}

// Read-only targets are refused explicitly: Wine running as the superuser
// would open and replace them.
HRESULT CheckTargetWritable(const std::wstring& target)
{
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    const KernelHandle probe(CreateFileW(target.c_str(), GENERIC_WRITE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (probe)
        return S_OK;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(error);
}

HRESULT FolderOf(const std::wstring& path, std::wstring& folder)
{
    wchar_t* filePart = nullptr;
    std::vector<wchar_t> full(MAX_PATH);
    DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), &filePart);
    if (length >= full.size()) {
        full.resize(length + 1);
        length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), &filePart);
    }
    if (length == 0 || length >= full.size())
        return LastError();
    if (!filePart)
        return HRESULT_FROM_WIN32(ERROR_INVALID_NAME);
    folder.assign(full.data(), filePart);
    return S_OK;
}

std::string Narrow(const std::wstring& text, bool& lossy)
{
    BOOL usedDefault = FALSE;
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, nullptr, 0, nullptr,
                                         &usedDefault);
    std::string result(size > 0 ? size : 1, '\0');
    if (size > 0)
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, result.data(), size, nullptr,
                            &usedDefault);
    result.resize(result.size() - 1);
    lossy = size <= 0 || usedDefault;
    return result;
}

} // namespace

CPendingOutputFile::~CPendingOutputFile()
{
    Discard();
}

HRESULT CPendingOutputFile::Create(const std::wstring& target)
{
    Discard();
    HRESULT result = CheckTargetWritable(target);
    std::wstring folder;
    if (SUCCEEDED(result))
        result = FolderOf(target, folder);
    if (FAILED(result))
        return result;

    wchar_t temporary[MAX_PATH] = {};
    if (folder.size() >= MAX_PATH - 14 || !GetTempFileNameW(folder.c_str(), L"hvx", 0, temporary))
        return folder.size() >= MAX_PATH - 14 ? HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE) : LastError();
    m_temporary = temporary;
    m_handle = CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_handle == INVALID_HANDLE_VALUE) {
        result = LastError();
        DeleteFileW(temporary);
        m_temporary.clear();
        return result;
    }
    m_target = target;
    m_writeResult = S_OK;
    return S_OK;
}

void CPendingOutputFile::Write(const void* data, DWORD size)
{
    if (FAILED(m_writeResult) || size == 0)
        return;
    if (!IsOpen()) {
        m_writeResult = E_UNEXPECTED;
        return;
    }
    DWORD written = 0;
    if (SetFilePointer(m_handle, 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR)
        m_writeResult = LastError();
    else if (!WriteFile(m_handle, data, size, &written, nullptr))
        m_writeResult = LastError();
    else if (written != size)
        m_writeResult = HRESULT_FROM_WIN32(ERROR_DISK_FULL);
}

void CPendingOutputFile::Close()
{
    if (IsOpen()) {
        if (!CloseHandle(m_handle) && SUCCEEDED(m_writeResult))
            m_writeResult = LastError();
        m_handle = INVALID_HANDLE_VALUE;
    }
}

std::string CPendingOutputFile::NarrowTemporaryPath() const
{
    bool lossy = false;
    std::string narrow = Narrow(m_temporary, lossy);
    if (!lossy)
        return narrow;
    wchar_t shortPath[MAX_PATH] = {};
    const DWORD length = GetShortPathNameW(m_temporary.c_str(), shortPath, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return narrow;
    return Narrow(shortPath, lossy);
}

HRESULT CPendingOutputFile::Commit()
{
    Close();
    HRESULT result = m_writeResult;
    if (SUCCEEDED(result) && m_temporary.empty())
        result = E_UNEXPECTED;
    if (SUCCEEDED(result))
        result = CheckTargetWritable(m_target);
    if (SUCCEEDED(result) &&
        !MoveFileExW(m_temporary.c_str(), m_target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        result = LastError();
    if (FAILED(result)) {
        Discard();
        return result;
    }
    m_temporary.clear();
    m_target.clear();
    return S_OK;
}

void CPendingOutputFile::Discard()
{
    Close();
    if (!m_temporary.empty())
        DeleteFileW(m_temporary.c_str());
    m_temporary.clear();
    m_target.clear();
}
