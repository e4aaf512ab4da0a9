#include "frames/VaroDialog.h"

#include <cstring>

#include "classlib/app/WinThread.h"
#include "classlib/gdi/DC.h"
#include "classlib/windows/WindowMessageMap.h"
#include "theme/GlobalData.h"
#include "theme/LocalResource.h"

IMPLEMENT_DYNAMIC(CVaroDialog, CDialog)

BEGIN_MESSAGE_MAP(CVaroDialog, CDialog)
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_WM_CTLCOLOR()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
END_MESSAGE_MAP()

CVaroDialog::CVaroDialog() = default;

CVaroDialog::CVaroDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

CVaroDialog::~CVaroDialog() = default;

INT_PTR CVaroDialog::DoModal()
{
    if (libraryResources)
        resourceScope = std::make_unique<CVaroLocalResource>();
    return CDialog::DoModal();
}

void CVaroDialog::PreInitDialog()
{
    resourceScope.reset();
    CDialog::PreInitDialog();
}

BOOL CVaroDialog::PreTranslateMessage(MSG* msg)
{
    return impl.PreTranslateMessage(msg) || CDialog::PreTranslateMessage(msg);
}

BOOL CVaroDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return impl.OnCommand(wParam) || CDialog::OnCommand(wParam, lParam);
}

void CVaroDialog::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    impl.OnActivate(state != WA_INACTIVE, other);
    CDialog::OnActivate(state, other, minimized);
}

BOOL CVaroDialog::OnNcActivate(BOOL active)
{
    impl.OnNcActivate(active);
    return static_cast<BOOL>(DefWindowProc(WM_NCACTIVATE, active, 0));
}

void CVaroDialog::OnDestroy()
{
    impl.OnDestroy();
    CDialog::OnDestroy();
}

void CVaroDialog::SetBackgroundColor(COLORREF color, BOOL repaint)
{
    backgroundBrush.DeleteObject();
    if (color != static_cast<COLORREF>(-1))
        backgroundBrush.CreateSolidBrush(color);
    if (repaint && m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

BOOL CVaroDialog::OnEraseBkgnd(CDC* dc)
{
    if (!backgroundBrush.GetSafeHandle())
        return CDialog::OnEraseBkgnd(dc);
    RECT client;
    GetClientRect(&client);
    ::FillRect(dc->m_hDC, &client, backgroundBrush);
    return TRUE;
}

HBRUSH CVaroDialog::OnCtlColor(CDC* dc, CWnd* window, UINT kind)
{
    if (backgroundBrush.GetSafeHandle() && kind == CTLCOLOR_STATIC && window) {
        char className[256] = "";
        ::GetClassNameA(window->m_hWnd, className, sizeof className);
        if (std::strcmp(className, "Static") == 0 || std::strcmp(className, "Button") == 0) {
            dc->SetBkMode(TRANSPARENT);
            return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
        }
    }
    return CDialog::OnCtlColor(dc, window, kind);
}

void CVaroDialog::OnSysColorChange()
{
    CDialog::OnSysColorChange();
    // A dialog-based program has no frame to pass the change on.
    if (AfxGetMainWnd() == this)
        uiGlobals.UpdateSysColors();
}

void CVaroDialog::OnSettingChange(UINT flags, LPCSTR section)
{
    CDialog::OnSettingChange(flags, section);
    if (AfxGetMainWnd() == this)
        uiGlobals.OnSettingChange();
}
