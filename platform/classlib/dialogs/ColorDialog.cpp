#include "classlib/dialogs/ColorDialog.h"

#include "classlib/app/WinThread.h"

IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

COLORREF CColorDialog::customColors[16] = {
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : CDialog(static_cast<UINT>(0), parent), m_cc{}
{
    m_cc.lStructSize = sizeof m_cc;
    m_cc.rgbResult = initial;
    m_cc.Flags = flags | CC_RGBINIT;
    m_cc.lpCustColors = customColors;
}

INT_PTR CColorDialog::DoModal()
{
    CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    m_cc.hwndOwner = parent ? parent->GetSafeHwnd() : nullptr;
    return ChooseColorA(&m_cc) ? IDOK : IDCANCEL;
}
