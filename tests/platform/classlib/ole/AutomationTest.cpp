// Automation of CCmdTarget: dispatch maps invoked by DISPID, interface maps
// with nested parts and aggregation, and an event source advising the
// object's IDispatch through a connection point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestControl.h"
#include "TestSupport.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComPtr.h"
#include "classlib/com/ComVariant.h"
#include "classlib/ole/ConnectionPoint.h"
#include "classlib/ole/DispatchMap.h"
#include "classlib/ole/InterfaceMap.h"
#include "classlib/windows/CmdTarget.h"

namespace {

// {0F4C0A38-5A0B-4D53-9E8B-6C1A0D9E7A11}: an event interface served by the dispatch map.
const IID IID_ITestEvents = {0x0F4C0A38, 0x5A0B, 0x4D53, {0x9E, 0x8B, 0x6C, 0x1A, 0x0D, 0x9E, 0x7A, 0x11}};

class CAutomated : public CCmdTarget
{
public:
    explicit CAutomated(bool* destroyed = nullptr) : m_destroyed(destroyed) { EnableAutomation(); }
    ~CAutomated() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }

    std::vector<std::string> names;
    std::vector<IUnknown*> states;
    CLSID persistClass = CLSID_TestSlider;

    BEGIN_INTERFACE_PART(Persist, IPersist)
        STDMETHOD(GetClassID)(CLSID* clsid) override;
    END_INTERFACE_PART(Persist)

protected:
    void OnStoreUndo(LPCSTR name, LPUNKNOWN state)
    {
        names.emplace_back(name);
        states.push_back(state);
    }
    long Sum(long a, short b) { return a + b; }
    BOOL IsPositive(long value) { return value > 0; }
    BSTR Echo(BSTR text) { return SysAllocString(text); }
    void Fail() { AfxThrowOleException(E_ACCESSDENIED); }
    long Twice(long value) { return 2 * value; }

    DECLARE_DISPATCH_MAP()
    DECLARE_INTERFACE_MAP()

private:
    bool* m_destroyed;
};

BEGIN_DISPATCH_MAP(CAutomated, CCmdTarget)
    DISP_FUNCTION_ID(CAutomated, "FireStoreUndo", 1, OnStoreUndo, VT_EMPTY, VTS_BSTR VTS_UNKNOWN)
    DISP_FUNCTION_ID(CAutomated, "Sum", 2, Sum, VT_I4, VTS_I4 VTS_I2)
    DISP_FUNCTION_ID(CAutomated, "IsPositive", 3, IsPositive, VT_BOOL, VTS_I4)
    DISP_FUNCTION_ID(CAutomated, "Echo", 4, Echo, VT_BSTR, VTS_BSTR)
    DISP_FUNCTION_ID(CAutomated, "Fail", 5, Fail, VT_EMPTY, VTS_NONE)
END_DISPATCH_MAP()

BEGIN_INTERFACE_MAP(CAutomated, CCmdTarget)
    INTERFACE_PART(CAutomated, IID_ITestEvents, Dispatch)
    INTERFACE_PART(CAutomated, IID_IPersist, Persist)
END_INTERFACE_MAP()

STDMETHODIMP_(ULONG) CAutomated::XPersist::AddRef()
{
    METHOD_PROLOGUE(CAutomated, Persist)
    return pThis->ExternalAddRef();
}

STDMETHODIMP_(ULONG) CAutomated::XPersist::Release()
{
    METHOD_PROLOGUE(CAutomated, Persist)
    return pThis->ExternalRelease();
}

STDMETHODIMP CAutomated::XPersist::QueryInterface(REFIID iid, void** object)
{
    METHOD_PROLOGUE(CAutomated, Persist)
    return pThis->ExternalQueryInterface(&iid, object);
}

STDMETHODIMP CAutomated::XPersist::GetClassID(CLSID* clsid)
{
    METHOD_PROLOGUE(CAutomated, Persist)
    *clsid = pThis->persistClass;
    return S_OK;
}

// A derived class adds entries; the base class's stay reachable.
class CDerivedAutomated : public CAutomated
{
protected:
    DECLARE_DISPATCH_MAP()
};

BEGIN_DISPATCH_MAP(CDerivedAutomated, CAutomated)
    DISP_FUNCTION_ID(CDerivedAutomated, "Twice", 101, Twice, VT_I4, VTS_I4)
END_DISPATCH_MAP()

HRESULT Call(IDispatch* dispatch, DISPID id, std::vector<CComVariant> args, VARIANT* result = nullptr,
             UINT* argError = nullptr, EXCEPINFO* exception = nullptr)
{
    std::vector<CComVariant> reversed(args.rbegin(), args.rend());
    DISPPARAMS params = {reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    return dispatch->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, result, exception, argError);
}

TEST(DispatchMap, InvokesHandlersByDispidWithCoercedArguments)
{
    CAutomated target;
    IDispatch* dispatch = target.GetIDispatch(FALSE);
    ASSERT_NE(dispatch, nullptr);

    CComPtr<IUnknown> state;
    target.GetControllingUnknown()->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&state));
    ASSERT_EQ(Call(dispatch, 1, {CComVariant(L"Gain \u00A7 2"), CComVariant(state.p)}), S_OK);
    ASSERT_EQ(target.names.size(), 1u);
    EXPECT_EQ(target.names[0], "Gain \xA7 2") << "a BSTR reaches an LPCSTR handler in the ANSI code page";
    EXPECT_EQ(target.states[0], state.p);

    // Arguments are coerced to the VTS_ types; results to the entry's type.
    const struct
    {
        DISPID id;
        std::vector<CComVariant> args;
        VARTYPE type;
        long expected;
    } cases[] = {
        {2, {CComVariant(L"40"), CComVariant(2L)}, VT_I4, 42},
        {3, {CComVariant(5L)}, VT_BOOL, VARIANT_TRUE},
        {3, {CComVariant(-5L)}, VT_BOOL, VARIANT_FALSE},
    };
    for (const auto& c : cases) {
        CComVariant result;
        ASSERT_EQ(Call(dispatch, c.id, c.args, &result), S_OK) << c.id;
        ASSERT_EQ(result.vt, c.type) << c.id;
        EXPECT_EQ(c.type == VT_BOOL ? result.boolVal : result.lVal, c.expected) << c.id;
    }
    CComVariant echoed;
    ASSERT_EQ(Call(dispatch, 4, {CComVariant(L"round trip")}, &echoed), S_OK);
    EXPECT_STREQ(echoed.bstrVal, L"round trip");
}

TEST(DispatchMap, RefusesWhatTheMapCannotServe)
{
    CDerivedAutomated target;
    IDispatch* dispatch = target.GetIDispatch(FALSE);
    UINT argError = 99;
    EXPECT_EQ(Call(dispatch, 77, {}), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Call(dispatch, 2, {CComVariant(1L)}), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Call(dispatch, 2, {CComVariant(1L), CComVariant(L"two")}, nullptr, &argError), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(argError, 0u) << "the index counts from the last argument, as DISPPARAMS holds them";

    EXCEPINFO exception = {};
    EXPECT_EQ(Call(dispatch, 5, {}, nullptr, nullptr, &exception), DISP_E_EXCEPTION);
    EXPECT_EQ(exception.scode, E_ACCESSDENIED);

    // Names resolve through the derived map and its base, in any case.
    const struct
    {
        const wchar_t* name;
        DISPID id;
    } names[] = {{L"Twice", 101}, {L"firestoreundo", 1}, {L"Unknown", DISPID_UNKNOWN}};
    for (const auto& n : names) {
        DISPID id = 0;
        LPOLESTR name = const_cast<LPOLESTR>(n.name);
        dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id);
        EXPECT_EQ(id, n.id);
    }

    CCmdTarget plain;
    EXPECT_EQ(plain.GetIDispatch(FALSE), nullptr) << "automation is off until enabled";
}

TEST(InterfaceMap, AnswersMappedPartsAndCountsOnTheObject)
{
    bool destroyed = false;
    auto* target = new CAutomated(&destroyed);
    IUnknown* identity = target->GetControllingUnknown();

    CComPtr<IPersist> persist;
    ASSERT_EQ(identity->QueryInterface(IID_IPersist, reinterpret_cast<void**>(&persist)), S_OK);
    CLSID clsid = {};
    persist->GetClassID(&clsid);
    EXPECT_EQ(clsid, CLSID_TestSlider) << "the nested part found its outer object";

    CComPtr<IDispatch> events;
    ASSERT_EQ(persist->QueryInterface(IID_ITestEvents, reinterpret_cast<void**>(&events)), S_OK);
    EXPECT_EQ(events.p, target->GetIDispatch(FALSE)) << "the event interface is the automation IDispatch";
    CComPtr<IUnknown> back;
    ASSERT_EQ(events->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&back)), S_OK);
    EXPECT_EQ(back.p, identity);
    void* none = nullptr;
    EXPECT_EQ(identity->QueryInterface(IID_IStream, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);

    // The creator's reference and the three held here: the last release frees.
    EXPECT_EQ(target->m_dwRef, 4);
    target->ExternalRelease();
    persist.Release();
    events.Release();
    EXPECT_FALSE(destroyed);
    back.Release();
    EXPECT_TRUE(destroyed);
}

// An outer object that aggregates a CCmdTarget.
class Outer : public IUnknown
{
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown) {
            *object = this;
            AddRef();
            return S_OK;
        }
        return inner->InternalQueryInterface(&iid, object);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }

    ULONG references = 1;
    CCmdTarget* inner = nullptr;
};

TEST(InterfaceMap, AggregatedObjectDelegatesIdentityAndCountsToItsOuterObject)
{
    Outer outer;
    CAutomated inner;
    inner.m_pOuterUnknown = &outer;
    outer.inner = &inner;

    CComPtr<IPersist> persist;
    ASSERT_EQ(outer.QueryInterface(IID_IPersist, reinterpret_cast<void**>(&persist)), S_OK);
    EXPECT_EQ(outer.references, 2u);
    EXPECT_EQ(inner.m_dwRef, 1) << "parts count on the outer object";
    CComPtr<IUnknown> identity;
    ASSERT_EQ(persist->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
    EXPECT_EQ(identity.p, &outer);
    EXPECT_EQ(inner.GetControllingUnknown(), &outer);
    identity.Release();
    persist.Release();
    EXPECT_EQ(outer.references, 1u);
    EXPECT_NE(inner.GetInterface(&IID_IUnknown), &outer) << "the inner unknown stays the object's own";
}

// The slider's event interface served by a dispatch map, as a document
// serves its audio object's events.
class CSliderEvents : public CCmdTarget
{
public:
    CSliderEvents() { EnableAutomation(); }

    std::vector<long> changes;
    std::vector<std::string> scrolls;

protected:
    void OnChanged(long value) { changes.push_back(value); }
    void OnScrolled(short delta, BOOL final, ULONG flags)
    {
        scrolls.push_back(std::to_string(delta) + "," + std::to_string(final) + "," + std::to_string(flags));
    }

    DECLARE_DISPATCH_MAP()
    DECLARE_INTERFACE_MAP()
};

BEGIN_DISPATCH_MAP(CSliderEvents, CCmdTarget)
    DISP_FUNCTION_ID(CSliderEvents, "Changed", 1, OnChanged, VT_EMPTY, VTS_I4)
    DISP_FUNCTION_ID(CSliderEvents, "Scrolled", 3, OnScrolled, VT_EMPTY, VTS_I2 VTS_BOOL VTS_UI4)
END_DISPATCH_MAP()

BEGIN_INTERFACE_MAP(CSliderEvents, CCmdTarget)
    INTERFACE_PART(CSliderEvents, DIID__ITestSliderEvents, Dispatch)
END_INTERFACE_MAP()

TEST(ConnectionPoint, AdvisedDispatchMapReceivesTheSourcesEvents)
{
    testing_support::ComApartment com;
    CComPtr<ITestSlider> slider;
    ASSERT_EQ(slider.CoCreateInstance(CLSID_TestSlider, nullptr, CLSCTX_INPROC_SERVER), S_OK);
    CComQIPtr<IPersistStreamInit>(slider.p)->InitNew();

    CSliderEvents listener;
    IUnknown* sink = listener.GetIDispatch(FALSE);
    const LONG before = listener.m_dwRef;
    DWORD cookie = 0;
    ASSERT_TRUE(AfxConnectionAdvise(slider, DIID__ITestSliderEvents, sink, FALSE, &cookie));
    EXPECT_EQ(listener.m_dwRef, before) << "an uncounted connection holds no reference";

    ASSERT_EQ(slider->Step(5), S_OK);
    EXPECT_EQ(listener.changes, (std::vector<long>{5}));
    EXPECT_EQ(listener.scrolls, (std::vector<std::string>{"5,1,4000000000"}));

    EXPECT_TRUE(AfxConnectionUnadvise(slider, DIID__ITestSliderEvents, sink, FALSE, cookie));
    EXPECT_EQ(listener.m_dwRef, before);
    slider->Step(1);
    EXPECT_EQ(listener.changes.size(), 1u) << "no events after Unadvise";
    EXPECT_FALSE(AfxConnectionUnadvise(slider, DIID__ITestSliderEvents, sink, FALSE, cookie));
    EXPECT_FALSE(AfxConnectionAdvise(slider, IID_IPersist, sink, FALSE, &cookie)) << "no such connection point";
}

} // namespace
