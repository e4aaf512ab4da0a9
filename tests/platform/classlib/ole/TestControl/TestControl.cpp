// The test slider: an in-place active windowed control. Right/Left arrows
// step the value, a click fires Clicked; the value is painted as a bar over
// the container's ambient back colour. Its initial state is persisted as
// three 32-bit values: minimum, maximum, value.
#include <olectl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComObject.h"
#include "classlib/com/ComPtr.h"
#include "classlib/com/ComVariant.h"
#include "classlib/com/DispatchImpl.h"
#include "classlib/com/ServerEntryPoints.h"

#include "TestControl.h"

namespace {

const char kWindowClass[] = "TarnwickTestSlider";
const COLORREF kBarColour = RGB(0, 0, 255);
HINSTANCE g_instance = nullptr;

struct PersistedState
{
    LONG minimum;
    LONG maximum;
    LONG value;
};

class CTestSlider : public ComObjectRoot,
                    public IDispatchImpl<ITestSlider, &IID_ITestSlider, &LIBID_TarnwickOleTest>,
                    public IOleObject,
                    public IOleInPlaceObject,
                    public IOleInPlaceActiveObject,
                    public IOleControl,
                    public IPersistStreamInit,
                    public IConnectionPointContainer,
                    public IProvideClassInfo2
{
public:
    HRESULT FindInterface(REFIID iid, void** object)
    {
        if (iid == IID_ITestSlider || iid == IID_IDispatch)
            return Answer(static_cast<ITestSlider*>(this), object);
        if (iid == IID_IOleObject)
            return Answer(static_cast<IOleObject*>(this), object);
        if (iid == IID_IOleInPlaceObject || iid == IID_IOleWindow)
            return Answer(static_cast<IOleInPlaceObject*>(this), object);
        if (iid == IID_IOleInPlaceActiveObject)
            return Answer(static_cast<IOleInPlaceActiveObject*>(this), object);
        if (iid == IID_IOleControl)
            return Answer(static_cast<IOleControl*>(this), object);
        if (iid == IID_IPersistStreamInit || iid == IID_IPersist)
            return Answer(static_cast<IPersistStreamInit*>(this), object);
        if (iid == IID_IConnectionPointContainer)
            return Answer(static_cast<IConnectionPointContainer*>(this), object);
        if (iid == IID_IProvideClassInfo2 || iid == IID_IProvideClassInfo)
            return Answer(static_cast<IProvideClassInfo2*>(this), object);
        return E_NOINTERFACE;
    }

    ~CTestSlider() override { DestroyControlWindow(); }

    // --- ITestSlider
    STDMETHODIMP get_Min(LONG* value) override { return Get(m_state.minimum, value); }
    STDMETHODIMP put_Min(LONG value) override { return Put(m_state.minimum, value); }
    STDMETHODIMP get_Max(LONG* value) override { return Get(m_state.maximum, value); }
    STDMETHODIMP put_Max(LONG value) override { return Put(m_state.maximum, value); }
    STDMETHODIMP get_Value(LONG* value) override { return Get(m_state.value, value); }
    STDMETHODIMP put_Value(LONG value) override { return Put(m_state.value, value); }
    STDMETHODIMP get_AmbientBackColor(OLE_COLOR* colour) override
    {
        if (!colour)
            return E_POINTER;
        *colour = m_ambientBack;
        return S_OK;
    }
    STDMETHODIMP get_Caption(BSTR* text) override
    {
        if (!text)
            return E_POINTER;
        *text = m_caption.Copy();
        return S_OK;
    }
    STDMETHODIMP put_Caption(BSTR text) override
    {
        m_caption = CComBSTR(text);
        return S_OK;
    }
    STDMETHODIMP Step(SHORT delta) override
    {
        MoveBy(delta, 4000000000u);
        return S_OK;
    }

    // --- IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* site) override
    {
        m_site = site;
        ReadAmbients();
        return S_OK;
    }
    STDMETHODIMP GetClientSite(IOleClientSite** site) override { return m_site.CopyTo(site); }
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD) override { return InPlaceDeactivate(); }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHODIMP DoVerb(LONG verb, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT position) override
    {
        switch (verb) {
        case OLEIVERB_PRIMARY:
        case OLEIVERB_SHOW:
        case OLEIVERB_INPLACEACTIVATE:
        case OLEIVERB_UIACTIVATE:
            return Activate(position, verb == OLEIVERB_UIACTIVATE);
        case OLEIVERB_HIDE:
            if (m_window)
                ShowWindow(m_window, SW_HIDE);
            return S_OK;
        default:
            return OLEOBJ_S_INVALIDVERB;
        }
    }
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* clsid) override { return GetClassID(clsid); }
    STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return OLE_S_USEREG; }
    STDMETHODIMP SetExtent(DWORD, SIZEL* size) override
    {
        if (!size)
            return E_POINTER;
        m_extent = *size;
        return S_OK;
    }
    STDMETHODIMP GetExtent(DWORD, SIZEL* size) override
    {
        if (!size)
            return E_POINTER;
        *size = m_extent;
        return S_OK;
    }
    STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP Unadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP GetMiscStatus(DWORD, DWORD* status) override
    {
        if (!status)
            return E_POINTER;
        *status = kControlMiscStatus;
        return S_OK;
    }
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // --- IOleInPlaceObject
    STDMETHODIMP GetWindow(HWND* window) override
    {
        if (!window)
            return E_POINTER;
        *window = m_window;
        return m_window ? S_OK : E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP InPlaceDeactivate() override
    {
        UIDeactivate();
        if (!m_window)
            return S_OK;
        DestroyControlWindow();
        if (m_inPlaceSite)
            m_inPlaceSite->OnInPlaceDeactivate();
        m_inPlaceSite.Release();
        return S_OK;
    }
    STDMETHODIMP UIDeactivate() override
    {
        if (!m_frame)
            return S_OK;
        m_frame->SetActiveObject(nullptr, nullptr);
        m_frame.Release();
        if (m_inPlaceSite)
            m_inPlaceSite->OnUIDeactivate(FALSE);
        return S_OK;
    }
    STDMETHODIMP SetObjectRects(LPCRECT position, LPCRECT) override
    {
        if (!position)
            return E_POINTER;
        if (m_window)
            MoveWindow(m_window, position->left, position->top, position->right - position->left,
                       position->bottom - position->top, TRUE);
        return S_OK;
    }
    STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }

    // --- IOleInPlaceActiveObject: Home jumps to the minimum.
    STDMETHODIMP TranslateAccelerator(LPMSG message) override
    {
        if (!message || message->message != WM_KEYDOWN || message->wParam != VK_HOME)
            return S_FALSE;
        MoveBy(m_state.minimum - m_state.value, 0);
        return S_OK;
    }
    STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnDocWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }

    // --- IOleControl
    STDMETHODIMP GetControlInfo(CONTROLINFO* info) override
    {
        if (!info)
            return E_POINTER;
        info->hAccel = nullptr;
        info->cAccel = 0;
        info->dwFlags = 0;
        return S_OK;
    }
    STDMETHODIMP OnMnemonic(MSG*) override { return E_NOTIMPL; }
    STDMETHODIMP OnAmbientPropertyChange(DISPID) override
    {
        ReadAmbients();
        if (m_window)
            InvalidateRect(m_window, nullptr, TRUE);
        return S_OK;
    }
    STDMETHODIMP FreezeEvents(BOOL freeze) override
    {
        m_frozen += freeze ? 1 : -1;
        return S_OK;
    }

    // --- IPersistStreamInit
    STDMETHODIMP GetClassID(CLSID* clsid) override
    {
        if (!clsid)
            return E_POINTER;
        *clsid = CLSID_TestSlider;
        return S_OK;
    }
    STDMETHODIMP IsDirty() override { return S_FALSE; }
    STDMETHODIMP Load(IStream* stream) override
    {
        PersistedState state = {};
        ULONG read = 0;
        if (!stream || FAILED(stream->Read(&state, sizeof state, &read)) || read != sizeof state)
            return E_FAIL;
        // A range turned round or a value outside it is not loaded.
        if (state.minimum > state.maximum || state.value < state.minimum || state.value > state.maximum)
            return E_INVALIDARG;
        m_state = state;
        return S_OK;
    }
    STDMETHODIMP Save(IStream* stream, BOOL) override
    {
        ULONG written = 0;
        return stream ? stream->Write(&m_state, sizeof m_state, &written) : E_POINTER;
    }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override
    {
        if (!size)
            return E_POINTER;
        size->QuadPart = sizeof m_state;
        return S_OK;
    }
    STDMETHODIMP InitNew() override
    {
        m_state = {0, 100, 0};
        return S_OK;
    }

    // --- IConnectionPointContainer
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override
    {
        if (!point)
            return E_POINTER;
        *point = nullptr;
        if (iid != DIID__ITestSliderEvents)
            return CONNECT_E_NOCONNECTION;
        *point = &m_events;
        m_events.AddRef();
        return S_OK;
    }

    // --- IProvideClassInfo2
    STDMETHODIMP GetClassInfo(ITypeInfo** info) override
    {
        if (!info)
            return E_POINTER;
        *info = nullptr;
        CComPtr<ITypeLib> library;
        const HRESULT result = LoadRegTypeLib(LIBID_TarnwickOleTest, 1, 0, LOCALE_NEUTRAL, &library);
        return FAILED(result) ? result : library->GetTypeInfoOfGuid(CLSID_TestSlider, info);
    }
    STDMETHODIMP GetGUID(DWORD kind, GUID* guid) override
    {
        if (!guid)
            return E_POINTER;
        if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID)
            return E_INVALIDARG;
        *guid = DIID__ITestSliderEvents;
        return S_OK;
    }

    // The IUnknown of the interfaces above comes from ComObject.
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override = 0;
    STDMETHODIMP_(ULONG) AddRef() override = 0;
    STDMETHODIMP_(ULONG) Release() override = 0;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    class EventPoint : public IConnectionPoint
    {
    public:
        explicit EventPoint(CTestSlider* owner) : m_owner(owner) {}
        STDMETHODIMP QueryInterface(REFIID iid, void** object) override
        {
            if (!object)
                return E_POINTER;
            if (iid == IID_IUnknown || iid == IID_IConnectionPoint) {
                *object = static_cast<IConnectionPoint*>(this);
                AddRef();
                return S_OK;
            }
            *object = nullptr;
            return E_NOINTERFACE;
        }
        STDMETHODIMP_(ULONG) AddRef() override { return m_owner->AddRef(); }
        STDMETHODIMP_(ULONG) Release() override { return m_owner->Release(); }
        STDMETHODIMP GetConnectionInterface(IID* iid) override
        {
            if (!iid)
                return E_POINTER;
            *iid = DIID__ITestSliderEvents;
            return S_OK;
        }
        STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override
        {
            return m_owner->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(container));
        }
        STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override
        {
            if (!sink || !cookie)
                return E_POINTER;
            CComPtr<IDispatch> dispatch;
            if (FAILED(sink->QueryInterface(DIID__ITestSliderEvents, reinterpret_cast<void**>(&dispatch))) &&
                FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))))
                return CONNECT_E_CANNOTCONNECT;
            m_sinks.push_back(dispatch);
            *cookie = static_cast<DWORD>(m_sinks.size());
            return S_OK;
        }
        STDMETHODIMP Unadvise(DWORD cookie) override
        {
            if (cookie == 0 || cookie > m_sinks.size() || !m_sinks[cookie - 1])
                return CONNECT_E_NOCONNECTION;
            m_sinks[cookie - 1].Release();
            return S_OK;
        }
        STDMETHODIMP EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

        void Fire(DISPID dispid, std::vector<CComVariant> arguments)
        {
            // DISPPARAMS carries the arguments last first.
            std::reverse(arguments.begin(), arguments.end());
            DISPPARAMS params = {arguments.empty() ? nullptr : arguments.data(), nullptr,
                                 static_cast<UINT>(arguments.size()), 0};
            const std::vector<CComPtr<IDispatch>> sinks = m_sinks;
            for (const auto& sink : sinks) {
                if (sink)
                    sink->Invoke(dispid, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
            }
        }

    private:
        CTestSlider* m_owner;
        std::vector<CComPtr<IDispatch>> m_sinks;
    };

    static HRESULT Get(LONG field, LONG* value)
    {
        if (!value)
            return E_POINTER;
        *value = field;
        return S_OK;
    }
    HRESULT Put(LONG& field, LONG value)
    {
        field = value;
        if (m_window)
            InvalidateRect(m_window, nullptr, TRUE);
        return S_OK;
    }

    void ReadAmbients()
    {
        CComQIPtr<IDispatch> ambients(m_site.p);
        if (!ambients)
            return;
        CComVariant colour;
        DISPPARAMS none = {};
        if (SUCCEEDED(ambients->Invoke(DISPID_AMBIENT_BACKCOLOR, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &colour,
                                       nullptr, nullptr)) &&
            SUCCEEDED(colour.ChangeType(VT_I4)))
            m_ambientBack = static_cast<OLE_COLOR>(colour.lVal);
    }

    HRESULT Activate(LPCRECT position, bool uiActivate)
    {
        if (!m_window) {
            CComQIPtr<IOleInPlaceSite> site(m_site.p);
            if (!site || site->CanInPlaceActivate() != S_OK)
                return E_FAIL;
            HWND parent = nullptr;
            if (FAILED(site->GetWindow(&parent)))
                return E_FAIL;
            site->OnInPlaceActivate();
            RECT rect = position ? *position : RECT{0, 0, 100, 20};
            CComPtr<IOleInPlaceFrame> frame;
            CComPtr<IOleInPlaceUIWindow> document;
            RECT clip = {};
            OLEINPLACEFRAMEINFO frameInfo = {sizeof frameInfo};
            if (SUCCEEDED(site->GetWindowContext(&frame, &document, &rect, &clip, &frameInfo)) && position)
                rect = *position;
            m_window = CreateWindowExA(0, kWindowClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect.left, rect.top,
                                       rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, g_instance,
                                       this);
            if (!m_window)
                return E_FAIL;
            m_inPlaceSite = site;
        }
        ShowWindow(m_window, SW_SHOW);
        if (uiActivate && !m_frame) {
            CComPtr<IOleInPlaceUIWindow> document;
            RECT position = {};
            RECT clip = {};
            OLEINPLACEFRAMEINFO frameInfo = {sizeof frameInfo};
            m_inPlaceSite->OnUIActivate();
            if (SUCCEEDED(m_inPlaceSite->GetWindowContext(&m_frame, &document, &position, &clip, &frameInfo)) &&
                m_frame)
                m_frame->SetActiveObject(this, L"Test Slider");
            if (GetFocus() != m_window)
                SetFocus(m_window);
        }
        return S_OK;
    }

    void DestroyControlWindow()
    {
        if (m_window) {
            SetWindowLongPtrA(m_window, GWLP_USERDATA, 0);
            DestroyWindow(m_window);
            m_window = nullptr;
        }
    }

    void MoveBy(LONG delta, ULONG flags)
    {
        const LONG value = std::clamp(m_state.value + delta, m_state.minimum, m_state.maximum);
        if (m_frozen > 0)
            return;
        CComVariant shortDelta;
        shortDelta.vt = VT_I2;
        shortDelta.iVal = static_cast<SHORT>(delta);
        CComVariant unsignedFlags;
        unsignedFlags.vt = VT_UI4;
        unsignedFlags.ulVal = flags;
        m_events.Fire(3, {shortDelta, CComVariant(true), unsignedFlags});
        if (value != m_state.value) {
            m_state.value = value;
            if (m_window)
                InvalidateRect(m_window, nullptr, TRUE);
            m_events.Fire(1, {CComVariant(value)});
        }
    }

    void Paint(HDC dc) const
    {
        RECT client;
        GetClientRect(m_window, &client);
        COLORREF back = 0;
        OleTranslateColor(m_ambientBack, nullptr, &back);
        HBRUSH backBrush = CreateSolidBrush(back);
        FillRect(dc, &client, backBrush);
        DeleteObject(backBrush);
        const LONG span = std::max<LONG>(1, m_state.maximum - m_state.minimum);
        RECT bar = client;
        bar.right = client.left + (client.right - client.left) * (m_state.value - m_state.minimum) / span;
        HBRUSH barBrush = CreateSolidBrush(kBarColour);
        FillRect(dc, &bar, barBrush);
        DeleteObject(barBrush);
    }

    CComPtr<IOleClientSite> m_site;
    CComPtr<IOleInPlaceSite> m_inPlaceSite;
    CComPtr<IOleInPlaceFrame> m_frame;
    EventPoint m_events{this};
    PersistedState m_state = {0, 100, 0};
    OLE_COLOR m_ambientBack = 0x80000000 | COLOR_WINDOW;
    CComBSTR m_caption;
    SIZEL m_extent = {2540, 508};
    HWND m_window = nullptr;
    int m_frozen = 0;
};

LRESULT CALLBACK CTestSlider::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    auto* slider = reinterpret_cast<CTestSlider*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!slider)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_KEYDOWN:
        if (wParam == VK_RIGHT || wParam == VK_LEFT) {
            slider->MoveBy(wParam == VK_RIGHT ? 1 : -1, 0);
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
        SetFocus(window);
        slider->m_events.Fire(2, {});
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (CComQIPtr<IOleControlSite> site(slider->m_site.p); site)
            site->OnFocus(message == WM_SETFOCUS);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        slider->Paint(dc);
        EndPaint(window, &paint);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

const ServerClass kClasses[] = {
    {&CLSID_TestSlider, "Tarnwick.TestSlider.1", "Tarnwick.TestSlider", "Test Slider", "Apartment",
     &ComObject<CTestSlider>::CreateStandalone, ServerClassControl, nullptr, kControlMiscStatus},
};

CServerModule g_module(kClasses);

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_instance = instance;
        g_module.SetInstance(instance);
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = &CTestSlider::WindowProc;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kWindowClass;
        RegisterClassA(&windowClass);
    } else if (reason == DLL_PROCESS_DETACH) {
        UnregisterClassA(kWindowClass, g_instance);
    }
    return TRUE;
}

SERVER_CLASS_ENTRY_POINTS(g_module)
