#include "document/EarlyImport.h"

#include "EngineServices.h"
#include "FilterLookup.h"
#include "classlib/com/ComBSTR.h"

#include <utility>

namespace {

CString FullPath(LPCSTR lpszPathName)
{
    char szFull[MAX_PATH * 2] = {};
    const DWORD nLength = GetFullPathNameA(lpszPathName, sizeof szFull, szFull, nullptr);
    return nLength > 0 && nLength < sizeof szFull ? CString(szFull) : CString(lpszPathName);
}

// Only one file is begun, and only until a document takes it.
struct CEarlyImport
{
    CString m_strPath;
    std::optional<CStartedImport> m_started;
};

CEarlyImport& Pending()
{
    static CEarlyImport pending;
    return pending;
}

} // namespace

bool IsImportableFormat(long nRate, short nChannels, long nBits)
{
    return nRate > 0 && (nChannels == 1 || nChannels == 2) && (nBits == 8 || nBits == 16 || nBits == 24 || nBits == 32);
}

void BeginEarlyImport(LPCSTR lpszPathName)
{
    CStartedImport started;
    started.m_pFilter.Attach(FindImportFilter(lpszPathName));
    if (!started.m_pFilter ||
        FAILED(CreateEngineObject(CLSID_AudioStorage, IID_IAudioStorage, &started.m_pStorage)))
        return;
    CComQIPtr<IAudioWriter> writer(started.m_pStorage);
    CComQIPtr<IImportFileInfo> info(started.m_pFilter);
    CComQIPtr<ICoreTask> task(started.m_pFilter);
    if (!writer || !info || !task || FAILED(started.m_pFilter->Open(CComBSTR(lpszPathName), writer)) ||
        FAILED(info->GetFormat(&started.m_nRate, &started.m_nChannels)) ||
        FAILED(info->GetSampleFormat(&started.m_nBits)) ||
        !IsImportableFormat(started.m_nRate, started.m_nChannels, started.m_nBits) ||
        FAILED(started.m_pStorage->SetResolution(static_cast<short>(started.m_nBits), 0)) || task->Start() != S_OK)
        return;
    Pending() = {FullPath(lpszPathName), std::move(started)};
}

std::optional<CStartedImport> TakeEarlyImport(LPCSTR lpszPathName)
{
    CEarlyImport& pending = Pending();
    if (!pending.m_started || pending.m_strPath.CompareNoCase(FullPath(lpszPathName)) != 0)
        return std::nullopt;
    return std::exchange(pending.m_started, std::nullopt);
}

void DropEarlyImport()
{
    CEarlyImport& pending = Pending();
    if (pending.m_started) {
        if (CComQIPtr<ICoreTask> task{pending.m_started->m_pFilter})
            task->Abort();
        pending.m_started.reset();
    }
}
