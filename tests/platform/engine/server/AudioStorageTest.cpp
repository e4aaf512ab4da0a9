#include "EngineServerSupport.h"

#include "classlib/core/RegistryKey.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine_test {
namespace {

class AudioStorageTest : public ::testing::Test
{
protected:
    testing_support::ComApartment apartment;
    CComPtr<IAudioStorage> storage = Create<IAudioStorage>(CLSID_AudioStorage);
    CComQIPtr<IAudioWriter> writer{storage.p};

    void WritePart(const std::vector<float>& samples)
    {
        ASSERT_EQ(writer->BeginWrite(), S_OK);
        FloatBlock block(samples);
        ASSERT_EQ(writer->WriteBlock(block.array.Get()), S_OK);
        ASSERT_EQ(writer->EndWrite(), S_OK);
    }
};

TEST_F(AudioStorageTest, PartsComeBackInOrderAndOnlyOnce)
{
    ASSERT_TRUE(writer);
    ASSERT_EQ(writer->SetFormat(8000, 1), S_OK);
    WritePart({0.5f});
    WritePart({0.25f, 0.125f});

    CComPtr<IUnknown> first, second, none;
    ASSERT_EQ(storage->GetData(&first), S_OK);
    ASSERT_EQ(storage->GetNextData(&second), S_OK);
    EXPECT_EQ(ReadAll(first), (std::vector<float>{0.5f}));
    EXPECT_EQ(ReadAll(second), (std::vector<float>{0.25f, 0.125f}));
    auto state = Capture(second);
    EXPECT_EQ(state.rate, 8000);
    EXPECT_EQ(state.bits, 32);
    EXPECT_EQ(storage->GetNextData(&none), S_FALSE);
    EXPECT_FALSE(none);
    // A run that writes nothing yields nothing, not the last run's data.
    ASSERT_EQ(writer->BeginWrite(), S_OK);
    ASSERT_EQ(writer->EndWrite(), S_OK);
    EXPECT_EQ(storage->GetData(&none), S_FALSE);
    EXPECT_FALSE(none);
}

TEST_F(AudioStorageTest, QuantisesToTheSetResolution)
{
    ASSERT_EQ(storage->SetFormat(44100, 2), S_OK);
    ASSERT_EQ(storage->SetResolution(8, 2), S_OK);
    WritePart(Ramp(1000, 2));
    CComPtr<IUnknown> data;
    ASSERT_EQ(storage->GetData(&data), S_OK);
    EXPECT_EQ(Capture(data).bits, 8);
    for (float sample : ReadAll(data))
        ASSERT_EQ(sample * 128.0f, std::nearbyint(sample * 128.0f));
    EXPECT_EQ(storage->SetResolution(20, 0), E_INVALIDARG);
    EXPECT_EQ(storage->SetResolution(16, 3), E_INVALIDARG);
}

TEST_F(AudioStorageTest, RefusesBlocksThatAreNotWholeFrames)
{
    ASSERT_EQ(writer->SetFormat(44100, 2), S_OK);
    ASSERT_EQ(writer->BeginWrite(), S_OK);
    FloatBlock odd(std::vector<float>{0.1f, 0.2f, 0.3f});
    EXPECT_EQ(writer->WriteBlock(odd.array.Get()), E_INVALIDARG);
    EXPECT_EQ(writer->WriteBlock(nullptr), E_POINTER);
    EXPECT_EQ(writer->SetFormat(44100, 0), E_INVALIDARG);
}

// Doubles every block in place and leaves one frame of 0.75 at the end.
class Doubler : public IAudioTransform
{
public:
    int flushes = 0;
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IAudioTransform) {
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP Process(SAFEARRAY** block, SAFEARRAY** result) override
    {
        float* data = nullptr;
        SafeArrayAccessData(*block, reinterpret_cast<void**>(&data));
        for (ULONG i = 0; i < (*block)->rgsabound[0].cElements; ++i)
            data[i] *= 2.0f;
        SafeArrayUnaccessData(*block);
        *result = nullptr;
        return S_OK;
    }
    STDMETHODIMP Flush(SAFEARRAY** result) override
    {
        ++flushes;
        FloatBlock tail(std::vector<float>{0.75f});
        *result = tail.array.Detach();
        return S_OK;
    }
    STDMETHODIMP GetPages(CAUUID*) override { return E_NOTIMPL; }
    STDMETHODIMP Reset() override { return S_OK; }
    STDMETHODIMP Init(LONG, SHORT) override { return S_OK; }
    STDMETHODIMP SaveState(IStream*) override { return E_NOTIMPL; }
    STDMETHODIMP LoadState(IStream*) override { return E_NOTIMPL; }
    STDMETHODIMP Reserved10() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved11() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved12() override { return E_NOTIMPL; }
    STDMETHODIMP GetName(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP SetRange(LONGLONG, LONGLONG) override { return S_OK; }
};

TEST_F(AudioStorageTest, ProcessingRunsTransformsInOrderAndStartsAfreshOnSetFormat)
{
    CComQIPtr<IProcessingStorage> processing(storage.p);
    ASSERT_TRUE(processing);
    Doubler first, second;
    ASSERT_EQ(processing->SetFormat(44100, 1), S_OK);
    ASSERT_EQ(processing->AddTransform(&first), S_OK);
    ASSERT_EQ(processing->AddTransform(&second), S_OK);

    const std::vector<float> input = {0.1f, -0.05f};
    WritePart(input);
    CComPtr<IUnknown> data;
    ASSERT_EQ(processing->GetData(&data), S_OK);
    // x4, then the first one's tail through the second (1.5), then the second's.
    EXPECT_EQ(ReadAll(data), (std::vector<float>{0.4f, -0.2f, 1.5f, 0.75f}));
    EXPECT_EQ(input, (std::vector<float>{0.1f, -0.05f}));   // the caller's block is untouched

    // A new run: SetFormat drops the transforms of the last one.
    ASSERT_EQ(processing->SetFormat(44100, 1), S_OK);
    ASSERT_EQ(processing->AddTransform(&first), S_OK);
    WritePart(input);
    data.Release();
    ASSERT_EQ(processing->GetData(&data), S_OK);
    EXPECT_EQ(ReadAll(data), (std::vector<float>{0.2f, -0.1f, 0.75f}));
}

// Audio written in another format than the processing format is converted
// to it before the transforms see it; IAudioStorage's own SetFormat stores
// parts as they are written again.
TEST_F(AudioStorageTest, ProcessingConvertsWhatIsWrittenToItsFormat)
{
    CComQIPtr<IProcessingStorage> processing(storage.p);
    ASSERT_TRUE(processing);
    ASSERT_EQ(processing->SetFormat(16000, 2), S_OK);
    ASSERT_EQ(writer->SetFormat(8000, 1), S_OK);
    WritePart(std::vector<float>(800, 0.25f));
    CComPtr<IUnknown> data;
    ASSERT_EQ(processing->GetData(&data), S_OK);
    EXPECT_EQ(Capture(data).rate, 16000);
    const std::vector<float> converted = ReadAll(data);
    ASSERT_EQ(converted.size(), 1600u * 2);
    EXPECT_NEAR(converted[1600], 0.25f, 0.01f) << "the mono channel in both";
    EXPECT_NEAR(converted[1601], 0.25f, 0.01f);

    ASSERT_EQ(storage->SetFormat(8000, 1), S_OK);
    WritePart({0.5f});
    data.Release();
    ASSERT_EQ(storage->GetData(&data), S_OK);
    EXPECT_EQ(ReadAll(data), (std::vector<float>{0.5f}));
}

// A temporary folder that cannot hold files makes creation fail, so the
// program can fall back to another. The setting is changed in a scratch copy
// of this process's HKEY_CURRENT_USER, so no other program ever sees it.
TEST_F(AudioStorageTest, CreationFailsInAMissingTemporaryFolder)
{
    const char* scratchKey = "Software\\V-EKO\\Tests\\engine_server_tests";
    RegistryKey scratch;
    ASSERT_EQ(scratch.Create(HKEY_CURRENT_USER, scratchKey, KEY_ALL_ACCESS), ERROR_SUCCESS);
    ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, scratch.Get()), ERROR_SUCCESS);
    RegistryKey directories;
    const LONG created = directories.Create(HKEY_CURRENT_USER, "Software\\V-EKO\\Tarnwick 5\\Directories", KEY_SET_VALUE);
    const char missing[] = "C:\\no\\such\\folder";
    const LONG set = created == ERROR_SUCCESS
        ? RegSetValueExA(directories.Get(), "Temporary", 0, REG_SZ, reinterpret_cast<const BYTE*>(missing), sizeof missing)
        : created;

    CComPtr<IAudioStorage> failed;
    const HRESULT result = CoCreateInstance(CLSID_AudioStorage, nullptr, kAnyContext, IID_IAudioStorage,
                                            reinterpret_cast<void**>(&failed));

    directories.Reset();
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    scratch.Reset();
    RegDeleteTreeA(HKEY_CURRENT_USER, scratchKey);
    ASSERT_EQ(set, ERROR_SUCCESS);
    EXPECT_TRUE(FAILED(result));
    EXPECT_FALSE(failed);
}

} // namespace
} // namespace engine_test
