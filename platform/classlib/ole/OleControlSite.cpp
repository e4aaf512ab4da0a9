#include "classlib/ole/OleControlSite.h"

#include <algorithm>
#include <vector>

#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComVariant.h"
#include "classlib/com/Conversion.h"
#include "classlib/core/Exceptions.h"
#include "classlib/files/File.h"
#include "classlib/ole/EventSinkMap.h"
#include "classlib/ole/OleControlContainer.h"
#include "classlib/ole/OleStreamFile.h"
#include "classlib/windows/Wnd.h"

IMPLEMENT_DYNAMIC(COleControlSite, CObject)

namespace {

void CheckOle(HRESULT result)
{
    if (FAILED(result))
        AfxThrowOleException(result);
}

int PixelsPerInch(bool horizontal)
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, horizontal ? LOGPIXELSX : LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

// HIMETRIC (0.01 mm) and pixels of the screen.
LONG PixelsToHimetric(LONG pixels, bool horizontal)
{
    return MulDiv(pixels, 2540, PixelsPerInch(horizontal));
}

LONG HimetricToPixels(LONG himetric, bool horizontal)
{
    return MulDiv(himetric, PixelsPerInch(horizontal), 2540);
}

// One argument of InvokeHelper's variable list, as its VTS_ type says.
CComVariant ReadArgument(VARTYPE type, va_list& args)
{
    CComVariant value;
    switch (type) {
    case VT_I2:
        value.vt = VT_I2;
        value.iVal = static_cast<SHORT>(va_arg(args, int));
        break;
    case VT_UI1:
        value.vt = VT_UI1;
        value.bVal = static_cast<BYTE>(va_arg(args, int));
        break;
    case VT_UI2:
        value.vt = VT_UI2;
        value.uiVal = static_cast<USHORT>(va_arg(args, int));
        break;
    case VT_I4:
    case VT_ERROR:
        value.vt = type;
        value.lVal = va_arg(args, long);
        break;
    case VT_UI4:
        value.vt = VT_UI4;
        value.ulVal = va_arg(args, unsigned long);
        break;
    case VT_BOOL:
        value.vt = VT_BOOL;
        value.boolVal = va_arg(args, int) ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case VT_R4:
        value.vt = VT_R4;
        value.fltVal = static_cast<float>(va_arg(args, double));
        break;
    case VT_R8:
    case VT_DATE:
        value.vt = type;
        value.dblVal = va_arg(args, double);
        break;
    case VT_BSTR: {
        const char* text = va_arg(args, const char*);
        value = CComVariant(std::wstring_view(AnsiToWide(text ? text : "")));
        break;
    }
    case VT_DISPATCH:
        value = CComVariant(va_arg(args, IDispatch*));
        break;
    case VT_UNKNOWN:
        value = CComVariant(va_arg(args, IUnknown*));
        break;
    case VT_VARIANT:
        if (const VARIANT* source = va_arg(args, const VARIANT*))
            value = CComVariant(*source);
        break;
    default:
        AfxThrowInvalidArgException();
    }
    return value;
}

// A result coerced to vtRet into the caller's variable of that type.
void StoreResult(CComVariant& result, VARTYPE vtRet, void* pvRet)
{
    if (vtRet == VT_EMPTY || !pvRet)
        return;
    if (vtRet == VT_VARIANT) {
        result.Detach(static_cast<VARIANT*>(pvRet));
        return;
    }
    CheckOle(result.ChangeType(vtRet));
    switch (vtRet) {
    case VT_I2:
        *static_cast<short*>(pvRet) = result.iVal;
        break;
    case VT_UI1:
        *static_cast<BYTE*>(pvRet) = result.bVal;
        break;
    case VT_UI2:
        *static_cast<USHORT*>(pvRet) = result.uiVal;
        break;
    case VT_I4:
    case VT_ERROR:
        *static_cast<long*>(pvRet) = result.lVal;
        break;
    case VT_UI4:
        *static_cast<unsigned long*>(pvRet) = result.ulVal;
        break;
    case VT_BOOL:
        *static_cast<BOOL*>(pvRet) = result.boolVal != VARIANT_FALSE;
        break;
    case VT_R4:
        *static_cast<float*>(pvRet) = result.fltVal;
        break;
    case VT_R8:
    case VT_DATE:
        *static_cast<double*>(pvRet) = result.dblVal;
        break;
    case VT_BSTR:
        *static_cast<CString*>(pvRet) =
            CString(WideToAnsi(std::wstring_view(result.bstrVal ? result.bstrVal : L"", SysStringLen(result.bstrVal)))
                        .c_str());
        break;
    case VT_DISPATCH:
        *static_cast<IDispatch**>(pvRet) = result.pdispVal;
        result.vt = VT_EMPTY; // the reference goes to the caller
        break;
    case VT_UNKNOWN:
        *static_cast<IUnknown**>(pvRet) = result.punkVal;
        result.vt = VT_EMPTY;
        break;
    default:
        AfxThrowInvalidArgException();
    }
}

// The default source interface of the control's events.
IID EventInterfaceOf(IUnknown* control)
{
    IID iid = IID_NULL;
    CComQIPtr<IProvideClassInfo2> info2(control);
    if (info2 && SUCCEEDED(info2->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &iid)))
        return iid;
    CComQIPtr<IProvideClassInfo> info(control);
    CComPtr<ITypeInfo> classInfo;
    if (!info || FAILED(info->GetClassInfo(&classInfo)))
        return IID_NULL;
    TYPEATTR* classAttributes = nullptr;
    if (FAILED(classInfo->GetTypeAttr(&classAttributes)))
        return IID_NULL;
    for (UINT i = 0; i < classAttributes->cImplTypes && iid == IID_NULL; ++i) {
        int flags = 0;
        HREFTYPE reference = 0;
        CComPtr<ITypeInfo> implemented;
        TYPEATTR* attributes = nullptr;
        if (SUCCEEDED(classInfo->GetImplTypeFlags(i, &flags)) &&
            (flags & (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE)) ==
                (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE) &&
            SUCCEEDED(classInfo->GetRefTypeOfImplType(i, &reference)) &&
            SUCCEEDED(classInfo->GetRefTypeInfo(reference, &implemented)) &&
            SUCCEEDED(implemented->GetTypeAttr(&attributes))) {
            iid = attributes->guid;
            implemented->ReleaseTypeAttr(attributes);
        }
    }
    classInfo->ReleaseTypeAttr(classAttributes);
    return iid;
}

// The container window's answer to call. The call came in through COM:
// nothing may be thrown back.
template <class Call>
BOOL AskWindow(CWnd* window, Call&& call)
{
    if (!window)
        return FALSE;
    try {
        return call(*window);
    } catch (CException* exception) {
        exception->Delete();
    } catch (...) {
    }
    return FALSE;
}

// The connection point of the control's events, or null.
CComPtr<IConnectionPoint> EventPoint(IUnknown* control, REFIID iid)
{
    CComPtr<IConnectionPoint> point;
    CComQIPtr<IConnectionPointContainer> container(control);
    if (container && FAILED(container->FindConnectionPoint(iid, &point)))
        point.Release();
    return point;
}

} // namespace

// --- The site's COM parts: one identity, counted by the site's owner -------------

namespace {

// The site's dispatch parts are called by DISPID alone: they carry no type
// information and know no names.
class LateBoundDispatch : public IDispatch
{
public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
};

} // namespace

#define SITE_PART_UNKNOWN \
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override { return m_site->QueryParts(iid, object); } \
    STDMETHODIMP_(ULONG) AddRef() override { return 1; } \
    STDMETHODIMP_(ULONG) Release() override { return 1; }

class COleControlSite::XOleClientSite : public IOleClientSite
{
public:
    explicit XOleClientSite(COleControlSite* site) : m_site(site) {}
    SITE_PART_UNKNOWN
    STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override
    {
        if (moniker)
            *moniker = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetContainer(IOleContainer** container) override
    {
        if (container)
            *container = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

private:
    COleControlSite* m_site;
};

class COleControlSite::XOleInPlaceSite : public IOleInPlaceSite
{
public:
    explicit XOleInPlaceSite(COleControlSite* site) : m_site(site) {}
    SITE_PART_UNKNOWN
    STDMETHODIMP GetWindow(HWND* window) override
    {
        if (!window)
            return E_POINTER;
        *window = m_site->m_pContainer->GetSafeHwnd();
        return *window ? S_OK : E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnInPlaceActivate() override
    {
        m_site->m_bInPlaceActive = TRUE;
        return S_OK;
    }
    STDMETHODIMP OnUIActivate() override
    {
        // One control of a window is UI-active at a time.
        COleControlSite* previous = m_site->m_pContainer->m_pUIActiveSite;
        if (previous && previous != m_site && previous->m_pInPlaceObject)
            previous->m_pInPlaceObject->UIDeactivate();
        m_site->m_pContainer->m_pUIActiveSite = m_site;
        m_site->m_bUIActive = TRUE;
        return S_OK;
    }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                  LPRECT clip, LPOLEINPLACEFRAMEINFO frameInfo) override
    {
        if (!frame || !document || !position || !clip || !frameInfo)
            return E_POINTER;
        *frame = m_site->m_pContainer->GetInPlaceFrame();
        (*frame)->AddRef();
        *document = nullptr;
        *position = m_site->m_rect;
        *clip = m_site->m_rect;
        frameInfo->fMDIApp = FALSE;
        frameInfo->hwndFrame = GetAncestor(m_site->m_pContainer->GetSafeHwnd(), GA_ROOT);
        frameInfo->haccel = nullptr;
        frameInfo->cAccelEntries = 0;
        return S_OK;
    }
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override
    {
        m_site->m_bUIActive = FALSE;
        if (m_site->m_pContainer->m_pUIActiveSite == m_site)
            m_site->m_pContainer->m_pUIActiveSite = nullptr;
        return S_OK;
    }
    STDMETHODIMP OnInPlaceDeactivate() override
    {
        m_site->m_bInPlaceActive = FALSE;
        return S_OK;
    }
    STDMETHODIMP DiscardUndoState() override { return S_OK; }
    STDMETHODIMP DeactivateAndUndo() override { return S_OK; }
    STDMETHODIMP OnPosRectChange(LPCRECT position) override
    {
        if (!position)
            return E_POINTER;
        m_site->m_rect = *position;
        return m_site->m_pInPlaceObject ? m_site->m_pInPlaceObject->SetObjectRects(position, position) : S_OK;
    }

private:
    COleControlSite* m_site;
};

class COleControlSite::XOleControlSite : public IOleControlSite
{
public:
    explicit XOleControlSite(COleControlSite* site) : m_site(site) {}
    SITE_PART_UNKNOWN
    STDMETHODIMP OnControlInfoChanged() override { return S_OK; }
    STDMETHODIMP LockInPlaceActive(BOOL) override { return S_OK; }
    STDMETHODIMP GetExtendedControl(IDispatch** extended) override
    {
        if (extended)
            *extended = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP TransformCoords(POINTL* himetric, POINTF* container, DWORD flags) override
    {
        if (!himetric || !container)
            return E_POINTER;
        if (flags & XFORMCOORDS_HIMETRICTOCONTAINER) {
            container->x = static_cast<float>(HimetricToPixels(himetric->x, true));
            container->y = static_cast<float>(HimetricToPixels(himetric->y, false));
        } else {
            himetric->x = PixelsToHimetric(static_cast<LONG>(container->x), true);
            himetric->y = PixelsToHimetric(static_cast<LONG>(container->y), false);
        }
        return S_OK;
    }
    STDMETHODIMP TranslateAccelerator(MSG*, DWORD) override { return S_FALSE; }
    STDMETHODIMP OnFocus(BOOL gotFocus) override
    {
        m_site->m_bFocused = gotFocus;
        // A control that takes the focus becomes the UI-active one, whose
        // accelerators see the keys first.
        if (gotFocus && !m_site->m_bUIActive)
            m_site->UIActivate();
        return S_OK;
    }
    STDMETHODIMP ShowPropertyFrame() override { return E_NOTIMPL; }

private:
    COleControlSite* m_site;
};

// Ambient properties: the container window answers them (CWnd::OnAmbientProperty).
class COleControlSite::XAmbientProps : public LateBoundDispatch
{
public:
    explicit XAmbientProps(COleControlSite* site) : m_site(site) {}
    SITE_PART_UNKNOWN
    STDMETHODIMP Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                        UINT*) override
    {
        if (!(flags & DISPATCH_PROPERTYGET))
            return DISP_E_MEMBERNOTFOUND;
        CComVariant value;
        if (!m_site->GetAmbientProperty(dispid, &value))
            return DISP_E_MEMBERNOTFOUND;
        if (result)
            value.Detach(result);
        return S_OK;
    }

private:
    COleControlSite* m_site;
};

// The sink of the control's default event interface.
class COleControlSite::XEventSink : public LateBoundDispatch
{
public:
    explicit XEventSink(COleControlSite* site) : m_site(site) {}
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch || (iid == m_site->m_iidEvents && iid != IID_NULL)) {
            *object = static_cast<IDispatch*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                        UINT* argError) override
    {
        if (result)
            VariantInit(result);
        m_site->FireEvent(dispid, params, argError);
        return S_OK;
    }

private:
    COleControlSite* m_site;
};

#undef SITE_PART_UNKNOWN

class COleControlSite::Parts
{
public:
    explicit Parts(COleControlSite* site)
        : clientSite(site), inPlaceSite(site), controlSite(site), ambients(site), events(site)
    {
    }
    XOleClientSite clientSite;
    XOleInPlaceSite inPlaceSite;
    XOleControlSite controlSite;
    XAmbientProps ambients;
    XEventSink events;
};

// --- The site ---------------------------------------------------------------------

COleControlSite::COleControlSite(COleControlContainer* pContainer)
    : m_pContainer(pContainer), m_pParts(new Parts(this))
{
}

COleControlSite::~COleControlSite()
{
    DestroyControl();
    delete m_pParts;
}

HRESULT COleControlSite::QueryParts(REFIID iid, void** ppvObj)
{
    if (!ppvObj)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IOleClientSite)
        *ppvObj = static_cast<IOleClientSite*>(&m_pParts->clientSite);
    else if (iid == IID_IOleInPlaceSite || iid == IID_IOleWindow)
        *ppvObj = static_cast<IOleInPlaceSite*>(&m_pParts->inPlaceSite);
    else if (iid == IID_IOleControlSite)
        *ppvObj = static_cast<IOleControlSite*>(&m_pParts->controlSite);
    else if (iid == IID_IDispatch)
        *ppvObj = static_cast<IDispatch*>(&m_pParts->ambients);
    else
        *ppvObj = nullptr;
    return *ppvObj ? S_OK : E_NOINTERFACE;
}

HRESULT COleControlSite::CreateControl(CWnd* pWndCtrl, REFCLSID clsid, LPCSTR lpszWindowName, DWORD dwStyle,
                                       const RECT& rect, UINT nID, CFile* pPersist, BSTR bstrLicKey)
{
    if (m_pObject)
        return E_UNEXPECTED;
    m_nID = nID;
    m_dwStyle = dwStyle;
    m_rect = rect;
    m_strName = lpszWindowName ? lpszWindowName : "";

    HRESULT hr = S_OK;
    if (bstrLicKey) {
        CComPtr<IClassFactory2> factory;
        hr = CoGetClassObject(clsid, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, nullptr, IID_IClassFactory2,
                              reinterpret_cast<void**>(&factory));
        if (SUCCEEDED(hr))
            hr = factory->CreateInstanceLic(nullptr, nullptr, IID_IOleObject, bstrLicKey,
                                            reinterpret_cast<void**>(&m_pObject));
    } else {
        hr = m_pObject.CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER);
    }
    if (FAILED(hr))
        return hr;

    m_pObject->GetMiscStatus(DVASPECT_CONTENT, &m_dwMiscStatus);
    IOleClientSite* clientSite = &m_pParts->clientSite;
    const bool siteFirst = (m_dwMiscStatus & OLEMISC_SETCLIENTSITEFIRST) != 0;
    if (siteFirst)
        hr = m_pObject->SetClientSite(clientSite);

    // The saved state, or a new start.
    CComQIPtr<IPersistStreamInit> persist(m_pObject.p);
    if (SUCCEEDED(hr) && persist) {
        if (pPersist) {
            COleStreamFile stream;
            if (!stream.CreateMemoryStream())
                hr = E_OUTOFMEMORY;
            else {
                try {
                    BYTE buffer[1024];
                    for (UINT read; (read = pPersist->Read(buffer, sizeof buffer)) > 0;)
                        stream.Write(buffer, read);
                    stream.SeekToBegin();
                    hr = persist->Load(stream.GetStream());
                } catch (CException* exception) {
                    hr = COleException::Process(exception);
                    exception->Delete();
                }
            }
        } else {
            hr = persist->InitNew();
        }
    }
    if (SUCCEEDED(hr) && !siteFirst)
        hr = m_pObject->SetClientSite(clientSite);
    if (SUCCEEDED(hr)) {
        SIZEL extent = {PixelsToHimetric(rect.right - rect.left, true), PixelsToHimetric(rect.bottom - rect.top, false)};
        m_pObject->SetExtent(DVASPECT_CONTENT, &extent);
        m_pObject.QueryInterface(&m_pDispatch);
        ConnectEvents();
        hr = m_pObject->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, clientSite, 0, m_pContainer->GetSafeHwnd(), &m_rect);
    }
    if (SUCCEEDED(hr)) {
        hr = m_pObject.QueryInterface(&m_pInPlaceObject);
        if (SUCCEEDED(hr))
            hr = m_pInPlaceObject->GetWindow(&m_hWnd);
        if (SUCCEEDED(hr) && !m_hWnd)
            hr = E_FAIL;
    }
    if (FAILED(hr)) {
        DestroyControl();
        return hr;
    }

    // The control's window takes the id and the dialog styles asked for.
    SetWindowLongPtrA(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(nID));
    CWnd::ModifyStyle(m_hWnd, WS_TABSTOP | WS_GROUP, dwStyle & (WS_TABSTOP | WS_GROUP), 0);
    if (dwStyle & WS_DISABLED)
        ::EnableWindow(m_hWnd, FALSE);
    ::ShowWindow(m_hWnd, (dwStyle & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
    if (pWndCtrl && pWndCtrl->Attach(m_hWnd)) {
        m_pWndCtrl = pWndCtrl;
        pWndCtrl->m_pCtrlSite = this;
    }
    return S_OK;
}

void COleControlSite::DestroyControl()
{
    if (m_pWndCtrl) {
        m_pWndCtrl->m_pCtrlSite = nullptr;
        m_pWndCtrl->Detach();
        m_pWndCtrl = nullptr;
    }
    if (!m_pObject)
        return;
    DisconnectEvents();
    CComPtr<IOleObject> object = m_pObject;
    m_pObject.Release();
    m_pInPlaceObject.Release();
    m_pDispatch.Release();
    object->Close(OLECLOSE_NOSAVE);
    object->SetClientSite(nullptr);
    m_hWnd = nullptr;
}

void COleControlSite::UIActivate()
{
    if (m_pObject)
        m_pObject->DoVerb(OLEIVERB_UIACTIVATE, nullptr, &m_pParts->clientSite, 0, m_pContainer->GetSafeHwnd(),
                          &m_rect);
}

HRESULT COleControlSite::ConnectEvents()
{
    m_iidEvents = EventInterfaceOf(m_pObject);
    if (m_iidEvents == IID_NULL)
        return S_FALSE;
    CComPtr<IConnectionPoint> point = EventPoint(m_pObject, m_iidEvents);
    return point ? point->Advise(&m_pParts->events, &m_dwEventCookie) : S_FALSE;
}

void COleControlSite::DisconnectEvents()
{
    if (m_dwEventCookie == 0)
        return;
    if (CComPtr<IConnectionPoint> point = EventPoint(m_pObject, m_iidEvents))
        point->Unadvise(m_dwEventCookie);
    m_dwEventCookie = 0;
}

void COleControlSite::FireEvent(DISPID dispid, DISPPARAMS* pDispParams, UINT* puArgErr)
{
    AFX_EVENT event = {dispid, pDispParams, puArgErr, S_OK};
    AskWindow(m_pContainer->GetWindow(), [&](CWnd& window) { return window.OnCmdMsg(m_nID, CN_EVENT, &event, nullptr); });
}

BOOL COleControlSite::GetAmbientProperty(DISPID dispid, VARIANT* pvar)
{
    return AskWindow(m_pContainer->GetWindow(),
                     [&](CWnd& window) { return window.OnAmbientProperty(this, dispid, pvar); });
}

void COleControlSite::GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp)
{
    CheckOle(m_pDispatch ? S_OK : E_NOINTERFACE);
    DISPPARAMS none = {};
    CComVariant result;
    CheckOle(m_pDispatch->Invoke(dwDispID, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr));
    StoreResult(result, vtProp, pvProp);
}

void COleControlSite::SetPropertyV(DISPID dwDispID, VARTYPE vtProp, va_list argList)
{
    CheckOle(m_pDispatch ? S_OK : E_NOINTERFACE);
    CComVariant value = ReadArgument(vtProp, argList);
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = {&value, &named, 1, 1};
    const WORD flags = (vtProp == VT_DISPATCH || vtProp == VT_UNKNOWN) ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
    CheckOle(m_pDispatch->Invoke(dwDispID, IID_NULL, 0, flags, &params, nullptr, nullptr, nullptr));
}

void COleControlSite::InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                    const BYTE* pbParamInfo, va_list argList)
{
    CheckOle(m_pDispatch ? S_OK : E_NOINTERFACE);
    std::vector<CComVariant> args;
    for (const BYTE* type = pbParamInfo; type && *type; ++type)
        args.push_back(ReadArgument(*type, argList));
    // DISPPARAMS carries the arguments last first.
    std::reverse(args.begin(), args.end());
    DISPID named = DISPID_PROPERTYPUT;
    const bool put = (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    DISPPARAMS params = {args.empty() ? nullptr : args.data(), put ? &named : nullptr,
                         static_cast<UINT>(args.size()), put ? 1u : 0u};
    CComVariant result;
    CheckOle(m_pDispatch->Invoke(dwDispID, IID_NULL, 0, wFlags, &params, vtRet == VT_EMPTY ? nullptr : &result, nullptr,
                              nullptr));
    StoreResult(result, vtRet, pvRet);
}
