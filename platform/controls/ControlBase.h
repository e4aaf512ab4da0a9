#pragma once
// The shared part of every engine control: a windowed, in-place activated OLE
// control with a connection point for its events, drawing through GDI and
// saving its persisted properties by dispatch id. A control derives from
// CControlBase and its dual interface, and supplies only its drawing, its
// messages and its properties.
#include <windows.h>
#include <ole2.h>
#include <ocidl.h>
#include <olectl.h>

#include "AudioCore.h"
#include "classlib/com/ComObject.h"
#include "classlib/com/ComPtr.h"
#include "classlib/com/DispatchImpl.h"

#include <memory>
#include <vector>

// Bodies of plain property accessors: a get hands the value out, a put
// stores it and redraws the control.
#define GET_VALUE(out, value) \
    if (!(out)) \
        return E_POINTER; \
    *(out) = (value); \
    return S_OK
#define PUT_VALUE(field, value) \
    (field) = (value); \
    Redraw(); \
    return S_OK

class CEventSource;

class CControlBase : public ComObjectRoot,
                     public IOleObject,
                     public IOleInPlaceObject,
                     public IOleInPlaceActiveObject,
                     public IOleControl,
                     public IViewObject2,
                     public IPersistStreamInit,
                     public IPersistPropertyBag,
                     public IConnectionPointContainer,
                     public IProvideClassInfo2
{
public:
    HRESULT FinalConstruct();

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* site) override;
    STDMETHODIMP GetClientSite(IOleClientSite** site) override;
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD saveOption) override;
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHODIMP DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent, LPCRECT position) override;
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return OLE_S_USEREG; }
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* clsid) override;
    STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return OLE_S_USEREG; }
    STDMETHODIMP SetExtent(DWORD aspect, SIZEL* size) override;
    STDMETHODIMP GetExtent(DWORD aspect, SIZEL* size) override;
    STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP Unadvise(DWORD) override { return OLE_E_NOCONNECTION; }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    STDMETHODIMP GetMiscStatus(DWORD aspect, DWORD* status) override;
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IOleWindow (of both in-place interfaces)
    STDMETHODIMP GetWindow(HWND* window) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    // IOleInPlaceObject
    STDMETHODIMP InPlaceDeactivate() override;
    STDMETHODIMP UIDeactivate() override;
    STDMETHODIMP SetObjectRects(LPCRECT position, LPCRECT clip) override;
    STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }
    // IOleInPlaceActiveObject
    STDMETHODIMP TranslateAccelerator(LPMSG) override { return S_FALSE; }
    STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnDocWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }

    // IOleControl
    STDMETHODIMP GetControlInfo(CONTROLINFO* info) override;
    STDMETHODIMP OnMnemonic(MSG*) override { return S_OK; }
    STDMETHODIMP OnAmbientPropertyChange(DISPID) override { return S_OK; }
    STDMETHODIMP FreezeEvents(BOOL freeze) override;

    // IViewObject2
    STDMETHODIMP Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC target, LPCRECTL bounds, LPCRECTL,
                      BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) override;
    STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) override { return E_NOTIMPL; }
    STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetAdvise(DWORD, DWORD, IAdviseSink*) override { return S_OK; }
    STDMETHODIMP GetAdvise(DWORD*, DWORD*, IAdviseSink**) override { return E_NOTIMPL; }
    STDMETHODIMP GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, LPSIZEL size) override;

    // IPersistStreamInit. The saved state, as dialog templates hold it too,
    // in 32-bit values: the mark 0x50435754, the control's width and height
    // in HIMETRIC, the number of properties, then each property as its
    // dispatch id, its type (VT_I4 = 3: the value follows; VT_BSTR = 8: the
    // byte count and the bytes follow).
    STDMETHODIMP GetClassID(CLSID* clsid) override;
    STDMETHODIMP IsDirty() override { return S_FALSE; }
    STDMETHODIMP Load(LPSTREAM stream) override;
    STDMETHODIMP Save(LPSTREAM stream, BOOL) override;
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override;
    STDMETHODIMP InitNew() override { return S_OK; }

    // IPersistPropertyBag: the same properties by name, with the size as
    // "_ExtentX" and "_ExtentY" in HIMETRIC. A property the bag lacks keeps
    // its value.
    STDMETHODIMP Load(IPropertyBag* bag, IErrorLog* log) override;
    STDMETHODIMP Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAll) override;

    // IConnectionPointContainer
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

    // IProvideClassInfo2
    STDMETHODIMP GetClassInfo(ITypeInfo** info) override;
    STDMETHODIMP GetGUID(DWORD kind, GUID* guid) override;

    HWND Window() const { return m_window; }

protected:
    CControlBase(const CLSID& clsid, const IID& events, SIZE defaultSize);
    ~CControlBase() override;

    // Answers the interfaces of the base; the control's FindInterface asks
    // for its own first.
    HRESULT FindControlInterface(REFIID iid, void** object);

    // The control's dual interface, for persistence by dispatch id.
    virtual IDispatch* ControlDispatch() = 0;
    // The properties saved and restored: by dispatch id in a stream, by name
    // in a property bag. The names are spelled here because a type library
    // keeps one spelling of a name for all its uses, whatever the case.
    struct PersistedProperty
    {
        DISPID id;
        const wchar_t* name;
    };
    virtual std::vector<PersistedProperty> PersistedProperties() const { return {}; }
    virtual void OnDraw(HDC dc, const RECT& bounds) = 0;
    // Messages besides painting; handled = false passes them on.
    virtual LRESULT OnMessage(UINT, WPARAM, LPARAM, bool& handled)
    {
        handled = false;
        return 0;
    }
    virtual void OnCreated() {}
    virtual void OnDestroying() {}

    // Fires an event to every advised sink (arguments in natural order)
    // unless the container froze events.
    void Fire(DISPID id, std::vector<VARIANT> arguments = {});
    void Redraw();
    RECT ClientRect() const;

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    HRESULT ActivateInPlace(IOleClientSite* site, bool uiActivate);
    HRESULT CreateControlWindow(HWND parent, const RECT& position);
    HRESULT LoadProperty(IStream* stream);
    HRESULT GetProperty(DISPID id, VARIANT& value);
    HRESULT PutProperty(DISPID id, VARIANT& value);

    const CLSID& m_clsid;
    const IID& m_events;
    SIZEL m_extent;
    CComPtr<IOleClientSite> m_site;
    CComPtr<IOleInPlaceSite> m_inPlaceSite;
    std::unique_ptr<CEventSource> m_eventSource;
    HWND m_window = nullptr;
    bool m_uiActive = false;
    LONG m_freezeCount = 0;
};

// Colours as OLE_COLOR: system colour indexes resolved.
COLORREF ResolveColor(OLE_COLOR color);
// Fills a rectangle with one colour.
void FillSolid(HDC dc, const RECT& rect, COLORREF color);
// A BSTR from ANSI text and back (the process code page).
BSTR AnsiToBstr(const std::string& text);
std::string BstrToAnsi(BSTR text);

// Event arguments. Positions and pointers travel as two 32-bit halves, the
// high half first.
inline ULONG HighHalf(LONGLONG value) { return static_cast<ULONG>(static_cast<ULONGLONG>(value) >> 32); }
inline ULONG LowHalf(LONGLONG value) { return static_cast<ULONG>(static_cast<ULONGLONG>(value) & 0xFFFFFFFFu); }
VARIANT VariantLong(LONG value);
VARIANT VariantULong(ULONG value);
VARIANT VariantShort(SHORT value);
VARIANT VariantBool(bool value);
