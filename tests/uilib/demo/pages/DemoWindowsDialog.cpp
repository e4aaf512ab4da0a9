#include "DemoWindowsDialog.h"

#include "BarsDemoResource.h"
#include "classlib/docview/MDIChildWnd.h"
#include "classlib/docview/MDIFrameWnd.h"

BEGIN_MESSAGE_MAP(CDemoWindowsDialog, CDialog)
    ON_BN_CLICKED(IDC_DEMO_WINDOWS_ACTIVATE, OnActivate)
    ON_BN_CLICKED(IDC_DEMO_WINDOWS_CLOSE, OnCloseWindow)
END_MESSAGE_MAP()

CDemoWindowsDialog::CDemoWindowsDialog(CMDIFrameWnd* frame) : CDialog(IDD_DEMO_WINDOWS, frame), frame(frame) {}

BOOL CDemoWindowsDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillList();
    return TRUE;
}

void CDemoWindowsDialog::FillList()
{
    const HWND list = ::GetDlgItem(m_hWnd, IDC_DEMO_WINDOWS_LIST);
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    CWnd* active = frame->MDIGetActive();
    for (HWND child = ::GetWindow(frame->m_hWndMDIClient, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetWindow(child, GW_OWNER))
            continue; // an icon title
        char title[256] = "";
        ::GetWindowTextA(child, title, sizeof title);
        const LRESULT index = ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title));
        if (index < 0)
            continue;
        ::SendMessageA(list, LB_SETITEMDATA, index, reinterpret_cast<LPARAM>(child));
        if (active && active->m_hWnd == child)
            ::SendMessageA(list, LB_SETCURSEL, index, 0);
    }
    const BOOL any = ::SendMessageA(list, LB_GETCOUNT, 0, 0) > 0;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_DEMO_WINDOWS_ACTIVATE), any);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_DEMO_WINDOWS_CLOSE), any);
}

HWND CDemoWindowsDialog::ChosenWindow() const
{
    const HWND list = ::GetDlgItem(m_hWnd, IDC_DEMO_WINDOWS_LIST);
    const LRESULT index = ::SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (index < 0)
        return nullptr;
    return reinterpret_cast<HWND>(::SendMessageA(list, LB_GETITEMDATA, index, 0));
}

void CDemoWindowsDialog::OnActivate()
{
    if (const HWND child = ChosenWindow()) {
        ::SendMessageA(frame->m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
        EndDialog(IDOK);
    }
}

void CDemoWindowsDialog::OnCloseWindow()
{
    if (const HWND child = ChosenWindow()) {
        ::SendMessageA(child, WM_CLOSE, 0, 0);
        FillList();
    }
}
