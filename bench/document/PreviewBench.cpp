// preview-bench: how soon the restoration preview is heard. The Cleaning
// Wizard's restorations (click and crackle filter, noise reduction, at the
// wizard's default amounts) are put in a preview graph over an open
// recording, as the wizard's Play does, and the time is taken from the press
// until the playback device has played the first frames; then again for a
// change of a switch while playing (the graph rebuilt and resumed where it
// was). Each is measured five times, from the start and from the middle of
// the recording; the worst is reported. Nothing of SoX compares with it.
//
//   preview-bench [--seconds N]     (default: 600, a 10-minute recording)
//
// The target is 300 ms. Without a sound device the engine plays into its
// silent output, which keeps real time as a device would.
#include "BenchSupport.h"
#include "DocumentBenchSupport.h"

#include "DeviceSettings.h"
#include "EngineServices.h"
#include "document/AudioDoc.h"
#include "plugins/PlugInGraph.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace {

const double kTargetSeconds = 0.3;
const int kRuns = 5;
// Long enough for any start; a preview not heard by then has failed.
const double kGiveUpSeconds = 10.0;

// The wizard's defaults for a record: declicking 30 %, decrackling 20 %,
// noise reduction 30 %, declipping off.
struct Restorations
{
    CComPtr<IAudioTransform> clickFilter, noiseReduction;

    bool Create(long nRate, short nChannels)
    {
        if (FAILED(CreateEngineObject(CLSID_ClickFilterTransform, IID_IAudioTransform, &clickFilter.p)) ||
            FAILED(CreateEngineObject(CLSID_NoiseReductionTransform, IID_IAudioTransform, &noiseReduction.p)))
            return false;
        CComQIPtr<IEffectParameters> click(clickFilter), noise(noiseReduction);
        return click && noise && SUCCEEDED(clickFilter->Init(nRate, nChannels)) &&
               SUCCEEDED(noiseReduction->Init(nRate, nChannels)) && SUCCEEDED(click->SetParameter(0, 0.3f)) &&
               SUCCEEDED(click->SetParameter(1, 0.2f)) && SUCCEEDED(noise->SetParameter(0, 0.3f));
    }

    void AddTo(CPlugInGraph& graph)
    {
        graph.m_plugIns.AddTail(clickFilter);
        graph.m_plugIns.AddTail(noiseReduction);
    }
};

// Seconds until the device's position leaves where it was; nothing when it
// never does.
std::optional<double> UntilHeard(CPlugInGraph& graph, int64_t nFrom, const bench::Stopwatch& watch)
{
    while (watch.Seconds() < kGiveUpSeconds) {
        if (graph.GetPosition() > nFrom)
            return watch.Seconds();
        Sleep(1);
    }
    return std::nullopt;
}

// The press of Play: the graph built over the section and run.
std::optional<double> TimePlay(CPlugInGraph& graph, Restorations& restorations, IAudioReader* pReader,
                               IAudioDevice* pDevice, const CSection& section)
{
    bench::Stopwatch watch;
    graph.Reset();
    restorations.AddTo(graph);
    if (!graph.Build(section, pReader, -1, pDevice) || !graph.Run())
        return std::nullopt;
    return UntilHeard(graph, section.m_nStart, watch);
}

// A switch changed while playing: stopped, rebuilt and resumed.
std::optional<double> TimeChange(CPlugInGraph& graph, Restorations& restorations, IAudioReader* pReader,
                                 IAudioDevice* pDevice, const CSection& section)
{
    Sleep(500);
    const int64_t nAt = graph.GetPosition();
    bench::Stopwatch watch;
    graph.Stop();
    graph.Reset();
    restorations.AddTo(graph);
    if (!graph.Build(section, pReader, -1, pDevice))
        return std::nullopt;
    graph.Resume();
    return UntilHeard(graph, nAt, watch);
}

// The worst of the runs; nothing when any of them failed.
std::optional<double> Worst(const std::vector<std::optional<double>>& times)
{
    double worst = 0;
    for (const auto& time : times) {
        if (!time)
            return std::nullopt;
        worst = std::max(worst, *time);
    }
    return worst;
}

} // namespace

int main(int argc, char** argv)
{
    const bench::BenchInput input{"stereo 16-bit 44.1 kHz, a tone and pink noise", "sine 440 pinknoise vol 0.5", 600};
    return bench::RunDocumentBench(argc, argv, "preview-bench", input, [](const bench::ScratchFolder& folder) {
        auto doc = std::make_unique<CAudioDoc>();
        if (!doc->OnOpenDocument(folder.WindowsPath("input.wav").c_str()))
            return 1;
        long nRate = 0;
        short nChannels = 0;
        CComQIPtr<IAudioReader> reader(doc->m_pAudio);
        if (!reader || FAILED(reader->GetFormat(&nRate, &nChannels)))
            return 1;
        int nDeviceIndex = 0;
        CComPtr<IAudioDevice> device;
        if (FAILED(CreateEngineObject(ReadDeviceSettings(false, nDeviceIndex), IID_IAudioDevice, &device.p)) ||
            FAILED(device->SelectDevice(nDeviceIndex)))
            return 1;
        Restorations restorations;
        if (!restorations.Create(nRate, nChannels))
            return 1;

        const int64_t nLength = doc->GetLength();
        std::vector<bench::JobResult> results;
        for (const CSection& section : {CSection(0, nLength), CSection(nLength / 2, nLength)}) {
            std::vector<std::optional<double>> plays, changes;
            for (int run = 0; run < kRuns; ++run) {
                CPlugInGraph graph;
                plays.push_back(TimePlay(graph, restorations, reader, device, section));
                changes.push_back(TimeChange(graph, restorations, reader, device, section));
                graph.Stop();
            }
            const std::string from = section.m_nStart == 0 ? "the start" : "the middle";
            results.push_back({"Play from " + from + " until heard (worst of 5)", Worst(plays), {}, "<= 0.300 s", ""});
            results.push_back({"  a switch changed while playing", Worst(changes), {}, "<= 0.300 s", ""});
        }
        int status = 0;
        for (bench::JobResult& result : results) {
            const bool met = result.ours && *result.ours <= kTargetSeconds;
            result.note = !result.ours ? "NOT HEARD" : met ? "met" : "OVER TARGET";
            if (!result.ours)
                status = 1;
        }
        bench::PrintTable(results);
        return status;
    });
}
