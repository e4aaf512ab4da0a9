#include "ProxyPassword.h"

#include <windows.h>
#include <wincrypt.h>

#include <memory>

#include "classlib/app/WinApp.h"
#include "classlib/core/LocalMemory.h"
#include "classlib/core/ModuleState.h"

namespace {

constexpr char kSection[] = "CDDB";
constexpr char kEntry[] = "ProxyPassword";

} // namespace

void WriteProxyPassword(const CString& strPassword)
{
    DATA_BLOB plain = {static_cast<DWORD>(strPassword.GetLength()),
                       reinterpret_cast<BYTE*>(const_cast<char*>(strPassword.GetString()))};
    DATA_BLOB sealed = {};
    if (!::CryptProtectData(&plain, L"CDDB proxy password", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                            &sealed))
        return;
    LocalMemory owner;
    owner.Reset(sealed.pbData);
    AfxGetApp()->WriteProfileBinary(kSection, kEntry, sealed.pbData, sealed.cbData);
}

CString ReadProxyPassword()
{
    CWinApp* pApp = AfxGetApp();
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    if (!pApp->GetProfileBinary(kSection, kEntry, &pData, &nBytes)) {
        // A value stored as typed by an older version: sealed from now on.
        const CString strPlain = pApp->GetProfileString(kSection, kEntry, "");
        if (!strPlain.IsEmpty())
            WriteProxyPassword(strPlain);
        return strPlain;
    }
    const std::unique_ptr<BYTE[]> sealedData(pData);
    DATA_BLOB sealed = {nBytes, pData};
    DATA_BLOB plain = {};
    if (!::CryptUnprotectData(&sealed, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &plain))
        return CString();
    LocalMemory owner;
    owner.Reset(plain.pbData);
    return CString(reinterpret_cast<const char*>(plain.pbData), static_cast<int>(plain.cbData));
}
