#include "EngineServerSupport.h"

#include "classlib/com/ComBSTR.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace engine_test {

FloatBlock::FloatBlock(size_t count) : array(VT_R4, static_cast<ULONG>(count)) {}

FloatBlock::FloatBlock(const std::vector<float>& values) : FloatBlock(values.size())
{
    SafeArrayData<float> data(array);
    std::copy(values.begin(), values.end(), data.Data());
}

std::vector<float> FloatBlock::Values() const
{
    SafeArrayData<float> data(array);
    return std::vector<float>(data.Data(), data.Data() + data.Size());
}

std::vector<float> TakeValues(SAFEARRAY* array)
{
    CComSafeArray owned(array);
    SafeArrayData<float> data(owned);
    return std::vector<float>(data.Data(), data.Data() + data.Size());
}

CComPtr<IAudioObject> ObjectWith(const std::vector<float>& samples, int channels, int rate)
{
    auto storage = Create<IAudioStorage>(CLSID_AudioStorage);
    CComQIPtr<IAudioWriter> writer(storage.p);
    EXPECT_TRUE(writer);
    if (!writer)
        return {};
    EXPECT_EQ(writer->SetFormat(rate, static_cast<short>(channels)), S_OK);
    EXPECT_EQ(writer->BeginWrite(), S_OK);
    FloatBlock block(samples);
    EXPECT_EQ(writer->WriteBlock(block.array.Get()), S_OK);
    EXPECT_EQ(writer->EndWrite(), S_OK);
    CComPtr<IUnknown> data;
    EXPECT_EQ(storage->GetData(&data), S_OK);
    return CComQIPtr<IAudioObject>(data.p);
}

CComPtr<IUnknown> LoadThrough(IImportFilter* filter, const std::string& path)
{
    auto storage = Create<IAudioStorage>(CLSID_AudioStorage);
    CComQIPtr<IAudioWriter> writer(storage.p);
    CComPtr<IUnknown> data;
    if (filter && filter->Open(CComBSTR(path.c_str()), writer) == S_OK && RunToEnd(filter))
        storage->GetData(&data);
    return data;
}

std::vector<float> Sine(size_t frames, int channels, double frequency, long rate)
{
    std::vector<float> out(frames * size_t(channels));
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            out[f * size_t(channels) + size_t(c)] =
                float(0.5 * std::sin(2.0 * std::numbers::pi * frequency * double(f) / double(rate)));
    return out;
}

std::vector<float> Ramp(int64_t frames, int channels, float step)
{
    std::vector<float> samples(static_cast<size_t>(frames * channels));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(i % 60000) * step - 0.4f;
    return samples;
}

std::vector<float> ReadAll(IUnknown* object)
{
    CComQIPtr<IAudioReader> reader(object);
    LONG rate = 0;
    SHORT channels = 0;
    LONGLONG length = 0;
    if (!reader || FAILED(reader->GetFormat(&rate, &channels)) || FAILED(reader->GetLength(&length)))
        return {};
    FloatBlock block(static_cast<size_t>(length * channels));
    EXPECT_EQ(reader->ReadBlock(0, block.array.GetAddress()), S_OK);
    return block.Values();
}

ObjectState Capture(IUnknown* object)
{
    ObjectState state;
    CComQIPtr<IAudioReader> reader(object);
    CComQIPtr<IAudioObject> audio(object);
    CComQIPtr<ILabelList> labels(object);
    CComQIPtr<ILoopList> loops(object);
    EXPECT_TRUE(reader && audio && labels && loops);
    if (!reader || !audio || !labels || !loops)
        return state;
    reader->GetFormat(&state.rate, &state.channels);
    audio->GetBitsPerSample(&state.bits);
    state.samples = ReadAll(object);
    LONG count = 0;
    labels->GetCount(&count);
    for (LONG i = 0; i < count; ++i) {
        LONGLONG pos = 0;
        CComBSTR name;
        labels->Get(i, &pos, &name);
        state.labels.emplace_back(pos, std::wstring(name.View()));
    }
    loops->GetCount(&count);
    for (LONG i = 0; i < count; ++i) {
        Span span{};
        CComBSTR name;
        loops->Get(i, &span.start, &span.end, &name);
        loops->GetKind(i, &span.kind);
        loops->GetValue(i, &span.value);
        span.name = name.View();
        state.spans.push_back(span);
    }
    loops->GetSamplerInfo(&state.note, &state.fraction);
    return state;
}

} // namespace engine_test
