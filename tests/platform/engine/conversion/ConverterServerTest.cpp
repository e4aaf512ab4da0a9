// Converters, copies, silence and the Fourier transform through COM, as the
// program calls them.
#include "EngineServerSupport.h"
#include "TestSupport.h"
#include "../formats/UnixTools.h"

#include "classlib/com/ComBSTR.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cmath>
#include <numbers>
#include <numeric>
#include <thread>

using namespace engine_test;

namespace {

// The largest difference from a 0.5 sine of the frequency at the rate,
// away from the first and last milliseconds.
float Deviation(const std::vector<float>& samples, int channels, double frequency, long rate)
{
    const size_t frames = samples.size() / size_t(channels);
    const size_t margin = size_t(rate / 100);
    const std::vector<float> expected = Sine(frames, channels, frequency, rate);
    float worst = 0.0f;
    for (size_t i = margin * size_t(channels); i + margin * size_t(channels) < samples.size(); ++i)
        worst = std::max(worst, std::abs(samples[i] - expected[i]));
    return worst;
}

class ConverterServerTest : public ::testing::Test
{
protected:
    testing_support::ComApartment apartment;
    unix_tools::ScratchFolder folder;
};

// The program pushes blocks of 16384 frames and never flushes: every frame
// due must come out, in time with the input.
TEST_F(ConverterServerTest, FormatConverterHasNoLatency)
{
    auto converter = Create<IFormatConverter>(CLSID_FormatConverter);
    ASSERT_TRUE(converter);
    ASSERT_EQ(converter->Init(44100, 48000, 2, 1, 151), S_OK);
    const std::vector<float> input = Sine(100000, 2, 1000, 44100);
    std::vector<float> output;
    for (size_t first = 0; first < 100000; first += 16384) {
        const size_t frames = std::min<size_t>(16384, 100000 - first);
        FloatBlock block(std::vector<float>(input.begin() + std::ptrdiff_t(first * 2),
                                            input.begin() + std::ptrdiff_t((first + frames) * 2)));
        ASSERT_EQ(converter->Push(block.array.Get()), S_OK);
        SAFEARRAY* pulled = nullptr;
        ASSERT_EQ(converter->Pull(&pulled), S_OK);
        ASSERT_EQ(SafeArrayGetDim(pulled), 1u);
        const std::vector<float> values = TakeValues(pulled);
        output.insert(output.end(), values.begin(), values.end());
    }
    EXPECT_EQ(output.size(), 100000ull * 48000u / 44100u);
    EXPECT_LT(Deviation(output, 1, 1000, 48000), 1e-3f);
}

TEST_F(ConverterServerTest, FormatConverterRefusesBadFormats)
{
    auto converter = Create<IFormatConverter>(CLSID_FormatConverter);
    EXPECT_EQ(converter->Init(0, 48000, 2, 2, 151), E_INVALIDARG);
    EXPECT_EQ(converter->Init(44100, 48000, 9, 2, 151), E_INVALIDARG);
    FloatBlock block(4);
    EXPECT_EQ(converter->Push(block.array.Get()), E_UNEXPECTED);
}

// A file converted to another rate and channel count on its way from an
// import filter to an export filter, as the batch run does it.
TEST_F(ConverterServerTest, ConverterStreamConvertsAFile)
{
    ASSERT_EQ(unix_tools::run("sox -n -r 48000 -c 1 -b 24 " + folder.unixPath("in.wav") + " synth 2 sine 1000 vol 0.5"), 0);
    const std::string target = folder.path("out.wav");

    auto stream = Create<IConverterStream>(CLSID_ConverterStream);
    CComQIPtr<IAudioReader> reader(stream.p);
    CComQIPtr<IAudioWriter> writer(stream.p);
    ASSERT_TRUE(reader && writer);
    auto import = Create<IImportFilter>(CLSID_WavImportFilter);
    ASSERT_EQ(import->Open(CComBSTR(folder.path("in.wav").c_str()), writer), S_OK);
    auto exporter = Create<IExportFilter>(CLSID_WavExportFilter);
    ASSERT_EQ(stream->SetSampleFormat(2, 16), S_OK);
    ASSERT_EQ(stream->Init(import, exporter, 44100, 2), S_OK);
    ASSERT_EQ(exporter->SetSampleFormat(16), S_OK);
    ASSERT_EQ(exporter->Open(CComBSTR(target.c_str()), reader), S_OK);
    ASSERT_TRUE(RunToEnd(stream));
    float progress = 0;
    CComQIPtr<ICoreTask>(stream.p)->GetProgress(&progress);
    EXPECT_FLOAT_EQ(progress, 1.0f);

    CComPtr<IUnknown> data = LoadThrough(Create<IImportFilter>(CLSID_WavImportFilter), target);
    ASSERT_TRUE(data);
    const std::vector<float> samples = ReadAll(data);
    EXPECT_EQ(samples.size(), 2u * 88200u);
    EXPECT_LT(Deviation(samples, 2, 1000, 44100), 2e-3f);
}

// A file's conversion is SoX's at its very high quality ("rate -v"): the
// same length, and past the first milliseconds (where SoX starts its filter
// its own way) the same samples within a float's rounding, block ends
// included.
TEST_F(ConverterServerTest, ConverterStreamConvertsAFileAsSoxDoes)
{
    ASSERT_EQ(unix_tools::run("sox -n -r 44100 -c 2 -b 16 " + folder.unixPath("in.wav") +
                              " synth 3 sine 440 sine 15000 vol 0.5"), 0);
    ASSERT_EQ(unix_tools::run("sox " + folder.unixPath("in.wav") + " -e floating-point -b 32 " +
                              folder.unixPath("sox.wav") + " rate -v 48k"), 0);
    const std::string target = folder.path("out.wav");
    auto stream = Create<IConverterStream>(CLSID_ConverterStream);
    CComQIPtr<IAudioReader> reader(stream.p);
    CComQIPtr<IAudioWriter> writer(stream.p);
    auto import = Create<IImportFilter>(CLSID_WavImportFilter);
    ASSERT_EQ(import->Open(CComBSTR(folder.path("in.wav").c_str()), writer), S_OK);
    auto exporter = Create<IExportFilter>(CLSID_WavExportFilter);
    ASSERT_EQ(stream->SetSampleFormat(0, 32), S_OK);
    ASSERT_EQ(stream->Init(import, exporter, 48000, 2), S_OK);
    ASSERT_EQ(exporter->SetSampleFormat(32), S_OK);
    ASSERT_EQ(exporter->Open(CComBSTR(target.c_str()), reader), S_OK);
    ASSERT_TRUE(RunToEnd(stream));

    const std::vector<float> ours = ReadAll(LoadThrough(Create<IImportFilter>(CLSID_WavImportFilter), target));
    const std::vector<float> sox =
        ReadAll(LoadThrough(Create<IImportFilter>(CLSID_WavImportFilter), folder.path("sox.wav")));
    ASSERT_EQ(ours.size(), 2u * 144000u);
    ASSERT_EQ(ours.size(), sox.size());
    const size_t margin = 2 * 480;
    float worst = 0.0f;
    for (size_t i = margin; i < ours.size() - margin; ++i)
        worst = std::max(worst, std::abs(ours[i] - sox[i]));
    EXPECT_LT(worst, 1e-5f);
}

// The stream and the filters hold each other while they work; once the run
// is over and the owner lets go, nothing of them may stay alive.
TEST_F(ConverterServerTest, FinishedConversionLeavesNoObjectsBehind)
{
    ASSERT_EQ(unix_tools::run("sox -n -r 22050 -c 1 " + folder.unixPath("in.wav") + " synth 0.5 sine 300"), 0);
    {
        auto stream = Create<IConverterStream>(CLSID_ConverterStream);
        CComQIPtr<IAudioReader> reader(stream.p);
        CComQIPtr<IAudioWriter> writer(stream.p);
        auto import = Create<IImportFilter>(CLSID_WavImportFilter);
        auto exporter = Create<IExportFilter>(CLSID_WavExportFilter);
        ASSERT_EQ(import->Open(CComBSTR(folder.path("in.wav").c_str()), writer), S_OK);
        ASSERT_EQ(stream->Init(import, exporter, 44100, 2), S_OK);
        ASSERT_EQ(exporter->Open(CComBSTR(folder.path("out.wav").c_str()), reader), S_OK);
        ASSERT_TRUE(RunToEnd(stream));
    }
    using CanUnload = HRESULT(WINAPI*)();
    auto canUnload = reinterpret_cast<CanUnload>(GetProcAddress(GetModuleHandleA("AudioCore.dll"), "DllCanUnloadNow"));
    ASSERT_TRUE(canUnload);
    HRESULT result = S_FALSE;
    for (int waited = 0; waited < 2000 && result != S_OK; waited += 10) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        result = canUnload();
    }
    EXPECT_EQ(result, S_OK);
}

// An audio object converted while the CD burner's filter reads it.
TEST_F(ConverterServerTest, ConverterStreamConvertsAnObject)
{
    auto object = ObjectWith(Sine(22050, 1, 500, 22050), 1, 22050);
    const std::string target = folder.path("track.wav");
    auto burn = Create<IExportFilter>(CLSID_BurnExportFilter);
    auto setup = Create<IConverterSetup>(CLSID_ConverterStream);
    ASSERT_EQ(setup->InitFromObject(object, burn, 44100, 2), S_OK);
    CComQIPtr<IAudioReader> reader(setup.p);
    LONGLONG length = 0;
    ASSERT_EQ(reader->GetLength(&length), S_OK);
    EXPECT_EQ(length, 44100);
    ASSERT_EQ(burn->Open(CComBSTR(target.c_str()), reader), S_OK);
    ASSERT_TRUE(RunToEnd(setup));

    CComPtr<IUnknown> data = LoadThrough(Create<IImportFilter>(CLSID_WavImportFilter), target);
    ASSERT_TRUE(data);
    const std::vector<float> samples = ReadAll(data);
    EXPECT_EQ(samples.size(), 2u * 44100u);
    EXPECT_LT(Deviation(samples, 2, 500, 44100), 2e-3f);
}

// The CD burner lays out a track as length x 44100 / rate frames; the image
// must hold exactly that many, or the disc's layout and its data disagree.
TEST_F(ConverterServerTest, TrackImageHoldsExactlyTheQueuedLength)
{
    for (long rate : {48000L, 32000L, 96000L}) {
        const LONGLONG length = 10001;
        auto object = ObjectWith(Sine(size_t(length), 2, 440, rate), 2, int(rate));
        const std::string target = folder.path("track" + std::to_string(rate) + ".wav");
        auto burn = Create<IExportFilter>(CLSID_BurnExportFilter);
        auto setup = Create<IConverterSetup>(CLSID_ConverterStream);
        ASSERT_EQ(setup->InitFromObject(object, burn, 44100, 2), S_OK);
        CComQIPtr<IAudioReader> reader(setup.p);
        ASSERT_EQ(burn->Open(CComBSTR(target.c_str()), reader), S_OK);
        ASSERT_TRUE(RunToEnd(setup));
        EXPECT_EQ(std::filesystem::file_size(target), 48u + 4u * std::uint64_t(length * 44100 / rate)) << rate;
    }
}

TEST_F(ConverterServerTest, CopyTaskCopiesAnObjectIntoAWriter)
{
    const std::vector<float> samples = Ramp(40000, 2);
    auto object = ObjectWith(samples, 2, 32000);
    auto storage = Create<IAudioStorage>(CLSID_AudioStorage);
    CComQIPtr<IAudioWriter> writer(storage.p);
    auto copy = Create<IAudioCopyTask>(CLSID_AudioCopyTask);
    ASSERT_EQ(copy->Init(object, writer), S_OK);
    ASSERT_TRUE(RunToEnd(copy));
    CComPtr<IUnknown> data;
    ASSERT_EQ(storage->GetData(&data), S_OK);
    EXPECT_EQ(ReadAll(data), samples);
    CComQIPtr<IAudioReader> copied(data.p);
    LONG rate = 0;
    SHORT channels = 0;
    copied->GetFormat(&rate, &channels);
    EXPECT_EQ(rate, 32000);
}

TEST_F(ConverterServerTest, SilenceGeneratorGivesZeros)
{
    auto silence = Create<ISilenceGenerator>(CLSID_SilenceGenerator);
    ASSERT_EQ(silence->Prepare(5000000000LL, 48000, 6), S_OK);
    CComQIPtr<IAudioReader> reader(silence.p);
    LONGLONG length = 0;
    LONG rate = 0;
    SHORT channels = 0;
    EXPECT_EQ(reader->GetLength(&length), S_OK);
    EXPECT_EQ(reader->GetFormat(&rate, &channels), S_OK);
    EXPECT_EQ(std::make_tuple(length, rate, channels), std::make_tuple(5000000000LL, 48000L, SHORT(6)));
    FloatBlock block(std::vector<float>(600, 1.0f));
    EXPECT_EQ(reader->ReadBlock(4999999950LL, block.array.GetAddress()), S_OK);
    EXPECT_EQ(block.Values(), std::vector<float>(600, 0.0f));
}

// The spectrum the program computes: a full-scale sine on bin 100 reaches 1.0
// once scaled by sqrt(N/2) over the window's sum.
TEST_F(ConverterServerTest, FourierTransformAsTheSpectrumUsesIt)
{
    auto fourier = Create<IFourierTransform>(CLSID_FourierTransform);
    ASSERT_TRUE(fourier);
    const long n = 2048;
    ASSERT_EQ(fourier->SetLength(n), S_OK);
    std::vector<float> window(n), buffer(n + 2), magnitudes(n / 2 + 1);
    ASSERT_EQ(fourier->FillWindow(5, window.data(), n, 8.0f), S_OK);
    for (long i = 0; i < n; ++i)
        buffer[size_t(i)] = float(std::sin(2.0 * std::numbers::pi * 100.0 * double(i) / double(n)));
    ASSERT_EQ(fourier->Multiply(buffer.data(), window.data(), buffer.data(), n), S_OK);
    ASSERT_EQ(fourier->Transform(buffer.data()), S_OK);
    ASSERT_EQ(fourier->GetMagnitudes(buffer.data(), magnitudes.data(), n / 2 + 1), S_OK);
    const double sum = std::accumulate(window.begin(), window.end(), 0.0);
    EXPECT_NEAR(magnitudes[100] * std::sqrt(n / 2.0) / sum, 1.0, 1e-3);
    EXPECT_EQ(fourier->Close(), S_OK);

    EXPECT_EQ(fourier->SetLength(2047), E_INVALIDARG);
    EXPECT_EQ(fourier->FillWindow(2, window.data(), n, 0.0f), E_INVALIDARG);
    EXPECT_EQ(fourier->GetMagnitudes(buffer.data(), magnitudes.data(), n), E_INVALIDARG);
}

} // namespace
