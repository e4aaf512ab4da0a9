// Controls saved into and loaded from a container's property bag: the same
// properties as their saved state, by name.
#include "ControlHost.h"

#include "classlib/com/ComBSTR.h"

#include <map>
#include <string>

namespace {

// A container's bag: values by name, as a page or a form would keep them.
class PropertyBag : public IPropertyBag
{
public:
    ~PropertyBag()
    {
        for (auto& [name, value] : values)
            VariantClear(&value);
    }
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IPropertyBag) {
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP Read(LPCOLESTR name, VARIANT* value, IErrorLog*) override
    {
        const auto found = values.find(name);
        if (found == values.end())
            return E_INVALIDARG;
        // A wanted type is honoured as bags do; VT_EMPTY takes the stored one.
        const VARTYPE wanted = value->vt;
        if (wanted == VT_EMPTY)
            return VariantCopy(value, &found->second);
        return VariantChangeType(value, &found->second, 0, wanted);
    }
    STDMETHODIMP Write(LPCOLESTR name, VARIANT* value) override
    {
        VARIANT& stored = values[name];
        VariantClear(&stored);
        return VariantCopy(&stored, value);
    }
    void Put(const wchar_t* name, VARIANT value) { Write(name, &value); }
    std::wstring Text(const wchar_t* name)
    {
        VARIANT text;
        VariantInit(&text);
        text.vt = VT_BSTR;
        if (FAILED(Read(name, &text, nullptr)))
            return L"(none)";
        std::wstring result(text.bstrVal, SysStringLen(text.bstrVal));
        VariantClear(&text);
        return result;
    }

    std::map<std::wstring, VARIANT> values;
};

VARIANT Long(LONG value)
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

using PropertyBagPersistence = ControlTest;

TEST_F(PropertyBagPersistence, SliderRoundTripsThroughABagByName)
{
    CComPtr<ILevelControl> original;
    ASSERT_EQ(original.CoCreateInstance(CLSID_SliderControl), S_OK);
    original->put_Style(1);
    original->put_Minimum(0);
    original->put_Maximum(1000);
    original->put_Value(250);
    original->put_Unit(CComBSTR(L"%"));
    SIZEL size = {5000, 1000};
    CComQIPtr<IOleObject>(original.p)->SetExtent(DVASPECT_CONTENT, &size);
    CComQIPtr<IPersistPropertyBag> saving(original.p);
    ASSERT_TRUE(saving);
    PropertyBag bag;
    ASSERT_EQ(saving->Save(&bag, TRUE, TRUE), S_OK);

    // Every property under its own name.
    const std::pair<const wchar_t*, const wchar_t*> expected[] = {
        {L"Style", L"1"},   {L"Unit", L"%"},        {L"Minimum", L"0"},     {L"Maximum", L"1000"},
        {L"Value", L"250"}, {L"_ExtentX", L"5000"}, {L"_ExtentY", L"1000"},
    };
    for (const auto& [name, text] : expected)
        EXPECT_EQ(bag.Text(name) + L" in " + name, std::wstring(text) + L" in " + name);
    EXPECT_EQ(bag.values.size(), std::size(expected));

    CComPtr<ILevelControl> restored;
    ASSERT_EQ(restored.CoCreateInstance(CLSID_SliderControl), S_OK);
    CComQIPtr<IPersistPropertyBag> loading(restored.p);
    ASSERT_EQ(loading->InitNew(), S_OK);
    ASSERT_EQ(loading->Load(&bag, nullptr), S_OK);
    LONG style = -1, minimum = -1, maximum = -1, value = -1;
    restored->get_Style(&style);
    restored->get_Minimum(&minimum);
    restored->get_Maximum(&maximum);
    restored->get_Value(&value);
    CComBSTR unit;
    restored->get_Unit(&unit);
    EXPECT_EQ(style, 1);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 1000);
    EXPECT_EQ(value, 250);
    EXPECT_EQ(std::wstring_view(unit, SysStringLen(unit)), L"%");
    SIZEL extent = {};
    CComQIPtr<IOleObject>(restored.p)->GetExtent(DVASPECT_CONTENT, &extent);
    EXPECT_EQ(extent.cx, 5000);
    EXPECT_EQ(extent.cy, 1000);
}

TEST_F(PropertyBagPersistence, MissingNamesKeepTheirValuesAndBadValuesAreRefused)
{
    // Text as an HTML page's parameters would give it, and only some names.
    PropertyBag partial;
    VARIANT text;
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(L"-300");
    partial.Put(L"Value", text);
    VariantClear(&text);
    partial.Put(L"Minimum", Long(-601));
    CComPtr<ILevelControl> slider;
    ASSERT_EQ(slider.CoCreateInstance(CLSID_SliderControl), S_OK);
    LONG maximumBefore = 0;
    slider->get_Maximum(&maximumBefore);
    ASSERT_EQ(CComQIPtr<IPersistPropertyBag>(slider.p)->Load(&partial, nullptr), S_OK);
    LONG value = 0, maximum = 1;
    slider->get_Value(&value);
    slider->get_Maximum(&maximum);
    EXPECT_EQ(value, -300);
    EXPECT_EQ(maximum, maximumBefore);

    struct Case
    {
        const char* what;
        const wchar_t* name;
        VARIANT value;
    } cases[] = {
        {"a number that is no number", L"Value", {}},
        {"a negative size", L"_ExtentX", Long(-5)},
    };
    cases[0].value.vt = VT_BSTR;
    cases[0].value.bstrVal = SysAllocString(L"loud");
    for (auto& c : cases) {
        PropertyBag bad;
        bad.Put(c.name, c.value);
        bad.Put(L"_ExtentY", Long(100));
        VariantClear(&c.value);
        CComPtr<IPersistPropertyBag> persist;
        ASSERT_EQ(persist.CoCreateInstance(CLSID_SliderControl), S_OK);
        EXPECT_TRUE(FAILED(persist->Load(&bad, nullptr))) << c.what;
    }
}

TEST_F(PropertyBagPersistence, ButtonsSaveTheirCaptionAndState)
{
    CComPtr<IToggleHeaderControl> header;
    ASSERT_EQ(header.CoCreateInstance(CLSID_ToggleHeaderControl), S_OK);
    header->put_Caption(CComBSTR(L"Declicking"));
    header->put_State(VARIANT_TRUE);
    PropertyBag bag;
    ASSERT_EQ(CComQIPtr<IPersistPropertyBag>(header.p)->Save(&bag, TRUE, TRUE), S_OK);
    EXPECT_EQ(bag.Text(L"Caption"), L"Declicking");
    ASSERT_EQ(bag.values[L"State"].vt, VT_BOOL);
    EXPECT_EQ(bag.values[L"State"].boolVal, VARIANT_TRUE);

    CComPtr<IToggleHeaderControl> restored;
    ASSERT_EQ(restored.CoCreateInstance(CLSID_ToggleHeaderControl), S_OK);
    ASSERT_EQ(CComQIPtr<IPersistPropertyBag>(restored.p)->Load(&bag, nullptr), S_OK);
    VARIANT_BOOL state = VARIANT_FALSE;
    restored->get_State(&state);
    EXPECT_EQ(state, VARIANT_TRUE);
}

} // namespace
