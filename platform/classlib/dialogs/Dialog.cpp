#include "classlib/dialogs/Dialog.h"

#include "classlib/core/Exceptions.h"
#include "classlib/core/ModuleState.h"
#include "classlib/dialogs/DataExchange.h"
#include "classlib/ole/OccManager.h"
#include "classlib/ole/OleControlContainer.h"
#include "classlib/windows/WindowPlacement.h"
#include "classlib/windows/WindowProcedure.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

namespace {

BOOL ModalDialogContinues(CWnd*) { return TRUE; }

} // namespace

INT_PTR CALLBACK AfxDlgProc(HWND, UINT message, WPARAM, LPARAM)
{
    // WM_INITDIALOG only arrives here for a dialog without an object: let
    // Windows give the first control the focus.
    return message == WM_INITDIALOG;
}

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)), m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
    if (IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
}

CDialog::~CDialog()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd)
{
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

LPCDLGTEMPLATEA CDialog::LoadTemplate(HINSTANCE& hInst) const
{
    if (m_lpDialogTemplate != nullptr) {
        hInst = AfxGetResourceHandle();
        return m_lpDialogTemplate;
    }
    if (m_lpszTemplateName == nullptr)
        return nullptr;
    hInst = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
    HRSRC hResource = ::FindResourceA(hInst, m_lpszTemplateName, RT_DIALOG);
    HGLOBAL hTemplate = hResource != nullptr ? ::LoadResource(hInst, hResource) : nullptr;
    return hTemplate != nullptr ? static_cast<LPCDLGTEMPLATEA>(::LockResource(hTemplate)) : nullptr;
}

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst)
{
    if (m_hWnd != nullptr || lpDialogTemplate == nullptr)
        return FALSE;
    m_lpCreationTemplate = lpDialogTemplate;
    AfxHookWindowCreate(this, MAKEINTATOM(32770)); // the dialog window class
    HWND hWndParent = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
    // The system creates the template without its ActiveX controls.
    const COccDialogTemplate creationTemplate(lpDialogTemplate);
    HWND hWnd = ::CreateDialogIndirectParamA(hInst, creationTemplate.Get(), hWndParent, AfxDlgProc, 0);
    AfxUnhookWindowCreate();
    m_lpCreationTemplate = nullptr;
    return hWnd != nullptr && hWnd == m_hWnd;
}

INT_PTR CDialog::DoModal()
{
    HINSTANCE hInst = nullptr;
    LPCDLGTEMPLATEA lpTemplate = LoadTemplate(hInst);
    if (lpTemplate == nullptr)
        return -1;

    CWnd* pParent = CWnd::GetSafeOwner(m_pParentWnd);
    HWND hWndParent = pParent != nullptr ? pParent->m_hWnd : nullptr;
    INT_PTR result = -1;
    {
        CDisabledParent disabledParent(hWndParent);
        m_pModalLoop = std::make_unique<CModalLoop>(this, ModalDialogContinues);
        try {
            if (CreateDlgIndirect(lpTemplate, pParent, hInst)) {
                // The system centres such a dialog on the screen, which
                // leaves it far from a main window that does not fill it.
                if ((GetStyle() & DS_CENTER) != 0)
                    PlaceOverOwner(m_hWnd);
                if ((GetStyle() & WS_VISIBLE) == 0)
                    ShowWindow(SW_SHOWNORMAL);
                // Painted now, before the loop takes the paints that the
                // windows behind it have waiting (a main window just shown
                // at start-up): else the dialog shows black or empty until
                // its turn comes.
                UpdateWindow();
                result = m_pModalLoop->Run();
            }
        } catch (...) {
            m_pModalLoop.reset();
            DestroyWindow();
            throw;
        }
        m_pModalLoop.reset();
        // Hide first, so that the parent is active again before we go.
        if (m_hWnd != nullptr)
            SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    if (hWndParent != nullptr && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndParent);
    DestroyWindow();
    m_nModalResult = result;
    return result;
}

void CDialog::EndDialog(int nResult)
{
    if (m_pModalLoop != nullptr)
        m_pModalLoop->End(nResult);
    else if (m_hWnd != nullptr)
        ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0)
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
    m_pParentWnd = pParentWnd;
    HINSTANCE hInst = nullptr;
    LPCDLGTEMPLATEA lpTemplate = LoadTemplate(hInst);
    return lpTemplate != nullptr && CreateDlgIndirect(lpTemplate, pParentWnd, hInst);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd)
{
    m_pParentWnd = pParentWnd;
    return CreateDlgIndirect(lpDialogTemplate, pParentWnd, AfxGetResourceHandle());
}

INT_PTR CDialog::AttachAndInit(CDialog* pDlg, HWND hWnd)
{
    // Called from inside a system dialog procedure: nothing may escape.
    try {
        if (pDlg->m_hWnd == nullptr && !pDlg->SubclassWindow(hWnd))
            return TRUE;
        return pDlg->HandleInitDialog(0, 0);
    } catch (CException* e) {
        e->ReportError(MB_ICONEXCLAMATION);
        e->Delete();
    } catch (...) {
    }
    return TRUE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    // The template's ActiveX controls come first, so that OnInitDialog and
    // DDX_Control find them; a dialog that lacks one does not open.
    if (!COccManager::CreateDlgControls(this, m_lpCreationTemplate)) {
        DestroyWindow();
        return FALSE;
    }
    PreInitDialog();
    return OnInitDialog();
}

void CDialog::PreInitDialog() {}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        // The failing exchange has told the user and focused the field.
        e->Delete();
        return FALSE;
    } catch (CException* e) {
        e->ReportError(MB_ICONEXCLAMATION);
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (pWndCtrl != nullptr && m_hWnd != nullptr)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), TRUE);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Keyboard navigation: Tab, arrows, mnemonics, Enter and Escape.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST || m_hWnd == nullptr)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    // A hosted ActiveX control's accelerators come before the dialog keys.
    if (m_pCtrlCont && m_pCtrlCont->PreTranslateMessage(pMsg))
        return TRUE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}
