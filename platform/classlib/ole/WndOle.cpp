// The ActiveX side of CWnd: creating controls, reaching them by DISPID, the
// ambient properties a window offers its controls, and the OLE parts a
// window owns (its control container, its drop target).
#include "classlib/windows/Wnd.h"

#include <cstdarg>
#include <utility>

#include "classlib/com/ComBSTR.h"
#include "classlib/com/Conversion.h"
#include "classlib/com/GuidString.h"
#include "classlib/core/Exceptions.h"
#include "classlib/ole/OleControlContainer.h"
#include "classlib/ole/OleControlSite.h"
#include "classlib/ole/OleDropTarget.h"

namespace {

COleControlSite* RequireSite(CWnd* window)
{
    COleControlSite* site = window->GetControlSite();
    if (!site)
        AfxThrowOleException(E_NOINTERFACE);
    return site;
}

// The parent window's font as an OLE font, for the ambient Font property.
bool AmbientFont(HWND window, VARIANT* pvar)
{
    HFONT font = reinterpret_cast<HFONT>(::SendMessageA(window, WM_GETFONT, 0, 0));
    if (!font)
        font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTA logFont = {};
    if (!GetObjectA(font, sizeof logFont, &logFont))
        return false;
    const std::wstring face = AnsiToWide(logFont.lfFaceName);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    FONTDESC description = {sizeof description};
    description.lpstrName = const_cast<LPOLESTR>(face.c_str());
    // Point size in units of 1/10000 point.
    description.cySize.int64 = static_cast<LONGLONG>(MulDiv(std::abs(logFont.lfHeight), 72, dpi)) * 10000;
    description.sWeight = static_cast<SHORT>(logFont.lfWeight);
    description.sCharset = logFont.lfCharSet;
    description.fItalic = logFont.lfItalic;
    description.fUnderline = logFont.lfUnderline;
    description.fStrikethrough = logFont.lfStrikeOut;
    IFontDisp* fontDisp = nullptr;
    if (FAILED(OleCreateFontIndirect(&description, IID_IFontDisp, reinterpret_cast<void**>(&fontDisp))))
        return false;
    pvar->vt = VT_DISPATCH;
    pvar->pdispVal = fontDisp;
    return true;
}

} // namespace

BOOL CWnd::CreateControl(REFCLSID clsid, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                         UINT nID, CFile* pPersist, BOOL bStorage, BSTR bstrLicKey)
{
    // Saved state comes as a stream; storages are not used by our controls.
    if (!CWnd::SafeHwndOf(pParentWnd) || m_hWnd || bStorage)
        return FALSE;
    COleControlContainer* container = pParentWnd->GetControlContainer();
    COleControlSite* site = container->CreateSite();
    if (FAILED(site->CreateControl(this, clsid, lpszWindowName, dwStyle, rect, nID, pPersist, bstrLicKey))) {
        container->RemoveSite(site);
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::CreateControl(LPCSTR lpszClass, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                         UINT nID, CFile* pPersist, BOOL bStorage, BSTR bstrLicKey)
{
    if (!lpszClass)
        return FALSE;
    CLSID clsid;
    if (auto parsed = GuidFromString(lpszClass))
        clsid = *parsed;
    else if (FAILED(CLSIDFromProgID(AnsiToWide(lpszClass).c_str(), &clsid)))
        return FALSE;
    return CreateControl(clsid, lpszWindowName, dwStyle, rect, pParentWnd, nID, pPersist, bStorage, bstrLicKey);
}

COleControlSite* CWnd::GetControlSite()
{
    // A window object made later for a control (GetDlgItem, DDX_Control)
    // finds its site through the control's window.
    if (!m_pCtrlSite && m_hWnd)
        return COleControlContainer::FindSiteOfWindow(m_hWnd);
    return m_pCtrlSite;
}

LPUNKNOWN CWnd::GetControlUnknown()
{
    COleControlSite* site = GetControlSite();
    return site ? site->GetControlUnknown() : nullptr;
}

COleControlContainer* CWnd::GetControlContainer()
{
    if (!m_pCtrlCont)
        m_pCtrlCont = new COleControlContainer(this);
    return m_pCtrlCont;
}

void CWnd::GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp)
{
    RequireSite(this)->GetProperty(dwDispID, vtProp, pvProp);
}

void CWnd::SetProperty(DISPID dwDispID, VARTYPE vtProp, ...)
{
    va_list args;
    va_start(args, vtProp);
    try {
        RequireSite(this)->SetPropertyV(dwDispID, vtProp, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void CWnd::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...)
{
    va_list args;
    va_start(args, pbParamInfo);
    try {
        RequireSite(this)->InvokeHelperV(dwDispID, wFlags, vtRet, pvRet, pbParamInfo, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

BOOL CWnd::OnAmbientProperty(COleControlSite* pSite, DISPID dispid, VARIANT* pvar)
{
    VariantInit(pvar);
    switch (dispid) {
    case DISPID_AMBIENT_BACKCOLOR:
        pvar->vt = VT_I4;
        pvar->lVal = static_cast<LONG>(0x80000000 | COLOR_BTNFACE);
        return TRUE;
    case DISPID_AMBIENT_FORECOLOR:
        pvar->vt = VT_I4;
        pvar->lVal = static_cast<LONG>(0x80000000 | COLOR_BTNTEXT);
        return TRUE;
    case DISPID_AMBIENT_USERMODE:
    case DISPID_AMBIENT_SUPPORTSMNEMONICS:
    case DISPID_AMBIENT_AUTOCLIP:
        pvar->vt = VT_BOOL;
        pvar->boolVal = VARIANT_TRUE;
        return TRUE;
    case DISPID_AMBIENT_UIDEAD:
    case DISPID_AMBIENT_SHOWGRABHANDLES:
    case DISPID_AMBIENT_SHOWHATCHING:
    case DISPID_AMBIENT_DISPLAYASDEFAULT:
    case DISPID_AMBIENT_MESSAGEREFLECT:
        pvar->vt = VT_BOOL;
        pvar->boolVal = VARIANT_FALSE;
        return TRUE;
    case DISPID_AMBIENT_LOCALEID:
        pvar->vt = VT_I4;
        pvar->lVal = static_cast<LONG>(GetThreadLocale());
        return TRUE;
    case DISPID_AMBIENT_DISPLAYNAME:
        pvar->vt = VT_BSTR;
        pvar->bstrVal = CComBSTR(pSite ? pSite->GetName().GetString() : "").Detach();
        return TRUE;
    case DISPID_AMBIENT_FONT:
        return AmbientFont(m_hWnd, pvar);
    default:
        return FALSE;
    }
}

void CWnd::DestroyOleParts()
{
    if (m_pDropTarget)
        m_pDropTarget->Revoke();
    // The object of a control going away closes the control with it.
    if (COleControlSite* site = std::exchange(m_pCtrlSite, nullptr))
        site->GetContainer()->RemoveSite(site);
    delete std::exchange(m_pCtrlCont, nullptr);
}
