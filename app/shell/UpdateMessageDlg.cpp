#include "UpdateMessageDlg.h"

#include "MainFrameResource.h"
#include "UpdateCheck.h"
#include "classlib/app/WinApp.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComVariant.h"
#include "classlib/dialogs/DataExchange.h"
#include "classlib/windows/WindowMessageMap.h"

namespace {

// The system's web browser control and its automation interface.
const CLSID kWebBrowserClass = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
const IID kWebBrowser2Interface = {0xD30C1661, 0xCDAF, 0x11D0, {0x8A, 0x3E, 0x00, 0xC0, 0x4F, 0xC9, 0xE2, 0x6E}};
const UINT kBrowserId = 59648;

} // namespace

IMPLEMENT_DYNAMIC(CUpdateMessageDlg, CDialog)

BEGIN_MESSAGE_MAP(CUpdateMessageDlg, CDialog)
    ON_BN_CLICKED(IDC_UPDATE_NEXT, OnNext)
    ON_BN_CLICKED(IDC_UPDATE_PREVIOUS, OnPrevious)
END_MESSAGE_MAP()

CUpdateMessageDlg::CUpdateMessageDlg(CWnd* pParentWnd) : CDialog(IDD_UPDATE_MESSAGES, pParentWnd) {}

CUpdateMessageDlg::~CUpdateMessageDlg() = default;

CString CUpdateMessageDlg::GetCurrentMessage() const
{
    return m_current ? m_messages.GetAt(m_current) : CString();
}

void CUpdateMessageDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_UPDATE_DONT_SHOW, m_dontShowAgain);
    DDX_Control(pDX, IDC_UPDATE_PREVIOUS, m_previous);
    DDX_Control(pDX, IDC_UPDATE_NEXT, m_next);
}

BOOL CUpdateMessageDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect place;
    if (CWnd* pMark = GetDlgItem(IDC_UPDATE_BROWSER_PLACE)) {
        pMark->GetWindowRect(&place);
        ScreenToClient(&place);
        pMark->ShowWindow(SW_HIDE);
    }
    // Without the browser the buttons still page through the messages.
    IUnknown* pControl = nullptr;
    if (m_browserHost.CreateControl(kWebBrowserClass, nullptr, WS_CHILD | WS_VISIBLE, place, this, kBrowserId) &&
        (pControl = m_browserHost.GetControlUnknown()) != nullptr)
        pControl->QueryInterface(kWebBrowser2Interface, reinterpret_cast<void**>(&m_pBrowser));
    if (POSITION first = m_messages.GetHeadPosition())
        ShowMessage(first);
    UpdateButtons();
    return TRUE;
}

void CUpdateMessageDlg::Navigate(const CString& strAddress)
{
    if (!m_pBrowser)
        return;
    CComBSTR address(strAddress.GetString());
    CComVariant flags(0L);
    CComVariant targetFrame(L"");
    CComVariant headers(L"");
    CComVariant postData;
    m_pBrowser->Navigate(address, &flags, &targetFrame, &postData, &headers);
}

void CUpdateMessageDlg::ShowMessage(POSITION pos)
{
    m_current = pos;
    Navigate(GetLineValue("url", m_messages.GetAt(pos)));
}

void CUpdateMessageDlg::OnNext()
{
    if (!m_current)
        return;
    POSITION next = m_current;
    m_messages.GetNext(next);
    if (next)
        ShowMessage(next);
    UpdateButtons();
}

void CUpdateMessageDlg::OnPrevious()
{
    if (!m_current)
        return;
    POSITION previous = m_current;
    m_messages.GetPrev(previous);
    if (previous)
        ShowMessage(previous);
    UpdateButtons();
}

void CUpdateMessageDlg::UpdateButtons()
{
    m_next.EnableWindow(m_current && m_current != m_messages.GetTailPosition());
    m_previous.EnableWindow(m_current && m_current != m_messages.GetHeadPosition());
}

void CUpdateMessageDlg::OnOK()
{
    if (m_dontShowAgain.GetCheck() == BST_CHECKED)
        AfxGetApp()->WriteProfileInt(kUpdatesSection, kLastBuildEntry, m_nOfferedBuild);
    EndDialog(IDOK);
}
