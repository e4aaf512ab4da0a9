// controls-bench: times the waveform display drawing a visible window of a
// recording made in the engine into a 32-bit DIB, at zooms from the whole
// recording down to single samples. Each must take well under 100 ms.
//
//   controls-bench [--seconds N]     (default: 3600, a one-hour stereo recording)
#include "BenchSupport.h"

#include "AudioCore.h"
#include "classlib/com/ComPtr.h"
#include "classlib/com/SafeArray.h"

#include <ole2.h>
#include <ocidl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <vector>

namespace {

constexpr LONG kRate = 44100;
constexpr int kWidth = 1600;   // a recording window on a large screen
constexpr int kHeight = 400;
constexpr int kDraws = 5;
constexpr double kTarget = 0.100;

// A stereo recording written through the engine's storage, as a recording
// or an import makes one: a 440 Hz tone whose loudness changes every second,
// so the peaks differ from column to column.
CComPtr<IAudioObject> MakeRecording(int seconds)
{
    CComPtr<IAudioStorage> storage;
    if (FAILED(storage.CoCreateInstance(CLSID_AudioStorage, nullptr, CLSCTX_INPROC_SERVER)))
        return {};
    CComQIPtr<IAudioWriter> writer(storage.p);
    if (!writer || FAILED(writer->SetFormat(kRate, 2)) || FAILED(storage->SetResolution(16, 0)) ||
        FAILED(writer->BeginWrite()))
        return {};
    std::vector<float> tone(kRate);
    for (LONG f = 0; f < kRate; ++f)
        tone[f] = static_cast<float>(std::sin(2 * std::numbers::pi * 440 * f / kRate));
    CComSafeArray block;
    if (FAILED(block.Create(VT_R4, kRate * 2)))
        return {};
    bool written = true;
    for (int second = 0; second < seconds && written; ++second) {
        const float left = 0.2f + 0.7f * static_cast<float>((second * 37) % 100) / 100.0f;
        const float right = 0.9f - left / 2;
        {
            SafeArrayData<float> data(block);
            for (LONG f = 0; f < kRate; ++f) {
                data[2 * f] = tone[f] * left;
                data[2 * f + 1] = tone[f] * right;
            }
        }
        written = SUCCEEDED(writer->WriteBlock(block.Get()));
    }
    if (!written || FAILED(writer->EndWrite()))
        return {};
    CComPtr<IUnknown> data;
    if (storage->GetData(&data) != S_OK)
        return {};
    return CComQIPtr<IAudioObject>(data.p);
}

// A 32-bit DIB section selected into a memory DC.
class DibSurface
{
public:
    DibSurface(int width, int height)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (m_dc && m_bitmap)
            m_previous = SelectObject(m_dc, m_bitmap);
    }
    ~DibSurface()
    {
        if (m_previous)
            SelectObject(m_dc, m_previous);
        if (m_bitmap)
            DeleteObject(m_bitmap);
        if (m_dc)
            DeleteDC(m_dc);
    }
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;
    HDC Dc() const { return m_previous ? m_dc : nullptr; }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
};

// Draws the display's view into the surface; answers the seconds taken.
std::optional<double> TimeDraw(IViewObject2* view, HDC dc)
{
    const RECTL bounds = {0, 0, kWidth, kHeight};
    bench::Stopwatch watch;
    if (FAILED(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0)))
        return {};
    GdiFlush();
    return watch.Seconds();
}

bench::JobResult Judged(std::string job, std::optional<double> seconds)
{
    bench::JobResult result{std::move(job), seconds, {}, "< 0.100 s", ""};
    if (seconds && *seconds >= kTarget)
        result.note = "MISSED";
    return result;
}

// The median of several draws of one view, after a first draw that is not counted.
std::optional<double> MedianDraw(IViewObject2* view, HDC dc)
{
    if (!TimeDraw(view, dc))
        return {};
    std::vector<double> times;
    for (int i = 0; i < kDraws; ++i) {
        const auto seconds = TimeDraw(view, dc);
        if (!seconds)
            return {};
        times.push_back(*seconds);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct Zoom
{
    const char* job;
    LONGLONG frames;   // the view's width; 0 = the whole recording
};

std::vector<bench::JobResult> RunDisplayJobs(IAudioObject* recording)
{
    std::vector<bench::JobResult> results;
    CComPtr<IWaveDisplay> display;
    if (FAILED(display.CoCreateInstance(CLSID_WaveDisplay, nullptr, CLSCTX_INPROC_SERVER)))
        return results;
    CComQIPtr<IOleObject> object(display.p);
    CComQIPtr<IViewObject2> view(display.p);
    SIZEL extent = {MulDiv(kWidth, 2540, 96), MulDiv(kHeight, 2540, 96)};
    DibSurface surface(kWidth, kHeight);
    if (!object || !view || !surface.Dc() || FAILED(object->SetExtent(DVASPECT_CONTENT, &extent)))
        return results;
    bench::Stopwatch shown;
    // The display owns the reference it is handed.
    recording->AddRef();
    if (FAILED(display->put_AudioObject(recording)))
        return results;
    // What opening a recording costs before it first appears.
    const auto first = TimeDraw(view, surface.Dc());
    results.push_back(Judged("first draw, whole recording", first ? std::optional(shown.Seconds()) : std::nullopt));

    LONGLONG length = 0;
    display->get_Length(&length);
    const Zoom zooms[] = {
        {"draw, whole recording", 0},
        {"draw, one minute", 60LL * kRate},
        {"draw, one second", kRate},
        {"draw, 2000 frames", 2000},
        {"draw, 400 frames", 400},
    };
    for (const auto& zoom : zooms) {
        const LONGLONG span = zoom.frames == 0 ? length : std::min(zoom.frames, length);
        const LONGLONG start = (length - span) / 2;
        display->put_ViewEnd(length);
        display->put_ViewStart(start);
        display->put_ViewEnd(start + span);
        results.push_back(Judged(zoom.job, MedianDraw(view, surface.Dc())));
    }
    // With a selection and markers over the view as well.
    display->put_ViewStart(0);
    display->put_ViewEnd(length);
    display->put_SelectionStart(length / 4);
    display->put_SelectionEnd(length / 2);
    display->put_GridLines(3);
    if (CComQIPtr<IMarkerList> regions{recording}) {
        BSTR name = SysAllocString(L"Track");
        for (int i = 0; i < 50; ++i)
            regions->Add(length * i / 50, length * i / 50 + kRate, name);
        SysFreeString(name);
        display->RefreshMarkers();
    }
    results.push_back(Judged("draw, whole, selection+regions", MedianDraw(view, surface.Dc())));
    return results;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<int> argument = bench::SecondsArgument(argc, argv, "controls-bench");
    if (!argument)
        return 2;
    const int seconds = *argument;
    if (FAILED(OleInitialize(nullptr))) {
        std::fprintf(stderr, "controls-bench: OLE is not available\n");
        return 1;
    }
    int status = 0;
    {
        std::printf("recording: %d s of stereo 44.1 kHz, drawn %d x %d\n", seconds, kWidth, kHeight);
        bench::Stopwatch making;
        CComPtr<IAudioObject> recording = MakeRecording(seconds);
        if (!recording) {
            std::fprintf(stderr, "controls-bench: the engine could not make the recording\n");
            status = 1;
        } else {
            std::printf("made in %.1f s\n", making.Seconds());
            const auto results = RunDisplayJobs(recording);
            bench::PrintTable(results);
            const bool allRan = results.size() == 7 &&
                                std::all_of(results.begin(), results.end(), [](const auto& r) { return r.ours; });
            if (!allRan) {
                std::fprintf(stderr, "controls-bench: the display could not draw\n");
                status = 1;
            }
        }
    }
    OleUninitialize();
    return status;
}
