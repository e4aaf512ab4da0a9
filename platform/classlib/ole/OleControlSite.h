#pragma once
// COleControlSite: the place of one ActiveX control in a window. It creates
// and in-place activates the control, answers its client-site, in-place
// site, control-site and ambient-property calls, carries its events to the
// window's event sink map, and reads and writes its properties by DISPID.
#include <ocidl.h>
#include <olectl.h>

#include <cstdarg>

#include "classlib/com/ComPtr.h"
#include "classlib/core/Object.h"
#include "classlib/core/String.h"

class CFile;
class CWnd;
class COleControlContainer;

class COleControlSite : public CObject
{
    DECLARE_DYNAMIC(COleControlSite)
public:
    explicit COleControlSite(COleControlContainer* pContainer);
    ~COleControlSite() override;

    // Creates the control in the container's window. pPersist, when given,
    // holds the control's saved state (IPersistStreamInit), read from its
    // current position; otherwise the control starts new. pWndCtrl (may be
    // null) becomes the window object of the control.
    HRESULT CreateControl(CWnd* pWndCtrl, REFCLSID clsid, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          UINT nID, CFile* pPersist = nullptr, BSTR bstrLicKey = nullptr);
    // Closes the control and disconnects its events.
    void DestroyControl();

    HWND GetSafeHwnd() const { return m_hWnd; }
    UINT GetCtrlID() const { return m_nID; }
    LPUNKNOWN GetControlUnknown() const { return m_pObject; }
    CWnd* GetWindowObject() const { return m_pWndCtrl; }
    void SetWindowObject(CWnd* pWndCtrl) { m_pWndCtrl = pWndCtrl; }
    const CString& GetName() const { return m_strName; }
    COleControlContainer* GetContainer() const { return m_pContainer; }

    // Property and method access through the control's IDispatch; failures
    // throw COleException. VT_BSTR properties are read into a CString and
    // written from an LPCSTR, VT_BOOL ones as BOOL.
    void GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp);
    void SetPropertyV(DISPID dwDispID, VARTYPE vtProp, va_list argList);
    void InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo,
                       va_list argList);

    // The event of the control being served (for handlers that ask).
    BOOL IsFocused() const { return m_bFocused; }

private:
    class XOleClientSite;
    class XOleInPlaceSite;
    class XOleControlSite;
    class XAmbientProps;
    class XEventSink;
    class Parts;

    void UIActivate();
    HRESULT ConnectEvents();
    void DisconnectEvents();
    void FireEvent(DISPID dispid, DISPPARAMS* pDispParams, UINT* puArgErr);
    BOOL GetAmbientProperty(DISPID dispid, VARIANT* pvar);
    HRESULT QueryParts(REFIID iid, void** ppvObj);

    COleControlContainer* m_pContainer;
    Parts* m_pParts;
    CComPtr<IOleObject> m_pObject;
    CComPtr<IOleInPlaceObject> m_pInPlaceObject;
    CComPtr<IDispatch> m_pDispatch;
    CWnd* m_pWndCtrl = nullptr;
    HWND m_hWnd = nullptr;
    UINT m_nID = 0;
    DWORD m_dwStyle = 0;
    RECT m_rect = {};
    CString m_strName;
    IID m_iidEvents = IID_NULL;
    DWORD m_dwEventCookie = 0;
    DWORD m_dwMiscStatus = 0;
    BOOL m_bInPlaceActive = FALSE;
    BOOL m_bFocused = FALSE;
    BOOL m_bUIActive = FALSE;
};
