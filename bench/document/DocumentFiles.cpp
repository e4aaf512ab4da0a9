#include "DocumentFiles.h"

#include "document/AudioDoc.h"
#include "tasks/CoreTaskWrapper.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComPtr.h"

namespace bench {

namespace {

// Runs the engine task to its end; false when it did not start.
bool RunEngineTask(IUnknown* filter)
{
    CComQIPtr<ICoreTask> engineTask(filter);
    CCoreTaskWrapper task(engineTask);
    if (!task.Start())
        return false;
    while (task.IsRunning())
        Sleep(5);
    return true;
}

} // namespace

bool OpenInto(CAudioDoc& doc, const std::string& path)
{
    CComPtr<IImportFilter> filter;
    CComQIPtr<IAudioWriter> writer(doc.m_pStorage);
    if (FAILED(CreateEngineObject(CLSID_WavImportFilter, IID_IImportFilter, &filter.p)) || !writer ||
        FAILED(filter->Open(CComBSTR(path.c_str()), writer)))
        return false;
    CComQIPtr<IImportFileInfo> info(filter.p);
    LONG rate = 0, bits = 0;
    SHORT channels = 0;
    if (!info || FAILED(info->GetFormat(&rate, &channels)) || FAILED(info->GetSampleFormat(&bits)))
        return false;
    doc.m_pStorage->SetResolution(static_cast<SHORT>(bits), 0);
    const bool imported = RunEngineTask(filter);
    CComPtr<IUnknown> data;
    if (imported) {
        doc.m_pAudio->SetFormat(rate, channels, static_cast<SHORT>(bits));
        doc.m_pStorage->GetData(&data);
    }
    doc.m_pStorage->SetResolution(32, 0);
    CComQIPtr<IAudioReader> reader(data.p);
    LONGLONG length = 0;
    return reader && SUCCEEDED(reader->GetLength(&length)) && SUCCEEDED(doc.m_pAudio->ReplaceAll(data, 0, length));
}

bool SaveAs(CAudioDoc& doc, const std::string& path, long bitsPerSample)
{
    CComPtr<IExportFilter> filter;
    CComQIPtr<IAudioReader> source(doc.m_pAudio);
    return SUCCEEDED(CreateEngineObject(CLSID_WavExportFilter, IID_IExportFilter, &filter.p)) && source &&
           SUCCEEDED(filter->SetSampleFormat(bitsPerSample)) &&
           filter->Open(CComBSTR(path.c_str()), source) == S_OK && RunEngineTask(filter);
}

} // namespace bench
