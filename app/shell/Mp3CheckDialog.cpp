#include "Mp3CheckDialog.h"

#include "MainFrameResource.h"
#include "classlib/app/WinApp.h"
#include "classlib/core/ModuleState.h"
#include "classlib/core/RegistryKey.h"
#include "classlib/dialogs/DataExchange.h"

namespace {

constexpr char kCodecValue[] = "msacm.l3acm";
constexpr char kProfessionalCodec[] = "l3codecp.acm";

CString RegisteredMp3Codec()
{
    RegistryKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, kDrivers32Key, KEY_READ) != ERROR_SUCCESS)
        return CString();
    char szValue[MAX_PATH] = {};
    DWORD nType = 0;
    DWORD nLength = sizeof szValue - 1;
    if (::RegQueryValueExA(key.Get(), kCodecValue, nullptr, &nType, reinterpret_cast<BYTE*>(szValue), &nLength) !=
            ERROR_SUCCESS ||
        nType != REG_SZ)
        return CString();
    return CString(szValue);
}

} // namespace

bool IsMp3CodecCheckNeeded()
{
    if (AfxGetApp()->GetProfileInt("Warnings", "Mp3Association", 0) == 1)
        return false;
    CString strCodec = RegisteredMp3Codec();
    strCodec.MakeLower();
    if (strCodec.Find(kProfessionalCodec) >= 0)
        return false;
    HMODULE hCodec = ::LoadLibraryA(kProfessionalCodec);
    if (!hCodec)
        return false;
    ::FreeLibrary(hCodec);
    return true;
}

CMp3CheckDialog::CMp3CheckDialog(CWnd* pParentWnd)
    : CBaseDialog(IDD_MP3_CHECK, pParentWnd),
      m_bDontShowAgain(static_cast<int>(AfxGetApp()->GetProfileInt("Warnings", "Mp3Association", 0)))
{
}

void CMp3CheckDialog::DoDataExchange(CDataExchange* pDX)
{
    CBaseDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_MP3_ASSOCIATE, m_nChoice);
    DDX_Check(pDX, IDC_MP3_DONT_SHOW, m_bDontShowAgain);
}

void CMp3CheckDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_nChoice == 0) {
        RegistryKey key;
        if (key.Open(HKEY_LOCAL_MACHINE, kDrivers32Key, KEY_ALL_ACCESS) != ERROR_SUCCESS)
            AfxMessageBox(IDS_MP3_ADMIN_RIGHTS);
        else
            ::RegSetValueExA(key.Get(), kCodecValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(kProfessionalCodec),
                             sizeof kProfessionalCodec);
    }
    AfxGetApp()->WriteProfileInt("Warnings", "Mp3Association", m_bDontShowAgain);
    EndDialog(IDOK);
}
