// CCmdTarget as a COM object: reference counting with aggregation,
// QueryInterface over the interface maps, IDispatch over the dispatch maps,
// and control events routed to the event sink maps.
#include "classlib/windows/CmdTarget.h"

#include <vector>

#include "classlib/com/ComVariant.h"
#include "classlib/com/Conversion.h"
#include "classlib/core/Exceptions.h"
#include "classlib/ole/DispatchMap.h"
#include "classlib/ole/EventSinkMap.h"
#include "classlib/ole/InterfaceMap.h"

namespace {

const AFX_DISPMAP_ENTRY* FindDispatchEntry(const AFX_DISPMAP* map, DISPID dispid)
{
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_DISPMAP_ENTRY* entry = map->lpEntries; entry->lpszName; ++entry) {
            if (entry->lDispID == dispid)
                return entry;
        }
    }
    return nullptr;
}

const AFX_DISPMAP_ENTRY* FindDispatchEntry(const AFX_DISPMAP* map, const char* name)
{
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_DISPMAP_ENTRY* entry = map->lpEntries; entry->lpszName; ++entry) {
            if (lstrcmpiA(entry->lpszName, name) == 0)
                return entry;
        }
    }
    return nullptr;
}

// The coerced arguments of one call, cleared when the call is over.
class CoercedArguments
{
public:
    explicit CoercedArguments(size_t count) : m_values(count) {}
    ~CoercedArguments()
    {
        for (VARIANT& value : m_values)
            VariantClear(&value);
    }
    CoercedArguments(const CoercedArguments&) = delete;
    CoercedArguments& operator=(const CoercedArguments&) = delete;
    VARIANT* Data() { return m_values.data(); }

private:
    std::vector<VARIANT> m_values;
};

// Runs a map entry's thunk with the caller's arguments.
HRESULT CallEntry(CCmdTarget* target, AFX_PDISPATCHTHUNK thunk, const char* params, DISPPARAMS* dispParams,
                  VARIANT* result, UINT* argError)
{
    static DISPPARAMS none = {};
    CoercedArguments args(lstrlenA(params));
    const HRESULT coerced = AfxCoerceDispatchArguments(params, dispParams ? dispParams : &none, args.Data(), argError);
    if (FAILED(coerced))
        return coerced;
    return AfxCallGuarded([&] { return thunk(target, args.Data(), result); });
}

} // namespace

// --- Arguments and results --------------------------------------------------

HRESULT AfxCoerceDispatchArguments(const char* vtsParams, const DISPPARAMS* params, VARIANT* args, UINT* puArgErr)
{
    const UINT count = static_cast<UINT>(lstrlenA(vtsParams));
    if (params->cNamedArgs > 0)
        return DISP_E_NONAMEDARGS;
    if (params->cArgs != count)
        return DISP_E_BADPARAMCOUNT;
    for (UINT i = 0; i < count; ++i) {
        VariantInit(&args[i]);
        // DISPPARAMS holds the arguments last first.
        VARIANT* source = &params->rgvarg[count - 1 - i];
        const auto type = static_cast<VARTYPE>(static_cast<unsigned char>(vtsParams[i]));
        const HRESULT result = type == VT_VARIANT ? VariantCopyInd(&args[i], source)
                                                  : VariantChangeType(&args[i], source, 0, type);
        if (FAILED(result)) {
            if (puArgErr)
                *puArgErr = count - 1 - i;
            return DISP_E_TYPEMISMATCH;
        }
    }
    return S_OK;
}

HRESULT AfxCoerceDispatchResult(VARIANT* result, VARTYPE vtResult)
{
    if (vtResult == VT_EMPTY || vtResult == VT_VARIANT || result->vt == vtResult)
        return S_OK;
    return VariantChangeType(result, result, 0, vtResult);
}

namespace afx_dispatch {

LONGLONG IntegerOf(const VARIANT& value)
{
    switch (value.vt) {
    case VT_BOOL:
        return value.boolVal != VARIANT_FALSE ? 1 : 0;
    case VT_I1:
        return value.cVal;
    case VT_UI1:
        return value.bVal;
    case VT_I2:
        return value.iVal;
    case VT_UI2:
        return value.uiVal;
    case VT_I4:
    case VT_ERROR:
        return value.lVal;
    case VT_UI4:
        return value.ulVal;
    case VT_I8:
        return value.llVal;
    case VT_UI8:
        return static_cast<LONGLONG>(value.ullVal);
    default:
        return 0;
    }
}

std::string AnsiOf(const VARIANT& value)
{
    if (value.vt != VT_BSTR || !value.bstrVal)
        return {};
    return WideToAnsi(std::wstring_view(value.bstrVal, SysStringLen(value.bstrVal)));
}

} // namespace afx_dispatch

// --- Maps of CCmdTarget itself: empty -----------------------------------------

const AFX_DISPMAP* CCmdTarget::GetThisDispatchMap()
{
    static const AFX_DISPMAP_ENTRY entries[] = {{nullptr, 0, nullptr, VT_EMPTY, nullptr}};
    static const AFX_DISPMAP map = {nullptr, entries};
    return &map;
}

const AFX_DISPMAP* CCmdTarget::GetDispatchMap() const
{
    return GetThisDispatchMap();
}

const AFX_INTERFACEMAP* CCmdTarget::GetThisInterfaceMap()
{
    static const AFX_INTERFACEMAP_ENTRY entries[] = {{nullptr, nullptr}};
    static const AFX_INTERFACEMAP map = {nullptr, entries};
    return &map;
}

const AFX_INTERFACEMAP* CCmdTarget::GetInterfaceMap() const
{
    return GetThisInterfaceMap();
}

const AFX_EVENTSINKMAP* CCmdTarget::GetThisEventSinkMap()
{
    static const AFX_EVENTSINKMAP_ENTRY entries[] = {{0, 0, nullptr, nullptr}};
    static const AFX_EVENTSINKMAP map = {nullptr, entries};
    return &map;
}

const AFX_EVENTSINKMAP* CCmdTarget::GetEventSinkMap() const
{
    return GetThisEventSinkMap();
}

// --- Reference counting and interfaces ----------------------------------------

DWORD CCmdTarget::InternalAddRef()
{
    return static_cast<DWORD>(InterlockedIncrement(&m_dwRef));
}

DWORD CCmdTarget::InternalRelease()
{
    const LONG count = InterlockedDecrement(&m_dwRef);
    if (count == 0)
        OnFinalRelease();
    return static_cast<DWORD>(count);
}

void CCmdTarget::OnFinalRelease()
{
    delete this;
}

LPUNKNOWN CCmdTarget::GetInterface(const IID* iid)
{
    if (*iid == IID_IUnknown)
        return &m_xInnerUnknown;
    if (m_bAutomationEnabled && *iid == IID_IDispatch)
        return &m_xDispatch;
    for (const AFX_INTERFACEMAP* map = GetInterfaceMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_INTERFACEMAP_ENTRY* entry = map->lpEntries; entry->piid; ++entry) {
            if (*entry->piid == *iid)
                return entry->pfnGetPart(this);
        }
    }
    return nullptr;
}

HRESULT CCmdTarget::InternalQueryInterface(const IID* iid, LPVOID* ppvObj)
{
    if (!ppvObj)
        return E_POINTER;
    LPUNKNOWN found = GetInterface(iid);
    *ppvObj = found;
    if (!found)
        return E_NOINTERFACE;
    // Our own identity is counted directly; every other interface goes
    // through the controlling unknown (the outer object when aggregated).
    if (found == &m_xInnerUnknown)
        InternalAddRef();
    else
        ExternalAddRef();
    return S_OK;
}

DWORD CCmdTarget::ExternalAddRef()
{
    return m_pOuterUnknown ? m_pOuterUnknown->AddRef() : InternalAddRef();
}

DWORD CCmdTarget::ExternalRelease()
{
    return m_pOuterUnknown ? m_pOuterUnknown->Release() : InternalRelease();
}

HRESULT CCmdTarget::ExternalQueryInterface(const IID* iid, LPVOID* ppvObj)
{
    return m_pOuterUnknown ? m_pOuterUnknown->QueryInterface(*iid, ppvObj) : InternalQueryInterface(iid, ppvObj);
}

LPUNKNOWN CCmdTarget::GetControllingUnknown()
{
    return m_pOuterUnknown ? m_pOuterUnknown : &m_xInnerUnknown;
}

STDMETHODIMP CCmdTargetInnerUnknown::QueryInterface(REFIID iid, void** ppvObj)
{
    return m_pOwner->InternalQueryInterface(&iid, ppvObj);
}

STDMETHODIMP_(ULONG) CCmdTargetInnerUnknown::AddRef()
{
    return m_pOwner->InternalAddRef();
}

STDMETHODIMP_(ULONG) CCmdTargetInnerUnknown::Release()
{
    return m_pOwner->InternalRelease();
}

// --- Automation -----------------------------------------------------------------

void CCmdTarget::EnableAutomation()
{
    m_bAutomationEnabled = TRUE;
}

LPDISPATCH CCmdTarget::GetIDispatch(BOOL bAddRef)
{
    if (!m_bAutomationEnabled)
        return nullptr;
    if (bAddRef)
        ExternalAddRef();
    return &m_xDispatch;
}

CCmdTarget* CCmdTarget::FromIDispatch(LPDISPATCH lpDispatch)
{
    // Only our own dispatch parts are recognised: their vtable is ours.
    static CCmdTargetDispatch probe(nullptr);
    if (!lpDispatch || *reinterpret_cast<void**>(lpDispatch) != *reinterpret_cast<void**>(&probe))
        return nullptr;
    return static_cast<CCmdTargetDispatch*>(lpDispatch)->Owner();
}

STDMETHODIMP CCmdTargetDispatch::QueryInterface(REFIID iid, void** ppvObj)
{
    return m_pOwner->ExternalQueryInterface(&iid, ppvObj);
}

STDMETHODIMP_(ULONG) CCmdTargetDispatch::AddRef()
{
    return m_pOwner->ExternalAddRef();
}

STDMETHODIMP_(ULONG) CCmdTargetDispatch::Release()
{
    return m_pOwner->ExternalRelease();
}

STDMETHODIMP CCmdTargetDispatch::GetTypeInfoCount(UINT* pctinfo)
{
    if (!pctinfo)
        return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

STDMETHODIMP CCmdTargetDispatch::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
    if (ppTInfo)
        *ppTInfo = nullptr;
    return DISP_E_BADINDEX;
}

STDMETHODIMP CCmdTargetDispatch::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId)
{
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (!rgszNames || !rgDispId || cNames == 0)
        return E_INVALIDARG;
    // Only the member name is known; parameters have no names.
    HRESULT result = S_OK;
    for (UINT i = 0; i < cNames; ++i)
        rgDispId[i] = DISPID_UNKNOWN;
    try {
        const std::string name = WideToAnsi(rgszNames[0] ? rgszNames[0] : L"");
        if (const AFX_DISPMAP_ENTRY* entry = FindDispatchEntry(m_pOwner->GetDispatchMap(), name.c_str()))
            rgDispId[0] = entry->lDispID;
        else
            result = DISP_E_UNKNOWNNAME;
    } catch (...) {
        return AfxExceptionToHResult();
    }
    return cNames > 1 ? DISP_E_UNKNOWNNAME : result;
}

STDMETHODIMP CCmdTargetDispatch::Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD wFlags, DISPPARAMS* pDispParams,
                                        VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr)
{
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (!(wFlags & DISPATCH_METHOD))
        return DISP_E_MEMBERNOTFOUND;
    const AFX_DISPMAP_ENTRY* entry = FindDispatchEntry(m_pOwner->GetDispatchMap(), dispIdMember);
    if (!entry)
        return DISP_E_MEMBERNOTFOUND;
    if (pExcepInfo)
        *pExcepInfo = {};

    CComVariant result;
    m_pOwner->m_bResultExpected = pVarResult != nullptr;
    HRESULT hr = CallEntry(m_pOwner, entry->pfn, entry->lpszParams, pDispParams, &result, puArgErr);
    m_pOwner->m_bResultExpected = TRUE;
    if (SUCCEEDED(hr) && pVarResult && entry->vtResult != VT_EMPTY) {
        hr = AfxCoerceDispatchResult(&result, entry->vtResult);
        if (SUCCEEDED(hr))
            result.Detach(pVarResult);
    }
    if (FAILED(hr) && pExcepInfo && hr != DISP_E_BADPARAMCOUNT && hr != DISP_E_TYPEMISMATCH &&
        hr != DISP_E_NONAMEDARGS) {
        // A failure of the handler itself reaches automation clients as an
        // exception with its status code.
        pExcepInfo->scode = hr;
        return DISP_E_EXCEPTION;
    }
    return hr;
}

// --- Control events ------------------------------------------------------------

BOOL CCmdTarget::OnUnmappedCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode != CN_EVENT || !pExtra || pHandlerInfo)
        return FALSE;
    auto* event = static_cast<AFX_EVENT*>(pExtra);
    for (const AFX_EVENTSINKMAP* map = GetEventSinkMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_EVENTSINKMAP_ENTRY* entry = map->lpEntries; entry->nCtrlID != 0; ++entry) {
            if (entry->nCtrlID != nID || entry->dispid != event->m_dispid)
                continue;
            CComVariant answer;
            const HRESULT hr =
                CallEntry(this, entry->pfn, entry->lpszParams, event->m_pDispParams, &answer, event->m_puArgError);
            if (FAILED(hr)) {
                event->m_hResult = hr;
                return TRUE;
            }
            // A BOOL handler that answers FALSE passes the event on.
            return answer.vt == VT_EMPTY || afx_dispatch::IntegerOf(answer) != 0;
        }
    }
    return FALSE;
}
