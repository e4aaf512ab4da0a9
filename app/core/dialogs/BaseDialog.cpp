#include "dialogs/BaseDialog.h"

#include "classlib/com/ComBSTR.h"

#include <vector>

#include <olectl.h>

#include "classlib/core/ModuleState.h"
#include "dialogs/AppMessageBox.h"
#include "dialogs/ResourceDIB.h"

namespace {

void ReplaceAppNameInText(HWND hWnd)
{
    std::vector<char> text(static_cast<size_t>(::GetWindowTextLengthA(hWnd)) + 1);
    const int length = ::GetWindowTextA(hWnd, text.data(), static_cast<int>(text.size()));
    ::SetWindowTextA(hWnd, ReplaceAppName(CString(text.data(), length)));
}

// The interface of the ActiveX control with the id, held for one call.
template <class Interface>
CComPtr<Interface> ControlInterface(const CWnd& dialog, int nID, REFIID iid)
{
    CComPtr<Interface> result;
    CWnd* pControl = dialog.GetDlgItem(nID);
    IUnknown* pUnknown = pControl ? pControl->GetControlUnknown() : nullptr;
    if (pUnknown && FAILED(pUnknown->QueryInterface(iid, reinterpret_cast<void**>(&result))))
        result.Release();
    return result;
}

VARIANT_BOOL ToVariantBool(BOOL value)
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

} // namespace

CComPtr<IPictureDisp> LoadButtonPicture(UINT nIDBitmap)
{
    CComPtr<IPictureDisp> picture;
    CResourceDIB dib;
    if (!CResourceDIB::LoadFromResource(dib, AfxGetResourceHandle(), nIDBitmap))
        return picture;
    PICTDESC description = {sizeof description, PICTYPE_BITMAP};
    description.bmp.hbitmap = dib.m_hBitmap;
    if (SUCCEEDED(::OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, reinterpret_cast<void**>(&picture))))
        dib.m_hBitmap = nullptr;
    return picture;
}

BOOL CBaseDialog::OnInitDialog()
{
    CVaroDialog::OnInitDialog();
    ReplaceAppNameInText(m_hWnd);
    // Direct children only: a control inside another control keeps its text.
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        ReplaceAppNameInText(hChild);
    return TRUE;
}

void CBaseDialog::EnablePictureButton(int nID, BOOL bEnable)
{
    if (auto button = ControlInterface<IPictureButton>(*this, nID, IID_IPictureButton))
        button->put_Enabled(ToVariantBool(bEnable));
}

void CBaseDialog::SetControlPicture(int nID, UINT nIDBitmap)
{
    auto button = ControlInterface<IPictureButton>(*this, nID, IID_IPictureButton);
    auto picture = button ? LoadButtonPicture(nIDBitmap) : CComPtr<IPictureDisp>();
    if (picture)
        button->put_Picture(picture);
}

void CBaseDialog::SetControlCaption(int nID, LPCSTR lpszCaption)
{
    if (auto button = ControlInterface<IPictureButton>(*this, nID, IID_IPictureButton))
        button->put_Caption(CComBSTR(lpszCaption));
    else if (auto control = ControlInterface<ISwitchButton>(*this, nID, IID_ISwitchButton))
        control->put_Caption(CComBSTR(lpszCaption));
    else if (auto header = ControlInterface<IToggleHeaderControl>(*this, nID, IID_IToggleHeaderControl))
        header->put_Caption(CComBSTR(lpszCaption));
}

void CBaseDialog::SetButtonState(int nID, BOOL bOn)
{
    if (auto button = ControlInterface<IToggleButton>(*this, nID, IID_IToggleButton))
        button->put_State(ToVariantBool(bOn));
    else if (auto control = ControlInterface<ISwitchButton>(*this, nID, IID_ISwitchButton))
        control->put_State(ToVariantBool(bOn));
}

void CBaseDialog::SetSwitchState(int nID, BOOL bOn)
{
    if (auto control = ControlInterface<ISwitchControl>(*this, nID, IID_ISwitchControl))
        control->put_State(ToVariantBool(bOn));
    else if (auto header = ControlInterface<IToggleHeaderControl>(*this, nID, IID_IToggleHeaderControl))
        header->put_State(ToVariantBool(bOn));
}

void CBaseDialog::SetControlValue(int nID, long nValue)
{
    if (auto control = ControlInterface<ILevelControl>(*this, nID, IID_ILevelControl))
        control->put_Value(nValue);
}

bool CBaseDialog::GetControlValue(int nID, long& nValue)
{
    auto control = ControlInterface<ILevelControl>(*this, nID, IID_ILevelControl);
    LONG nRead = 0;
    if (!control || FAILED(control->get_Value(&nRead)))
        return false;
    nValue = nRead;
    return true;
}
