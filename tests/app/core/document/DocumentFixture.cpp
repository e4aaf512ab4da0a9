#include "DocumentFixture.h"

#include "classlib/com/ComBSTR.h"
#include "classlib/com/Conversion.h"
#include "classlib/com/SafeArray.h"

namespace document_test {

namespace {

std::string Narrow(BSTR text)
{
    return WideToAnsi(std::wstring_view(text ? text : L"", SysStringLen(text)));
}

} // namespace

Samples Ramp(int64_t frames, int channels, float offset)
{
    Samples samples;
    for (int64_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            samples.push_back(offset + static_cast<float>(f % 1000) / 2000.0f + c * 0.25f);
    return samples;
}

void WritePart(IAudioStorage* storage, const Samples& samples, long rate, short channels)
{
    CComQIPtr<IAudioWriter> writer(storage);
    ASSERT_TRUE(writer);
    if (rate != 0)
        ASSERT_EQ(writer->SetFormat(rate, channels), S_OK);
    ASSERT_EQ(writer->BeginWrite(), S_OK);
    CComSafeArray block;
    ASSERT_EQ(block.Create(VT_R4, static_cast<ULONG>(samples.size())), S_OK);
    {
        SafeArrayData<float> data(block);
        ASSERT_TRUE(data);
        std::copy(samples.begin(), samples.end(), data.Data());
    }
    EXPECT_EQ(writer->WriteBlock(block.Get()), S_OK);
    ASSERT_EQ(writer->EndWrite(), S_OK);
}

CComPtr<IUnknown> MakeAudio(const Samples& samples, long rate, short channels)
{
    CComPtr<IAudioStorage> storage;
    EXPECT_EQ(CreateEngineObject(CLSID_AudioStorage, IID_IAudioStorage, &storage.p), S_OK);
    CComPtr<IUnknown> audio;
    if (!storage)
        return audio;
    WritePart(storage, samples, rate, channels);
    EXPECT_EQ(storage->GetData(&audio), S_OK);
    return audio;
}

std::pair<long, short> FormatOf(IUnknown* audio)
{
    CComQIPtr<IAudioReader> reader(audio);
    long rate = 0;
    short channels = 0;
    if (reader)
        reader->GetFormat(&rate, &channels);
    return {rate, channels};
}

Samples ReadAll(IUnknown* audio)
{
    CComQIPtr<IAudioReader> reader(audio);
    if (!reader)
        return {};
    LONGLONG frames = 0;
    reader->GetLength(&frames);
    const short channels = FormatOf(audio).second;
    if (frames == 0 || channels == 0)
        return {};
    CComSafeArray block(VT_R4, static_cast<ULONG>(frames * channels));
    Samples samples(static_cast<size_t>(frames * channels));
    if (SUCCEEDED(reader->ReadBlock(0, block.GetAddress()))) {
        SafeArrayData<float> data(block);
        if (data && data.Size() >= samples.size())
            std::copy(data.Data(), data.Data() + samples.size(), samples.begin());
    }
    return samples;
}

std::vector<std::pair<int64_t, std::string>> LabelsOf(IUnknown* audio)
{
    std::vector<std::pair<int64_t, std::string>> labels;
    CComQIPtr<ILabelList> list(audio);
    long count = 0;
    if (list)
        list->GetCount(&count);
    for (long i = 0; i < count; ++i) {
        LONGLONG pos = 0;
        CComBSTR name;
        list->Get(i, &pos, &name);
        labels.emplace_back(pos, Narrow(name));
    }
    return labels;
}

std::vector<Region> RegionsOf(IUnknown* audio)
{
    std::vector<Region> regions;
    CComQIPtr<IMarkerList> list(audio);
    long count = 0;
    if (list)
        list->GetCount(&count);
    for (long i = 0; i < count; ++i) {
        LONGLONG start = 0;
        LONGLONG end = 0;
        CComBSTR name;
        list->Get(i, &start, &end, &name);
        regions.push_back({start, end, Narrow(name)});
    }
    return regions;
}

std::vector<std::string> Names(const CStringList& list)
{
    std::vector<std::string> names;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        names.emplace_back(static_cast<LPCSTR>(list.GetNext(pos)));
    return names;
}

DocumentTest::DocumentTest()
{
    TheTestApp().m_messages.clear();
    doc = new CAudioDoc;
}

DocumentTest::~DocumentTest()
{
    delete doc;
}

void DocumentTest::Load(const Samples& samples, long rate, short channels)
{
    CComPtr<IUnknown> source = MakeAudio(samples, rate, channels);
    ASSERT_TRUE(source);
    LONGLONG frames = static_cast<LONGLONG>(samples.size() / channels);
    ASSERT_EQ(Audio()->ReplaceAll(source, 0, frames), S_OK);
    ASSERT_EQ(FormatOf(Audio()), std::make_pair(rate, channels));
}

} // namespace document_test
