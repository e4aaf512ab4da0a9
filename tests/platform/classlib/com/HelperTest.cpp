// The COM helpers on their own: text conversion, BSTR and VARIANT ownership,
// SAFEARRAY access, GUID text and pictures.
#include <gtest/gtest.h>

#include "classlib/core/Exceptions.h"

#include "TestSupport.h"
#include <utility>
#include <vector>

#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComVariant.h"
#include "classlib/com/Conversion.h"
#include "classlib/com/FreeThreadedMarshaler.h"
#include "classlib/com/GuidString.h"
#include "classlib/com/Picture.h"
#include "classlib/com/SafeArray.h"

namespace {

TEST(Conversion, CarriesCodePage1252TextBothWays)
{
    const std::string ansi = "Tarnwick \xA7 caf\xE9";
    const std::wstring wide = AnsiToWide(ansi, 1252);
    EXPECT_EQ(wide, L"Tarnwick \u00A7 caf\u00E9");
    EXPECT_EQ(WideToAnsi(wide, 1252), ansi);
    // Embedded nulls are text like any other.
    EXPECT_EQ(AnsiToWide(std::string("a\0b", 3), 1252), std::wstring(L"a\0b", 3));
    EXPECT_EQ(AnsiToWide("", 1252), L"");
}

TEST(Conversion, UnknownCodePageThrowsTheMemoryException)
{
    EXPECT_THROW(AnsiToWide("text", 12345), CMemoryException*);
    EXPECT_THROW(WideToAnsi(L"text", 12345), CMemoryException*);
    EXPECT_THROW(CComBSTR("text", 12345), CMemoryException*);
}

TEST(ComBSTR, OwnsCopiesAndConvertsItsString)
{
    CComBSTR text("Gain \xA7", 1252);
    EXPECT_EQ(text.Length(), 6u);
    EXPECT_EQ(text.ToAnsi(1252), "Gain \xA7");

    CComBSTR copy(text);
    EXPECT_NE(static_cast<BSTR>(copy), static_cast<BSTR>(text)) << "a copy is a string of its own";
    EXPECT_TRUE(copy == text);

    BSTR handedOut = copy.Copy();
    EXPECT_EQ(SysStringLen(handedOut), 6u);
    SysFreeString(handedOut);

    CComBSTR empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.ToAnsi(), "");
    EXPECT_EQ(empty.Copy(), nullptr);
}

TEST(ComVariant, CopiesDeeplyAndKeepsItsValueWhenAConversionFails)
{
    CComVariant text(L"12");
    CComVariant copy(text);
    ASSERT_EQ(copy.vt, VT_BSTR);
    EXPECT_NE(copy.bstrVal, text.bstrVal);

    ASSERT_EQ(copy.ChangeType(VT_I4), S_OK);
    EXPECT_EQ(copy.lVal, 12);

    CComVariant word(L"twelve");
    EXPECT_TRUE(FAILED(word.ChangeType(VT_I4)));
    ASSERT_EQ(word.vt, VT_BSTR);
    EXPECT_STREQ(word.bstrVal, L"twelve");
}

TEST(ComSafeArray, StoresAndReadsElements)
{
    CComSafeArray array(VT_I4, 3);
    EXPECT_EQ(array.GetCount(), 3u);
    EXPECT_EQ(array.GetType(), VT_I4);
    for (LONG i = 0; i < 3; ++i) {
        LONG value = (i + 1) * 10;
        ASSERT_EQ(array.PutElement(i, &value), S_OK);
    }
    LONG read = 0;
    ASSERT_EQ(array.GetElement(2, &read), S_OK);
    EXPECT_EQ(read, 30);
    EXPECT_EQ(array.GetElement(3, &read), DISP_E_BADINDEX);

    SafeArrayData<LONG> data(array.Get());
    ASSERT_TRUE(data);
    EXPECT_EQ(data.Size(), 3u);
    EXPECT_EQ(data[0] + data[1], 30);
}

TEST(ComSafeArray, ResizesOnlyWhenTheCountChanges)
{
    CComSafeArray array;
    EXPECT_EQ(array.Resize(4), E_POINTER);
    ASSERT_EQ(array.Create(VT_R4, 4), S_OK);
    SAFEARRAY* const first = array.Get();
    EXPECT_EQ(array.Resize(4), S_OK);
    EXPECT_EQ(array.Get(), first);
    ASSERT_EQ(array.Resize(9), S_OK);
    EXPECT_EQ(array.GetCount(), 9u);
    EXPECT_EQ(array.GetType(), VT_R4);
}

// Samples copied in (or silence), in the array already held when it is a
// float array of that size, else in a new one.
TEST(ComSafeArray, AssignFloatsKeepsOnlyAFittingFloatArray)
{
    const float samples[] = {0.5f, -1.0f, 0.25f};
    CComSafeArray array;
    ASSERT_EQ(array.AssignFloats(samples, 3), S_OK);
    SAFEARRAY* const first = array.Get();
    EXPECT_EQ(array.GetType(), VT_R4);
    {
        SafeArrayData<float> data(array, VT_R4);
        ASSERT_TRUE(data);
        EXPECT_EQ(std::vector<float>(data.Data(), data.Data() + data.Size()), std::vector<float>(samples, samples + 3));
    }
    ASSERT_EQ(array.AssignFloats(nullptr, 3), S_OK);
    EXPECT_EQ(array.Get(), first);
    {
        SafeArrayData<float> data(array, VT_R4);
        ASSERT_TRUE(data);
        EXPECT_EQ(std::vector<float>(data.Data(), data.Data() + data.Size()), std::vector<float>(3, 0.0f));
    }

    ASSERT_EQ(array.Create(VT_I4, 2), S_OK);
    ASSERT_EQ(array.AssignFloats(samples, 2), S_OK);
    EXPECT_EQ(array.GetType(), VT_R4);
    EXPECT_EQ(array.GetCount(), 2u);
    ASSERT_EQ(array.AssignFloats(samples, 0), S_OK);
    EXPECT_EQ(array.GetCount(), 0u);
    EXPECT_EQ(array.AssignFloats(samples, std::size_t(0x80000000u)), E_OUTOFMEMORY);
}

TEST(ComSafeArray, HandsOverOwnershipByDetachAndMove)
{
    CComSafeArray array(VT_R4, 2);
    CComSafeArray moved(std::move(array));
    EXPECT_EQ(array.Get(), nullptr);
    SAFEARRAY* const detached = moved.Detach();
    ASSERT_NE(detached, nullptr);
    EXPECT_EQ(moved.Get(), nullptr);
    // A destroyed array could not be asked for its bounds any more.
    LONG upper = 0;
    EXPECT_EQ(SafeArrayGetUBound(detached, 1, &upper), S_OK);
    EXPECT_EQ(upper, 1);
    CComSafeArray owner(detached);
    EXPECT_EQ(owner.GetCount(), 2u);
}

TEST(ComSafeArray, LockRefusesAnotherShapeOrType)
{
    CComSafeArray words(VT_I4, 2);
    SafeArrayData<float> asFloats;
    EXPECT_EQ(asFloats.Open(words.Get(), VT_R4), E_INVALIDARG);
    EXPECT_FALSE(asFloats);
    SafeArrayData<double> wide(words);
    EXPECT_FALSE(wide);
    EXPECT_EQ(asFloats.Open(nullptr), E_POINTER);

    SAFEARRAYBOUND bounds[2] = {{2, 0}, {2, 0}};
    CComSafeArray square(SafeArrayCreate(VT_I4, 2, bounds));
    SafeArrayData<LONG> cells(square);
    EXPECT_FALSE(cells);

    {
        SafeArrayData<LONG> locked(words, VT_I4);
        ASSERT_TRUE(locked);
        // A locked array cannot be destroyed: the lock is really held.
        EXPECT_EQ(SafeArrayDestroy(words.Get()), DISP_E_ARRAYISLOCKED);
    }
}

TEST(FreeThreadedMarshaler, TellsObjectsAnyThreadMayCallFromApartmentBoundOnes)
{
    testing_support::ComApartment com;
    // An object aggregating the marshaler hands it out as its IMarshal.
    struct Plain : IUnknown
    {
        IUnknown* marshaler = nullptr;
        STDMETHODIMP QueryInterface(REFIID iid, void** object) override
        {
            *object = nullptr;
            if (iid == IID_IUnknown)
                *object = static_cast<IUnknown*>(this);
            else if (iid == IID_IMarshal && marshaler)
                return marshaler->QueryInterface(iid, object);
            return *object ? S_OK : E_NOINTERFACE;
        }
        STDMETHODIMP_(ULONG) AddRef() override { return 2; }
        STDMETHODIMP_(ULONG) Release() override { return 1; }
    } bound, freeThreaded;
    CComPtr<IUnknown> marshaler;
    ASSERT_EQ(CoCreateFreeThreadedMarshaler(&freeThreaded, &marshaler), S_OK);
    freeThreaded.marshaler = marshaler;

    EXPECT_TRUE(CFreeThreadedMarshaler::IsFreeThreaded(&freeThreaded));
    EXPECT_FALSE(CFreeThreadedMarshaler::IsFreeThreaded(&bound));
    EXPECT_FALSE(CFreeThreadedMarshaler::IsFreeThreaded(nullptr));
}

TEST(GuidString, FormatsAndParsesOnlyBracedGuids)
{
    const GUID guid = {0x71A6C210, 0x5EB3, 0x4C4C, {0x95, 0x4B, 0x4C, 0x7A, 0x49, 0xE7, 0x86, 0x18}};
    EXPECT_EQ(GuidToString(guid), "{71A6C210-5EB3-4C4C-954B-4C7A49E78618}");

    const struct
    {
        const char* text;
        bool valid;
    } cases[] = {
        {"{71A6C210-5EB3-4C4C-954B-4C7A49E78618}", true},
        {"{71a6c210-5eb3-4c4c-954b-4c7a49e78618}", true},
        {"71A6C210-5EB3-4C4C-954B-4C7A49E78618", false},
        {"{71A6C210-5EB3-4C4C-954B-4C7A49E7861G}", false},
        {"{71A6C210-5EB3-4C4C+954B-4C7A49E78618}", false},
        {"{71A6C210-5EB3-4C4C-954B-4C7A49E786180}", false},
        {"Tarnwick.TestCounter", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const auto parsed = GuidFromString(c.text);
        EXPECT_EQ(parsed.has_value(), c.valid) << c.text;
        if (parsed) {
            EXPECT_EQ(*parsed, guid) << c.text;
        }
    }
}

TEST(Picture, WrapsABitmapHandle)
{
    testing_support::ComApartment com;
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    CComPtr<IPicture> picture;
    ASSERT_EQ(CreatePictureFromBitmap(bitmap, nullptr, true, picture), S_OK);
    SHORT type = 0;
    OLE_HANDLE handle = 0;
    picture->get_Type(&type);
    picture->get_Handle(&handle);
    EXPECT_EQ(type, PICTYPE_BITMAP);
    EXPECT_EQ(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)), bitmap);
    EXPECT_EQ(CreatePictureFromIcon(nullptr, false, picture), E_INVALIDARG);
}

} // namespace
