#include "EngineServerSupport.h"

#include "StackDispatch.h"
#include "TestSupport.h"
#include "classlib/com/ComBSTR.h"

#include <gtest/gtest.h>

#include <ocidl.h>

#include <cstdio>

namespace engine_test {
namespace {

class AudioObjectTest : public ::testing::Test
{
protected:
    testing_support::ComApartment apartment;
};

// Records "FireStoreUndo" calls.
class UndoSink : public StackDispatch<IDispatch, &DIID_IAudioEvents>
{
public:
    int calls = 0;
    std::wstring name;
    CComPtr<IUnknown> state;
    DWORD thread = 0;

    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*, UINT*) override
    {
        if (id != 1 || parameters->cArgs != 2 || parameters->rgvarg[1].vt != VT_BSTR ||
            parameters->rgvarg[0].vt != VT_UNKNOWN)
            return DISP_E_BADPARAMCOUNT;
        ++calls;
        name = parameters->rgvarg[1].bstrVal;
        state = parameters->rgvarg[0].punkVal;
        thread = GetCurrentThreadId();
        return S_OK;
    }
};

class Advised
{
public:
    Advised(IUnknown* object, IDispatch* sink)
    {
        CComQIPtr<IConnectionPointContainer> container(object);
        EXPECT_TRUE(container);
        if (container) {
            EXPECT_EQ(container->FindConnectionPoint(DIID_IAudioEvents, &m_point), S_OK);
        }
        if (m_point) {
            EXPECT_EQ(m_point->Advise(sink, &m_cookie), S_OK);
        }
    }
    ~Advised()
    {
        if (m_point)
            m_point->Unadvise(m_cookie);
    }

private:
    CComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
};

TEST_F(AudioObjectTest, CreatedThroughTheRegistry)
{
    auto object = Create<IAudioObject>(CLSID_AudioObject);
    ASSERT_TRUE(object);
    for (const IID* iid : {&IID_IAudioReader, &IID_ILabelList, &IID_IMarkerList, &IID_ILoopList,
                           &IID_IConnectionPointContainer, &IID_IDispatch, &IID_IMarshal}) {
        CComPtr<IUnknown> answer;
        EXPECT_EQ(object->QueryInterface(*iid, reinterpret_cast<void**>(&answer)), S_OK);
    }
    LONGLONG length = -1;
    CComQIPtr<IAudioReader> reader(object.p);
    EXPECT_EQ(reader->GetLength(&length), S_OK);
    EXPECT_EQ(length, 0);
}

TEST_F(AudioObjectTest, DeleteDropsLabelsInsideAndMovesTheOthers)
{
    auto samples = Ramp(1000, 2);
    auto object = ObjectWith(samples, 2);
    ASSERT_TRUE(object);
    CComQIPtr<ILabelList> labels(object.p);
    CComQIPtr<IMarkerList> regions(object.p);
    for (LONGLONG pos : {10, 100, 150, 900})
        ASSERT_EQ(labels->Add(pos, CComBSTR(L"l")), S_OK);
    ASSERT_EQ(regions->Add(50, 400, CComBSTR(L"r")), S_OK);

    ASSERT_EQ(object->Delete(100, 200), S_OK);

    auto state = Capture(object);
    const std::vector<std::pair<int64_t, std::wstring>> expected = {{10, L"l"}, {800, L"l"}};
    EXPECT_EQ(state.labels, expected);
    ASSERT_EQ(state.spans.size(), 1u);
    EXPECT_EQ(state.spans[0].start, 50);
    EXPECT_EQ(state.spans[0].end, 300);
    samples.erase(samples.begin() + 200, samples.begin() + 400);
    EXPECT_EQ(state.samples, samples);
}

TEST_F(AudioObjectTest, InsertCopyRangeAndCopyTo)
{
    auto a = ObjectWith(Ramp(300, 1), 1, 22050);
    auto b = ObjectWith(std::vector<float>(50, 0.5f), 1, 22050);
    ASSERT_EQ(a->Insert(100, b, 10, 20), S_OK);
    auto expected = Ramp(300, 1);
    expected.insert(expected.begin() + 100, 20, 0.5f);
    EXPECT_EQ(ReadAll(a), expected);

    auto clip = Create<IAudioObject>(CLSID_AudioObject);
    CComQIPtr<ILabelList>(a.p)->Add(105, CComBSTR(L"in"));
    ASSERT_EQ(a->CopyRange(clip, 100, 120), S_OK);
    auto copied = Capture(clip);
    EXPECT_EQ(copied.rate, 22050);
    EXPECT_EQ(copied.samples, std::vector<float>(20, 0.5f));
    ASSERT_EQ(copied.labels.size(), 1u);
    EXPECT_EQ(copied.labels[0].first, 5);

    auto whole = Create<IAudioObject>(CLSID_AudioObject);
    ASSERT_EQ(a->CopyTo(whole), S_OK);
    EXPECT_EQ(Capture(whole), Capture(a));
}

// Bad requests are refused and change nothing.
TEST_F(AudioObjectTest, RefusesBadArguments)
{
    auto object = ObjectWith(Ramp(100, 2), 2);
    auto mono = ObjectWith(Ramp(10, 1), 1);
    const auto before = Capture(object);
    EXPECT_EQ(object->Delete(50, 101), E_INVALIDARG);
    EXPECT_EQ(object->Delete(-1, 10), E_INVALIDARG);
    EXPECT_EQ(object->Insert(101, object, 0, 1), E_INVALIDARG);
    EXPECT_EQ(object->Insert(0, object, 90, 11), E_INVALIDARG);
    EXPECT_EQ(object->Insert(0, mono, 0, 5), E_INVALIDARG);
    EXPECT_EQ(object->Insert(0, nullptr, 0, 5), E_POINTER);
    EXPECT_EQ(object->CopyRange(Create<IAudioObject>(CLSID_AudioObject), 10, 200), E_INVALIDARG);
    EXPECT_EQ(object->SetFormat(0, 2, 16), E_INVALIDARG);
    EXPECT_EQ(object->SetFormat(44100, 9, 16), E_INVALIDARG);
    EXPECT_EQ(object->SetFormat(44100, 2, 12), E_INVALIDARG);
    EXPECT_EQ(object->EndEdit(), E_UNEXPECTED);
    EXPECT_EQ(CComQIPtr<ILabelList>(object.p)->Remove(0), E_INVALIDARG);
    EXPECT_EQ(CComQIPtr<ILoopList>(object.p)->SetSamplerInfo(128, 0), E_INVALIDARG);
    EXPECT_EQ(Capture(object), before);
}

TEST_F(AudioObjectTest, ReadsPastTheEndGiveSilence)
{
    auto object = ObjectWith({0.25f, -0.25f, 0.5f, -0.5f}, 2);
    CComQIPtr<IAudioReader> reader(object.p);
    FloatBlock block(std::vector<float>(7, 9.0f));   // 3 frames and a stray element
    ASSERT_EQ(reader->ReadBlock(1, block.array.GetAddress()), S_OK);
    EXPECT_EQ(block.Values(), (std::vector<float>{0.5f, -0.5f, 0, 0, 0, 0, 0}));

    SAFEARRAYBOUND bounds[2] = {{2, 0}, {2, 0}};
    CComSafeArray square(SafeArrayCreate(VT_R4, 2, bounds));
    EXPECT_EQ(reader->ReadBlock(0, square.GetAddress()), E_INVALIDARG);
    CComSafeArray integers(VT_I4, 4);
    EXPECT_EQ(reader->ReadBlock(0, integers.GetAddress()), E_INVALIDARG);
}

TEST_F(AudioObjectTest, PeaksPerStepAndChannel)
{
    std::vector<float> samples;
    for (int f = 0; f < 4096; ++f) {
        samples.push_back(f < 2048 ? 0.25f : -0.5f);
        samples.push_back(f % 2 ? 0.75f : -0.75f);
    }
    auto object = ObjectWith(samples, 2);
    FloatBlock peaks(2 * 2 * 2);   // two steps
    ASSERT_EQ(object->GetPeaks(0, 4096, peaks.array.GetAddress()), S_OK);
    EXPECT_EQ(peaks.Values(), (std::vector<float>{0.25f, 0.25f, -0.75f, 0.75f, -0.5f, -0.5f, -0.75f, 0.75f}));
}

// Doubling an object by inserting it into itself reaches beyond 2^32 frames.
TEST_F(AudioObjectTest, PositionsBeyond32Bits)
{
    auto object = ObjectWith(Ramp(65536, 1), 1);
    CComQIPtr<IAudioReader> reader(object.p);
    LONGLONG length = 0;
    for (reader->GetLength(&length); length < (LONGLONG{1} << 33); reader->GetLength(&length))
        ASSERT_EQ(object->Insert(length, object, 0, length), S_OK);

    const LONGLONG distant = (LONGLONG{1} << 32) + 777;
    CComQIPtr<ILabelList> labels(object.p);
    ASSERT_EQ(labels->Add(distant + 100, CComBSTR(L"distant")), S_OK);
    ASSERT_EQ(object->Delete(distant, distant + 10), S_OK);
    LONGLONG pos = 0;
    CComBSTR name;
    ASSERT_EQ(labels->Get(0, &pos, &name), S_OK);
    EXPECT_EQ(pos, distant + 90);

    FloatBlock block(1);
    ASSERT_EQ(reader->ReadBlock(distant, block.array.GetAddress()), S_OK);
    EXPECT_EQ(block.Values()[0], Ramp(65536, 1)[(distant + 10) % 65536]);
    reader->GetLength(&length);
    EXPECT_EQ(length, (LONGLONG{1} << 33) - 10);
}

TEST_F(AudioObjectTest, EditFiresOneUndoSynchronouslyWithTheStateBefore)
{
    auto object = ObjectWith(Ramp(500, 2), 2);
    CComQIPtr<ILabelList>(object.p)->Add(300, CComBSTR(L"mark"));
    CComQIPtr<ILoopList> loops(object.p);
    loops->AddCounted(10, 20, 4);
    loops->SetSamplerInfo(64, -5);
    const auto before = Capture(object);
    UndoSink sink;
    Advised advised(object, &sink);

    ASSERT_EQ(object->BeginEdit(1, CComBSTR(L"Cut")), S_OK);
    ASSERT_EQ(object->BeginEdit(1, CComBSTR(L"inner")), S_OK);   // nested: same step
    ASSERT_EQ(object->Delete(0, 400), S_OK);
    ASSERT_EQ(object->EndEdit(), S_OK);
    EXPECT_EQ(sink.calls, 0);
    ASSERT_EQ(object->EndEdit(), S_OK);
    ASSERT_EQ(sink.calls, 1);
    EXPECT_EQ(sink.name, L"Cut");
    EXPECT_EQ(sink.thread, GetCurrentThreadId());

    // The state answers IAudioObject and restores the object exactly.
    CComQIPtr<IAudioObject> state(sink.state.p);
    ASSERT_TRUE(state);
    EXPECT_EQ(Capture(state), before);
    ASSERT_EQ(state->CopyTo(object), S_OK);
    EXPECT_EQ(Capture(object), before);

    // Without the undo flag nothing is fired.
    ASSERT_EQ(object->BeginEdit(0, nullptr), S_OK);
    ASSERT_EQ(object->Delete(0, 1), S_OK);
    ASSERT_EQ(object->EndEdit(), S_OK);
    EXPECT_EQ(sink.calls, 1);
}

TEST_F(AudioObjectTest, CancelledEditRestoresAndFiresNothing)
{
    auto object = ObjectWith(Ramp(100, 1), 1);
    const auto before = Capture(object);
    UndoSink sink;
    Advised advised(object, &sink);
    ASSERT_EQ(object->BeginEdit(1, CComBSTR(L"Delete label")), S_OK);
    ASSERT_EQ(object->Delete(10, 90), S_OK);
    CComQIPtr<IMarkerList>(object.p)->Add(0, 5, CComBSTR(L"x"));
    ASSERT_EQ(object->CancelEdit(), S_OK);
    EXPECT_EQ(sink.calls, 0);
    EXPECT_EQ(Capture(object), before);
    EXPECT_EQ(object->EndEdit(), E_UNEXPECTED);
}

// An undo snapshot of a long recording costs no sample writes.
TEST_F(AudioObjectTest, SnapshotsShareTheSamples)
{
    auto object = ObjectWith(Ramp(200000, 2), 2);
    UndoSink sink;
    Advised advised(object, &sink);
    ASSERT_EQ(object->BeginEdit(1, CComBSTR(L"step")), S_OK);
    ASSERT_EQ(object->EndEdit(), S_OK);
    ASSERT_EQ(sink.calls, 1);
    auto copy = Create<IAudioObject>(CLSID_AudioObject);
    ASSERT_EQ(CComQIPtr<IAudioObject>(sink.state.p)->CopyTo(copy), S_OK);
    EXPECT_EQ(ReadAll(copy), ReadAll(object));
}

TEST_F(AudioObjectTest, RegionsAndLoopsShareTheLoopList)
{
    auto object = ObjectWith(Ramp(1000, 1), 1);
    CComQIPtr<IMarkerList> regions(object.p);
    CComQIPtr<ILoopList> loops(object.p);
    loops->AddCounted(0, 100, 2);
    regions->Add(200, 300, CComBSTR(L"one"));
    loops->Add(400, 500, CComBSTR(L"two"));

    LONG count = 0;
    regions->GetCount(&count);
    EXPECT_EQ(count, 2);
    loops->GetCount(&count);
    EXPECT_EQ(count, 3);
    SHORT kind = 0;
    loops->GetKind(0, &kind);
    EXPECT_EQ(kind, 2);
    loops->GetKind(2, &kind);
    EXPECT_EQ(kind, 1);

    ASSERT_EQ(regions->Remove(0), S_OK);    // region "one", index 1 in the loop list
    auto state = Capture(object);
    ASSERT_EQ(state.spans.size(), 2u);
    EXPECT_EQ(state.spans[0], (Span{2, 0, 100, L"", 2}));
    EXPECT_EQ(state.spans[1], (Span{1, 400, 500, L"two", 0}));
    ASSERT_EQ(regions->RemoveAll(), S_OK);
    loops->GetCount(&count);
    EXPECT_EQ(count, 1);
}

// The object keeps the playback device it was handed, so that others (the
// waveform display) play through the same one.
TEST_F(AudioObjectTest, GivesBackTheDeviceItWasHanded)
{
    auto object = Create<IAudioObject>(CLSID_AudioObject);
    CComPtr<IUnknown> device;
    EXPECT_EQ(object->GetDevice(nullptr), E_POINTER);
    EXPECT_EQ(object->GetDevice(&device), S_FALSE);
    EXPECT_FALSE(device);

    {
        auto handed = Create<IAudioDevice>(CLSID_MmePlaybackDriver);
        ASSERT_TRUE(handed);
        ASSERT_EQ(object->SetDevice(handed), S_OK);
        ASSERT_EQ(object->GetDevice(&device), S_OK);
        EXPECT_TRUE(device.IsEqualObject(handed));
    }
    // Each answer is a reference of the caller's own: the device lives on
    // after the caller's other references are gone.
    CComPtr<IUnknown> again;
    ASSERT_EQ(object->GetDevice(&again), S_OK);
    device.Release();
    SHORT busy = -1;
    EXPECT_EQ(CComQIPtr<IAudioDevice>(again.p)->IsBusy(&busy), S_OK);
    EXPECT_EQ(busy, 0);

    again.Release();
    ASSERT_EQ(object->SetDevice(nullptr), S_OK);
    EXPECT_EQ(object->GetDevice(&again), S_FALSE);
    EXPECT_FALSE(again);

    ASSERT_EQ(object->SetDevice(Create<IAudioDevice>(CLSID_MmePlaybackDriver)), S_OK);
    ASSERT_EQ(object->Close(), S_OK);
    EXPECT_EQ(object->GetDevice(&again), S_FALSE);
}

// The registered type library carries the object into another apartment
// through a standard proxy, as another process receives it.
TEST_F(AudioObjectTest, MarshalsThroughTheTypeLibrary)
{
    auto object = ObjectWith(Ramp(1000, 2), 2);
    CComPtr<IStream> stream;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    ASSERT_EQ(CoMarshalInterface(stream, IID_IAudioObject, object, MSHCTX_LOCAL, nullptr, MSHLFLAGS_NORMAL), S_OK);
    stream->Seek({}, STREAM_SEEK_SET, nullptr);

    struct Result
    {
        HRESULT unmarshal = E_FAIL, length = E_FAIL, read = E_FAIL, remove = E_FAIL;
        LONGLONG frames = 0;
        std::vector<float> block;
    } result;
    struct Call
    {
        IStream* stream;
        Result* result;
    } call{stream, &result};
    HANDLE thread = CreateThread(nullptr, 0, [](void* parameter) -> DWORD {
        auto* call = static_cast<Call*>(parameter);
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        {
            CComPtr<IAudioObject> proxy;
            call->result->unmarshal =
                CoUnmarshalInterface(call->stream, IID_IAudioObject, reinterpret_cast<void**>(&proxy));
            if (proxy) {
                CComQIPtr<IAudioReader> reader(proxy.p);
                if (reader) {
                    call->result->length = reader->GetLength(&call->result->frames);
                    FloatBlock block(4);
                    call->result->read = reader->ReadBlock(999, block.array.GetAddress());
                    call->result->block = block.Values();
                }
                call->result->remove = proxy->Delete(0, 500);
            }
        }
        CoUninitialize();
        return 0;
    }, &call, 0, nullptr);
    ASSERT_TRUE(thread);
    // The object lives in this apartment: serve the calls until the thread
    // has ended. Its last call, the proxy's release, also needs this loop: a
    // thread left blocked there outlives the test and stalls the process's
    // exit, and it would still be writing the result the test reads.
    DWORD wait = WAIT_OBJECT_0 + 1;
    while ((wait = MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT)) == WAIT_OBJECT_0 + 1) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }
    CloseHandle(thread);
    ASSERT_EQ(wait, WAIT_OBJECT_0);

    EXPECT_EQ(result.unmarshal, S_OK);
    EXPECT_EQ(result.length, S_OK);
    EXPECT_EQ(result.frames, 1000);
    EXPECT_EQ(result.read, S_OK);
    auto ramp = Ramp(1000, 2);
    EXPECT_EQ(result.block, (std::vector<float>{ramp[1998], ramp[1999], 0, 0}));
    EXPECT_EQ(result.remove, S_OK);
    EXPECT_EQ(ReadAll(object).size(), 1000u);
}

// Another process receives the object as a dropped one is received: it
// reads it and has it copy itself into an object of its own.
TEST(AudioObjectProcessTest, MarshalsToAnotherProcess)
{
    // The object lives in the multithreaded apartment, so calls from the
    // other process need no message loop here while we wait for it.
    struct Outcome
    {
        HRESULT marshal = E_FAIL;
        int client = -1;
    } outcome;
    HANDLE thread = CreateThread(nullptr, 0, [](void* parameter) -> DWORD {
        auto* outcome = static_cast<Outcome*>(parameter);
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        {
            auto object = ObjectWith(Ramp(3000, 2), 2, 48000);
            CComQIPtr<ILabelList>(object.p)->Add(5, CComBSTR(L"label"));
            CComPtr<IStream> stream;
            CreateStreamOnHGlobal(nullptr, TRUE, &stream);
            outcome->marshal = CoMarshalInterface(stream, IID_IAudioObject, object, MSHCTX_LOCAL, nullptr,
                                                  MSHLFLAGS_NORMAL);
            HGLOBAL memory = nullptr;
            GetHGlobalFromStream(stream, &memory);
            STATSTG stat{};
            stream->Stat(&stat, STATFLAG_NONAME);
            const std::string path = testing_support::BinaryPath("audio-object.marshal");
            if (FILE* file = std::fopen(path.c_str(), "wb")) {
                std::fwrite(GlobalLock(memory), 1, static_cast<size_t>(stat.cbSize.QuadPart), file);
                GlobalUnlock(memory);
                std::fclose(file);
            }
            if (SUCCEEDED(outcome->marshal))
                outcome->client = testing_support::RunProcess(
                    "\"" + testing_support::BinaryPath("audio-object-client.exe") + "\" \"" + path + "\"");
            std::remove(path.c_str());
        }
        CoUninitialize();
        return 0;
    }, &outcome, 0, nullptr);
    ASSERT_TRUE(thread);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_EQ(outcome.marshal, S_OK);
    EXPECT_EQ(outcome.client, 0) << "the step of audio-object-client that failed";
}

} // namespace
} // namespace engine_test
