#include "ConversionJobs.h"

#include "AudioCore.h"
#include "EngineCalls.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComPtr.h"
#include "classlib/com/SafeArray.h"

#include <algorithm>
#include <future>
#include <thread>
#include <vector>

namespace bench {

namespace {

using engine_calls::Create;
using engine_calls::RunToEnd;

// The object converted to 48 kHz on its way into a 16-bit WAV file, as the
// CD burner converts through a ConverterStream.
JobResult Resample(IAudioObject* object, const BenchInput& input)
{
    JobResult result{"resample 44.1 -> 48 kHz", {}, {}, "<= 2.0x sox rate -v", ""};
    result.sox = RunTimed("sox " + input.folder->UnixPath(input.wav) + " -r 48000 " +
                          input.folder->UnixPath("sox-48k.wav") + " rate -v");
    auto setup = Create<IConverterSetup>(CLSID_ConverterStream);
    auto filter = Create<IExportFilter>(CLSID_WavExportFilter);
    if (!setup || !filter) {
        result.note = "no converter or WAV export filter";
        return result;
    }
    Stopwatch watch;
    CComQIPtr<IAudioReader> converted(setup.p);
    const std::string target = input.folder->WindowsPath("ours-48k.wav");
    if (SUCCEEDED(setup->InitFromObject(object, filter, 48000, 2)) && SUCCEEDED(filter->SetSampleFormat(16)) &&
        filter->Open(CComBSTR(target.c_str()), converted) == S_OK && RunToEnd(setup, INFINITE))
        result.ours = watch.Seconds();
    return result;
}

constexpr LONG kFftLength = 2048, kHop = 1024, kChunk = 1 << 18;

// Spectra of frames [first, end) of the recording, hop by hop, mixed to
// mono, through one Fourier transform object of the thread's own.
long long SpectraOf(IAudioReader* reader, SHORT channels, LONGLONG first, LONGLONG end, LONGLONG length)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    long long spectra = 0;
    {
        auto fourier = Create<IFourierTransform>(CLSID_FourierTransform);
        if (fourier && SUCCEEDED(fourier->SetLength(kFftLength))) {
            std::vector<float> window(kFftLength), frame(kFftLength + 2), magnitudes(kFftLength / 2 + 1), mono;
            fourier->FillWindow(5, window.data(), kFftLength, 8.0f);
            CComSafeArray block(VT_R4, ULONG((kChunk + kFftLength) * channels));
            for (LONGLONG start = first; start < end; start += kChunk) {
                // Each chunk is read with the frames its last window needs.
                if (FAILED(reader->ReadBlock(start, block.GetAddress())))
                    break;
                SafeArrayData<float> data(block, VT_R4);
                if (!data)
                    break;
                mono.assign(size_t(kChunk + kFftLength), 0.0f);
                for (size_t f = 0; f < mono.size(); ++f) {
                    float sum = 0.0f;
                    for (SHORT c = 0; c < channels; ++c)
                        sum += data[f * size_t(channels) + size_t(c)];
                    mono[f] = sum / float(channels);
                }
                for (LONG at = 0; at < kChunk && start + at < end && start + at < length; at += kHop) {
                    fourier->Multiply(mono.data() + at, window.data(), frame.data(), kFftLength);
                    fourier->Transform(frame.data());
                    fourier->GetMagnitudes(frame.data(), magnitudes.data(), kFftLength / 2 + 1);
                    ++spectra;
                }
            }
            fourier->Close();
        }
    }
    CoUninitialize();
    return spectra;
}

// Magnitude spectra of 2048 frames every 1024 frames over the whole
// recording. The engine's objects are free-threaded, so the recording is
// split over the machine's cores, each part with a transform object of its
// own.
JobResult ShortTimeFourierTransform(IAudioObject* object)
{
    JobResult result{"STFT 2048 / hop 1024", {}, {}, "<= 3 s for 60 min", ""};
    CComQIPtr<IAudioReader> reader(object);
    LONG rate = 0;
    SHORT channels = 0;
    LONGLONG length = 0;
    if (!reader || FAILED(reader->GetFormat(&rate, &channels)) || FAILED(reader->GetLength(&length)) || channels < 1) {
        result.note = "no reader";
        return result;
    }
    const unsigned parts = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    // Parts start on a hop and a chunk boundary.
    const LONGLONG partLength = ((length / parts) / kChunk + 1) * kChunk;
    Stopwatch watch;
    std::vector<std::future<long long>> running;
    for (LONGLONG first = 0; first < length; first += partLength)
        running.push_back(std::async(std::launch::async, SpectraOf, reader.p, channels, first,
                                     std::min(first + partLength, length), length));
    long long spectra = 0;
    for (auto& part : running)
        spectra += part.get();
    result.ours = watch.Seconds();
    result.note = std::to_string(spectra) + " spectra on " + std::to_string(running.size()) + " threads";
    return result;
}

} // namespace

std::vector<JobResult> RunConversionJobs(IAudioObject* object, const BenchInput& input)
{
    return {Resample(object, input), ShortTimeFourierTransform(object)};
}

} // namespace bench
