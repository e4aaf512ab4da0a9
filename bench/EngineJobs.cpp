#include "EngineJobs.h"

#include "ConversionJobs.h"

#include "AudioCore.h"
#include "EngineCalls.h"
#include "StackDispatch.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComPtr.h"
#include "classlib/com/SafeArray.h"

#include <ocidl.h>

#include <cmath>
#include <numbers>

namespace bench {

namespace {

using engine_calls::Create;
using engine_calls::RunToEnd;

// Opens the WAV file through the engine's import filter into storage and
// takes the result as an audio object, as the program opens a file.
CComPtr<IAudioObject> OpenWithFilter(const std::string& path)
{
    auto filter = Create<IImportFilter>(CLSID_WavImportFilter);
    auto storage = Create<IAudioStorage>(CLSID_AudioStorage);
    CComQIPtr<IAudioWriter> writer(storage.p);
    if (!filter || !writer || FAILED(filter->Open(CComBSTR(path.c_str()), writer)))
        return {};
    // The storage keeps the file's resolution while it imports.
    CComQIPtr<IImportFileInfo> info(filter.p);
    LONG bits = 32;
    if (info && SUCCEEDED(info->GetSampleFormat(&bits)))
        storage->SetResolution(static_cast<SHORT>(bits), 0);
    if (!RunToEnd(filter, INFINITE))
        return {};
    CComPtr<IUnknown> data;
    if (storage->GetData(&data) != S_OK)
        return {};
    return CComQIPtr<IAudioObject>(data.p);
}

// The same audio synthesised and written into storage, for a build
// without the WAV import filter.
CComPtr<IAudioObject> Synthesise(int seconds)
{
    auto storage = Create<IAudioStorage>(CLSID_AudioStorage);
    CComQIPtr<IAudioWriter> writer(storage.p);
    if (!writer || FAILED(writer->SetFormat(44100, 2)) || FAILED(writer->BeginWrite()))
        return {};
    CComSafeArray block(VT_R4, 44100 * 2);
    for (int second = 0; second < seconds; ++second) {
        {
            SafeArrayData<float> data(block);
            for (int f = 0; f < 44100; ++f) {
                const double t = second + f / 44100.0;
                data[2 * f] = static_cast<float>(std::sin(2 * std::numbers::pi * 440 * t));
                data[2 * f + 1] = static_cast<float>(std::sin(2 * std::numbers::pi * 660 * t));
            }
        }
        writer->WriteBlock(block.Get());
    }
    writer->EndWrite();
    CComPtr<IUnknown> data;
    storage->GetData(&data);
    return CComQIPtr<IAudioObject>(data.p);
}

// Takes each undo state over into a fresh object, as the document does.
class CopyingSink : public StackDispatch<IDispatch, &DIID_IAudioEvents>
{
public:
    bool copied = false;
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*, UINT*) override
    {
        if (id != 1 || parameters->cArgs != 2 || parameters->rgvarg[0].vt != VT_UNKNOWN)
            return DISP_E_BADPARAMCOUNT;
        CComQIPtr<IAudioObject> state(parameters->rgvarg[0].punkVal);
        auto copy = Create<IAudioObject>(CLSID_AudioObject);
        copied = state && copy && SUCCEEDED(state->CopyTo(copy));
        m_kept = copy;
        return S_OK;
    }

private:
    CComPtr<IAudioObject> m_kept;
};

JobResult Peaks(IAudioObject* object)
{
    JobResult result{"peaks, 2000 steps", {}, {}, "<= 0.050 s", ""};
    CComSafeArray block(VT_R4, 2000 * 2 * 2);
    CComQIPtr<IAudioReader> reader(object);
    LONGLONG length = 0;
    reader->GetLength(&length);
    Stopwatch watch;
    if (SUCCEEDED(object->GetPeaks(0, length, block.GetAddress())))
        result.ours = watch.Seconds();
    return result;
}

JobResult UndoSnapshot(IAudioObject* object, const ScratchFolder& folder)
{
    JobResult result{"undo snapshot", {}, {}, "<= 0.010 s, <= 1 MB new disk", ""};
    CopyingSink sink;
    CComQIPtr<IConnectionPointContainer> container(object);
    CComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    if (!container || FAILED(container->FindConnectionPoint(DIID_IAudioEvents, &point)) ||
        FAILED(point->Advise(&sink, &cookie)))
        return result;
    const unsigned long long before = folder.DiskUsage();
    Stopwatch watch;
    if (SUCCEEDED(object->BeginEdit(1, CComBSTR(L"Step"))) && SUCCEEDED(object->EndEdit()) && sink.copied)
        result.ours = watch.Seconds();
    const unsigned long long after = folder.DiskUsage();
    result.note = std::to_string((after > before ? after - before : 0) / 1024) + " KB new disk";
    point->Unadvise(cookie);
    return result;
}

JobResult Save(IAudioObject* object, const BenchInput& input)
{
    JobResult result{"save as 16-bit WAV", {}, {}, "<= 1.0x sox", ""};
    result.sox = RunTimed("sox " + input.folder->UnixPath(input.wav) + " " + input.folder->UnixPath("sox-out.wav"));
    auto filter = Create<IExportFilter>(CLSID_WavExportFilter);
    if (!filter) {
        result.note = "no WAV export filter";
        return result;
    }
    Stopwatch watch;
    const std::string target = input.folder->WindowsPath("ours-out.wav");
    filter->SetSampleFormat(16);
    if (filter->Open(CComBSTR(target.c_str()), object) == S_OK && RunToEnd(filter, INFINITE))
        result.ours = watch.Seconds();
    return result;
}

} // namespace

std::vector<JobResult> RunEngineJobs(const BenchInput& input)
{
    std::vector<JobResult> results;
    JobResult open{"open WAV into an object", {}, {}, "<= 1.0x sox stats", ""};
    open.sox = RunTimed("sox " + input.folder->UnixPath(input.wav) + " -n stats");
    Stopwatch watch;
    CComPtr<IAudioObject> object = OpenWithFilter(input.folder->WindowsPath(input.wav));
    if (object) {
        open.ours = watch.Seconds();
    } else {
        open.note = "no WAV import filter: the other jobs use synthesised audio";
        object = Synthesise(input.seconds);
    }
    results.push_back(open);
    if (!object)
        return results;
    results.push_back(Peaks(object));
    results.push_back(UndoSnapshot(object, *input.folder));
    results.push_back(Save(object, input));
    for (auto& job : RunConversionJobs(object, input))
        results.push_back(job);
    return results;
}

} // namespace bench
