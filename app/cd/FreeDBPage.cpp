#include "FreeDBPage.h"

#include "OptionsResource.h"
#include "ProxyPassword.h"
#include "classlib/app/WinApp.h"
#include "classlib/core/ModuleState.h"
#include "classlib/dialogs/DataExchange.h"

namespace {
constexpr char kCddbSection[] = "CDDB";
constexpr int kMaxPort = 65535;
} // namespace

BEGIN_MESSAGE_MAP(CFreeDBPage, CPropertyPage)
    ON_BN_CLICKED(IDC_CDDB_USE_PROXY, OnUseProxy)
END_MESSAGE_MAP()

CFreeDBPage::CFreeDBPage() : CPropertyPage(IDD_FREEDB_PAGE)
{
    CWinApp* pApp = AfxGetApp();
    m_strServer = pApp->GetProfileString(kCddbSection, "Server", kDefaultCddbServer);
    m_nPort = static_cast<int>(pApp->GetProfileInt(kCddbSection, "PortNumber", 80));
    m_bUseProxy = static_cast<int>(pApp->GetProfileInt(kCddbSection, "UseProxy", 0));
    m_strProxyServer = pApp->GetProfileString(kCddbSection, "ProxyServer", "");
    m_strProxyUser = pApp->GetProfileString(kCddbSection, "ProxyUser", "");
    m_strProxyPassword = ReadProxyPassword();
    m_nProxyPort = static_cast<int>(pApp->GetProfileInt(kCddbSection, "ProxyPortNumber", 80));
}

BOOL CFreeDBPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    EnableProxyFields(m_bUseProxy);
    return TRUE;
}

void CFreeDBPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CDDB_SERVER, m_strServer);
    DDX_Text(pDX, IDC_CDDB_PORT, m_nPort);
    DDV_MinMaxInt(pDX, m_nPort, 0, kMaxPort);
    DDX_Check(pDX, IDC_CDDB_USE_PROXY, m_bUseProxy);
    DDX_Text(pDX, IDC_CDDB_PROXY_SERVER, m_strProxyServer);
    DDX_Text(pDX, IDC_CDDB_PROXY_USER, m_strProxyUser);
    DDX_Text(pDX, IDC_CDDB_PROXY_PASSWORD, m_strProxyPassword);
    DDX_Text(pDX, IDC_CDDB_PROXY_PORT, m_nProxyPort);
    DDV_MinMaxInt(pDX, m_nProxyPort, 0, kMaxPort);
}

void CFreeDBPage::OnUseProxy()
{
    EnableProxyFields(IsDlgButtonChecked(IDC_CDDB_USE_PROXY) == BST_CHECKED);
}

void CFreeDBPage::EnableProxyFields(BOOL bEnable)
{
    for (const int nID : {IDC_CDDB_PROXY_SERVER, IDC_CDDB_PROXY_USER, IDC_CDDB_PROXY_PASSWORD, IDC_CDDB_PROXY_PORT})
        ::EnableWindow(::GetDlgItem(m_hWnd, nID), bEnable);
}

void CFreeDBPage::OnOK()
{
    UpdateData(TRUE);
    CWinApp* pApp = AfxGetApp();
    pApp->WriteProfileString(kCddbSection, "Server", m_strServer);
    pApp->WriteProfileInt(kCddbSection, "PortNumber", m_nPort);
    pApp->WriteProfileInt(kCddbSection, "UseProxy", m_bUseProxy);
    pApp->WriteProfileString(kCddbSection, "ProxyServer", m_strProxyServer);
    pApp->WriteProfileString(kCddbSection, "ProxyUser", m_strProxyUser);
    WriteProxyPassword(m_strProxyPassword);
    pApp->WriteProfileInt(kCddbSection, "ProxyPortNumber", m_nProxyPort);
    CPropertyPage::OnOK();
}
