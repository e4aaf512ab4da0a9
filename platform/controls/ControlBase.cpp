#include "ControlBase.h"

#include "classlib/com/EventSource.h"
#include "classlib/com/ServerModule.h"
#include "classlib/gdi/GdiHandle.h"

#include <algorithm>
#include <string>

namespace {

const char kWindowClass[] = "TarnwickEngineControl";
// Bytes of a persisted text property at most: guards Load against a broken stream.
const ULONG kMaxPersistedText = 4096;
const DWORD kPersistMagic = 0x50435754; // "TWCP"

LONG PixelsToHimetric(LONG pixels) { return MulDiv(pixels, 2540, 96); }
LONG HimetricToPixels(LONG himetric) { return MulDiv(himetric, 96, 2540); }

HINSTANCE ModuleInstance()
{
    CServerModule* module = CServerModule::Current();
    return module ? module->Instance() : GetModuleHandleA(nullptr);
}

bool RegisterWindowClass(WNDPROC procedure)
{
    WNDCLASSEXA existing = {sizeof existing};
    if (GetClassInfoExA(ModuleInstance(), kWindowClass, &existing))
        return true;
    WNDCLASSEXA windowClass = {sizeof windowClass};
    windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ModuleInstance();
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassExA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HRESULT ReadExact(IStream* stream, void* data, ULONG size)
{
    ULONG read = 0;
    const HRESULT result = stream->Read(data, size, &read);
    if (FAILED(result))
        return result;
    return read == size ? S_OK : STG_E_READFAULT;
}

// Takes only a length already checked: a damaged state's length must not
// cost the memory it names.
HRESULT LoadText(IStream* stream, ULONG length, VARIANT& value)
{
    std::string text(length, '\0');
    const HRESULT result = ReadExact(stream, text.data(), length);
    if (FAILED(result))
        return result;
    value.vt = VT_BSTR;
    value.bstrVal = AnsiToBstr(text);
    return S_OK;
}

HRESULT WriteExact(IStream* stream, const void* data, ULONG size)
{
    ULONG written = 0;
    const HRESULT result = stream->Write(data, size, &written);
    if (FAILED(result))
        return result;
    return written == size ? S_OK : STG_E_WRITEFAULT;
}

} // namespace

CControlBase::CControlBase(const CLSID& clsid, const IID& events, SIZE defaultSize)
    : m_clsid(clsid), m_events(events), m_extent{PixelsToHimetric(defaultSize.cx), PixelsToHimetric(defaultSize.cy)}
{
}

CControlBase::~CControlBase()
{
    // The derived part is gone: the window must not call back into it.
    if (m_window) {
        SetWindowLongPtrA(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
}

HRESULT CControlBase::FinalConstruct()
{
    if (m_events != IID_NULL)
        m_eventSource = std::make_unique<CEventSource>(ControllingUnknown(),
                                                       static_cast<IConnectionPointContainer*>(this), m_events);
    return S_OK;
}

HRESULT CControlBase::FindControlInterface(REFIID iid, void** object)
{
    if (iid == IID_IOleObject)
        return Answer(static_cast<IOleObject*>(this), object);
    if (iid == IID_IOleInPlaceObject || iid == IID_IOleWindow)
        return Answer(static_cast<IOleInPlaceObject*>(this), object);
    if (iid == IID_IOleInPlaceActiveObject)
        return Answer(static_cast<IOleInPlaceActiveObject*>(this), object);
    if (iid == IID_IOleControl)
        return Answer(static_cast<IOleControl*>(this), object);
    if (iid == IID_IViewObject || iid == IID_IViewObject2)
        return Answer(static_cast<IViewObject2*>(this), object);
    if (iid == IID_IPersistStreamInit || iid == IID_IPersist)
        return Answer(static_cast<IPersistStreamInit*>(this), object);
    if (iid == IID_IPersistPropertyBag)
        return Answer(static_cast<IPersistPropertyBag*>(this), object);
    if (iid == IID_IConnectionPointContainer && m_eventSource)
        return Answer(static_cast<IConnectionPointContainer*>(this), object);
    if (iid == IID_IProvideClassInfo || iid == IID_IProvideClassInfo2)
        return Answer(static_cast<IProvideClassInfo2*>(this), object);
    if (iid == IID_IDispatch)
        return Answer(ControlDispatch(), object);
    return E_NOINTERFACE;
}

// --- IOleObject ---------------------------------------------------------------------

STDMETHODIMP CControlBase::SetClientSite(IOleClientSite* site)
{
    m_site = site;
    return S_OK;
}

STDMETHODIMP CControlBase::GetClientSite(IOleClientSite** site)
{
    if (!site)
        return E_POINTER;
    *site = m_site;
    if (*site)
        (*site)->AddRef();
    return S_OK;
}

STDMETHODIMP CControlBase::Close(DWORD)
{
    InPlaceDeactivate();
    return S_OK;
}

STDMETHODIMP CControlBase::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND, LPCRECT)
{
    switch (verb) {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_INPLACEACTIVATE:
        return ActivateInPlace(site ? site : m_site.p, false);
    case OLEIVERB_UIACTIVATE:
        return ActivateInPlace(site ? site : m_site.p, true);
    case OLEIVERB_HIDE:
        if (m_window)
            ShowWindow(m_window, SW_HIDE);
        return S_OK;
    default:
        return OLEOBJ_S_INVALIDVERB;
    }
}

HRESULT CControlBase::ActivateInPlace(IOleClientSite* site, bool uiActivate)
{
    if (!site)
        return E_UNEXPECTED;
    if (!m_inPlaceSite) {
        CComPtr<IOleInPlaceSite> inPlaceSite;
        HRESULT result = site->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&inPlaceSite));
        if (FAILED(result))
            return result;
        if (inPlaceSite->CanInPlaceActivate() != S_OK)
            return E_FAIL;
        HWND parent = nullptr;
        result = inPlaceSite->GetWindow(&parent);
        if (FAILED(result))
            return result;
        CComPtr<IOleInPlaceFrame> frame;
        CComPtr<IOleInPlaceUIWindow> document;
        RECT position = {}, clip = {};
        OLEINPLACEFRAMEINFO frameInfo = {sizeof frameInfo};
        result = inPlaceSite->GetWindowContext(&frame, &document, &position, &clip, &frameInfo);
        if (FAILED(result))
            return result;
        result = inPlaceSite->OnInPlaceActivate();
        if (FAILED(result))
            return result;
        m_inPlaceSite = inPlaceSite;
        result = CreateControlWindow(parent, position);
        if (FAILED(result)) {
            m_inPlaceSite->OnInPlaceDeactivate();
            m_inPlaceSite.Release();
            return result;
        }
    }
    if (uiActivate && !m_uiActive) {
        m_uiActive = true;
        m_inPlaceSite->OnUIActivate();
        SetFocus(m_window);
    }
    return S_OK;
}

HRESULT CControlBase::CreateControlWindow(HWND parent, const RECT& position)
{
    if (!RegisterWindowClass(&WindowProcedure))
        return HRESULT_FROM_WIN32(GetLastError());
    m_window = CreateWindowExA(0, kWindowClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, position.left,
                               position.top, position.right - position.left, position.bottom - position.top, parent,
                               nullptr, ModuleInstance(), this);
    if (!m_window)
        return HRESULT_FROM_WIN32(GetLastError());
    m_extent = {PixelsToHimetric(position.right - position.left), PixelsToHimetric(position.bottom - position.top)};
    OnCreated();
    return S_OK;
}

STDMETHODIMP CControlBase::GetUserClassID(CLSID* clsid)
{
    return GetClassID(clsid);
}

STDMETHODIMP CControlBase::SetExtent(DWORD aspect, SIZEL* size)
{
    if (!size)
        return E_POINTER;
    if (aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    m_extent = *size;
    return S_OK;
}

STDMETHODIMP CControlBase::GetExtent(DWORD aspect, SIZEL* size)
{
    if (!size)
        return E_POINTER;
    if (aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    *size = m_extent;
    return S_OK;
}

STDMETHODIMP CControlBase::GetMiscStatus(DWORD, DWORD* status) { GET_VALUE(status, kControlMiscStatus); }

// --- In-place parts -----------------------------------------------------------------

STDMETHODIMP CControlBase::GetWindow(HWND* window)
{
    if (!window)
        return E_POINTER;
    *window = m_window;
    return m_window ? S_OK : E_FAIL;
}

STDMETHODIMP CControlBase::InPlaceDeactivate()
{
    if (!m_inPlaceSite)
        return S_OK;
    UIDeactivate();
    if (m_window) {
        OnDestroying();
        DestroyWindow(m_window);
        m_window = nullptr;
    }
    CComPtr<IOleInPlaceSite> site = std::move(m_inPlaceSite);
    site->OnInPlaceDeactivate();
    return S_OK;
}

STDMETHODIMP CControlBase::UIDeactivate()
{
    if (!m_uiActive)
        return S_OK;
    m_uiActive = false;
    if (m_inPlaceSite)
        m_inPlaceSite->OnUIDeactivate(FALSE);
    return S_OK;
}

STDMETHODIMP CControlBase::SetObjectRects(LPCRECT position, LPCRECT)
{
    if (!position)
        return E_POINTER;
    m_extent = {PixelsToHimetric(position->right - position->left), PixelsToHimetric(position->bottom - position->top)};
    if (m_window)
        MoveWindow(m_window, position->left, position->top, position->right - position->left,
                   position->bottom - position->top, TRUE);
    return S_OK;
}

// --- IOleControl --------------------------------------------------------------------

STDMETHODIMP CControlBase::GetControlInfo(CONTROLINFO* info)
{
    if (!info)
        return E_POINTER;
    info->cb = sizeof *info;
    info->hAccel = nullptr;
    info->cAccel = 0;
    info->dwFlags = 0;
    return S_OK;
}

STDMETHODIMP CControlBase::FreezeEvents(BOOL freeze)
{
    m_freezeCount = std::max<LONG>(0, m_freezeCount + (freeze ? 1 : -1));
    return S_OK;
}

// --- IViewObject2 -------------------------------------------------------------------

STDMETHODIMP CControlBase::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC target, LPCRECTL bounds,
                                LPCRECTL, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR)
{
    if (aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (!target)
        return E_INVALIDARG;
    RECT rect = bounds ? RECT{bounds->left, bounds->top, bounds->right, bounds->bottom} : ClientRect();
    // The drawing works in the control's own coordinates from (0, 0).
    const SavedDcState saved(target);
    SetViewportOrgEx(target, rect.left, rect.top, nullptr);
    OffsetRect(&rect, -rect.left, -rect.top);
    IntersectClipRect(target, 0, 0, rect.right, rect.bottom);
    try {
        OnDraw(target, rect);
    } catch (...) {
        return E_FAIL;
    }
    return S_OK;
}

STDMETHODIMP CControlBase::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, LPSIZEL size)
{
    return GetExtent(aspect, size);
}

// --- IPersistStreamInit ---------------------------------------------------------------

STDMETHODIMP CControlBase::GetClassID(CLSID* clsid) { GET_VALUE(clsid, m_clsid); }

STDMETHODIMP CControlBase::Load(LPSTREAM stream)
{
    if (!stream)
        return E_POINTER;
    // The mark, the control's size (HIMETRIC), the number of properties.
    LONG header[4] = {};
    HRESULT result = ReadExact(stream, header, sizeof header);
    if (FAILED(result))
        return result;
    if (static_cast<DWORD>(header[0]) != kPersistMagic || header[1] < 0 || header[2] < 0 || header[3] < 0)
        return E_INVALIDARG;
    m_extent = {header[1], header[2]};
    for (LONG i = 0; i < header[3] && SUCCEEDED(result); ++i)
        result = LoadProperty(stream);
    return result;
}

HRESULT CControlBase::LoadProperty(IStream* stream)
{
    struct
    {
        LONG id;
        LONG type;
    } entry = {};
    HRESULT result = ReadExact(stream, &entry, sizeof entry);
    if (FAILED(result))
        return result;
    VARIANT value;
    VariantInit(&value);
    if (entry.type == VT_I4) {
        value.vt = VT_I4;
        result = ReadExact(stream, &value.lVal, sizeof value.lVal);
    } else if (entry.type == VT_BSTR) {
        ULONG length = 0;
        result = ReadExact(stream, &length, sizeof length);
        if (SUCCEEDED(result) && length > kMaxPersistedText)
            result = E_INVALIDARG;
        if (SUCCEEDED(result))
            result = LoadText(stream, length, value);
    } else {
        result = E_INVALIDARG;
    }
    if (SUCCEEDED(result))
        result = PutProperty(entry.id, value);
    VariantClear(&value);
    return result;
}

STDMETHODIMP CControlBase::Save(LPSTREAM stream, BOOL)
{
    if (!stream)
        return E_POINTER;
    const auto properties = PersistedProperties();
    const LONG header[4] = {static_cast<LONG>(kPersistMagic), m_extent.cx, m_extent.cy,
                            static_cast<LONG>(properties.size())};
    HRESULT result = WriteExact(stream, header, sizeof header);
    for (const auto& [id, name] : properties) {
        if (FAILED(result))
            break;
        VARIANT value;
        VariantInit(&value);
        result = GetProperty(id, value);
        if (SUCCEEDED(result) && value.vt != VT_I4 && value.vt != VT_BSTR)
            result = VariantChangeType(&value, &value, 0, VT_I4);
        const LONG entry[2] = {id, value.vt};
        if (SUCCEEDED(result))
            result = WriteExact(stream, entry, sizeof entry);
        if (SUCCEEDED(result) && value.vt == VT_I4) {
            result = WriteExact(stream, &value.lVal, sizeof value.lVal);
        } else if (SUCCEEDED(result)) {
            const std::string text = BstrToAnsi(value.bstrVal);
            const ULONG length = static_cast<ULONG>(text.size());
            result = WriteExact(stream, &length, sizeof length);
            if (SUCCEEDED(result))
                result = WriteExact(stream, text.data(), length);
        }
        VariantClear(&value);
    }
    return result;
}

HRESULT CControlBase::GetProperty(DISPID id, VARIANT& value)
{
    DISPPARAMS none = {};
    return ControlDispatch()->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &value, nullptr,
                                     nullptr);
}

HRESULT CControlBase::PutProperty(DISPID id, VARIANT& value)
{
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters = {&value, &named, 1, 1};
    return ControlDispatch()->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &parameters, nullptr,
                                     nullptr, nullptr);
}

// --- IPersistPropertyBag ----------------------------------------------------------------

STDMETHODIMP CControlBase::Load(IPropertyBag* bag, IErrorLog* log)
{
    if (!bag)
        return E_POINTER;
    // The size first: both halves or neither, never negative.
    VARIANT width, height;
    VariantInit(&width);
    VariantInit(&height);
    width.vt = height.vt = VT_I4;
    if (SUCCEEDED(bag->Read(const_cast<LPOLESTR>(L"_ExtentX"), &width, log)) &&
        SUCCEEDED(bag->Read(const_cast<LPOLESTR>(L"_ExtentY"), &height, log))) {
        if (width.vt != VT_I4 || height.vt != VT_I4 || width.lVal < 0 || height.lVal < 0)
            return E_INVALIDARG;
        m_extent = {width.lVal, height.lVal};
    }
    VariantClear(&width);
    VariantClear(&height);
    for (const auto& [id, name] : PersistedProperties()) {
        VARIANT value;
        VariantInit(&value);
        if (FAILED(bag->Read(name, &value, log)))
            continue;   // not in the bag
        const HRESULT result = PutProperty(id, value);
        VariantClear(&value);
        if (FAILED(result))
            return result;
    }
    return S_OK;
}

STDMETHODIMP CControlBase::Save(IPropertyBag* bag, BOOL, BOOL)
{
    if (!bag)
        return E_POINTER;
    VARIANT extent;
    VariantInit(&extent);
    extent.vt = VT_I4;
    extent.lVal = m_extent.cx;
    HRESULT result = bag->Write(const_cast<LPOLESTR>(L"_ExtentX"), &extent);
    extent.lVal = m_extent.cy;
    if (SUCCEEDED(result))
        result = bag->Write(const_cast<LPOLESTR>(L"_ExtentY"), &extent);
    for (const auto& [id, name] : PersistedProperties()) {
        if (FAILED(result))
            break;
        VARIANT value;
        VariantInit(&value);
        result = GetProperty(id, value);
        if (SUCCEEDED(result))
            result = bag->Write(name, &value);
        VariantClear(&value);
    }
    return result;
}

STDMETHODIMP CControlBase::GetSizeMax(ULARGE_INTEGER* size)
{
    if (!size)
        return E_POINTER;
    size->QuadPart = 16 + PersistedProperties().size() * (12 + kMaxPersistedText);
    return S_OK;
}

// --- Events and type information ----------------------------------------------------

STDMETHODIMP CControlBase::FindConnectionPoint(REFIID iid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    if (!m_eventSource || iid != m_events)
        return CONNECT_E_NOCONNECTION;
    *point = m_eventSource.get();
    (*point)->AddRef();
    return S_OK;
}

STDMETHODIMP CControlBase::GetClassInfo(ITypeInfo** info)
{
    if (!info)
        return E_POINTER;
    *info = nullptr;
    CComPtr<ITypeLib> library;
    const HRESULT result = LoadRegTypeLib(LIBID_AudioCore, 1, 0, LOCALE_NEUTRAL, &library);
    return FAILED(result) ? result : library->GetTypeInfoOfGuid(m_clsid, info);
}

STDMETHODIMP CControlBase::GetGUID(DWORD kind, GUID* guid)
{
    if (!guid)
        return E_POINTER;
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID || m_events == IID_NULL) {
        *guid = GUID_NULL;
        return E_INVALIDARG;
    }
    *guid = m_events;
    return S_OK;
}

void CControlBase::Fire(DISPID id, std::vector<VARIANT> arguments)
{
    if (m_eventSource && m_freezeCount == 0) {
        std::reverse(arguments.begin(), arguments.end());
        m_eventSource->Fire(id, arguments.data(), static_cast<UINT>(arguments.size()));
    }
    for (auto& argument : arguments)
        VariantClear(&argument);
}

// --- The window ---------------------------------------------------------------------

void CControlBase::Redraw()
{
    if (m_window)
        InvalidateRect(m_window, nullptr, FALSE);
}

RECT CControlBase::ClientRect() const
{
    RECT rect = {0, 0, HimetricToPixels(m_extent.cx), HimetricToPixels(m_extent.cy)};
    if (m_window)
        GetClientRect(m_window, &rect);
    return rect;
}

void CControlBase::Paint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_window, &paint);
    if (!dc)
        return;
    const RECT client = ClientRect();
    // Drawn off screen first, so that nothing flickers while it builds up.
    const MemoryDcHandle memory(CreateCompatibleDC(dc));
    const BitmapHandle bitmap(memory.Get() ? CreateCompatibleBitmap(dc, std::max<LONG>(1, client.right),
                                                                    std::max<LONG>(1, client.bottom))
                                           : nullptr);
    if (bitmap) {
        const SelectedObject offScreen(memory, bitmap);
        OnDraw(memory, client);
        BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    } else {
        OnDraw(dc, client);
    }
    EndPaint(m_window, &paint);
}

LRESULT CControlBase::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_PRINTCLIENT: {
        const RECT client = ClientRect();
        OnDraw(reinterpret_cast<HDC>(wParam), client);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
        // Every picture is drawn to the window's size, and a host may move the
        // window without repainting: what showed before is no longer right.
        Redraw();
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        // A click makes the control the active one of its window.
        if (!m_uiActive && m_site)
            ActivateInPlace(m_site, true);
        if (GetFocus() != m_window)
            SetFocus(m_window);
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (CComQIPtr<IOleControlSite> controlSite{m_site.p})
            controlSite->OnFocus(message == WM_SETFOCUS);
        break;
    default:
        break;
    }
    bool handled = true;
    const LRESULT result = OnMessage(message, wParam, lParam, handled);
    return handled ? result : DefWindowProcA(m_window, message, wParam, lParam);
}

LRESULT CALLBACK CControlBase::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        static_cast<CControlBase*>(create->lpCreateParams)->m_window = window;
    }
    auto* control = reinterpret_cast<CControlBase*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!control || control->m_window != window)
        return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        control->m_window = nullptr;
    }
    try {
        return control->HandleMessage(message, wParam, lParam);
    } catch (...) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

// --- Helpers ----------------------------------------------------------------------

COLORREF ResolveColor(OLE_COLOR color)
{
    COLORREF resolved = 0;
    return SUCCEEDED(OleTranslateColor(color, nullptr, &resolved)) ? resolved : color & 0xFFFFFF;
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color)
{
    const COLORREF previous = SetBkColor(dc, color);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc, previous);
}

BSTR AnsiToBstr(const std::string& text)
{
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    BSTR result = SysAllocStringLen(nullptr, length);
    if (result && length > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), result, length);
    return result;
}

std::string BstrToAnsi(BSTR text)
{
    const int wide = static_cast<int>(SysStringLen(text));
    if (wide == 0)
        return {};
    const int length = WideCharToMultiByte(CP_ACP, 0, text, wide, nullptr, 0, nullptr, nullptr);
    std::string result(length, '\0');
    WideCharToMultiByte(CP_ACP, 0, text, wide, result.data(), length, nullptr, nullptr);
    return result;
}

VARIANT VariantLong(LONG value)
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

VARIANT VariantULong(ULONG value)
{
    VARIANT v;
    v.vt = VT_UI4;
    v.ulVal = value;
    return v;
}

VARIANT VariantShort(SHORT value)
{
    VARIANT v;
    v.vt = VT_I2;
    v.iVal = value;
    return v;
}

VARIANT VariantBool(bool value)
{
    VARIANT v;
    v.vt = VT_BOOL;
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}
