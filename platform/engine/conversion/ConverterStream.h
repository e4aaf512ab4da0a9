#pragma once
// ConverterStream: converts audio on its way to an export filter, to the
// sample rate and channel count given at set-up and, when asked, to a
// resolution with dithering.
//
// From a file (IConverterStream::Init, IConverterSetup::InitFromFilter):
// the import filter has been opened into this stream's IAudioWriter; the
// stream's task runs the import task and the export task together, the
// export filter reading the converted audio from the stream's IAudioReader
// through a bounded pipe.
//
// From an audio object (IConverterSetup::InitFromObject): the stream's
// IAudioReader reads the object and converts on the fly; the task is the
// export filter's.

#include <windows.h>
#include <ole2.h>

#include "AudioCore.h"
#include "classlib/com/ComObject.h"
#include "classlib/com/ComPtr.h"
#include "classlib/com/DispatchImpl.h"
#include "classlib/com/FreeThreadedMarshaler.h"
#include "conversion/FormatConversion.h"
#include "conversion/SamplePipe.h"
#include "formats/CoreTask.h"
#include "formats/FilterSupport.h"

#include <memory>
#include <mutex>
#include <vector>

class CConverterStream : public ComObjectRoot,
                         public IDispatchImpl<IConverterStream, &IID_IConverterStream, &LIBID_AudioCore>,
                         public IDispatchImpl<IConverterSetup, &IID_IConverterSetup, &LIBID_AudioCore>,
                         public IDispatchImpl<IAudioReader, &IID_IAudioReader, &LIBID_AudioCore>,
                         public IDispatchImpl<IAudioWriter, &IID_IAudioWriter, &LIBID_AudioCore>,
                         public CCoreTask
{
public:
    ~CConverterStream() override;

    HRESULT FinalConstruct();
    HRESULT FindInterface(REFIID iid, void** object);

    // IConverterStream
    STDMETHODIMP Init(IUnknown* importFilter, IUnknown* exportFilter, LONG rate, SHORT channels) override;
    STDMETHODIMP SetSampleFormat(SHORT dither, SHORT bits) override;
    // IConverterSetup
    STDMETHODIMP InitFromFilter(IUnknown* importFilter, IUnknown* exportFilter, LONG rate, SHORT channels) override;
    STDMETHODIMP InitFromObject(IUnknown* audioObject, IUnknown* exportFilter, LONG rate, SHORT channels) override;
    // IAudioReader: the converted audio
    STDMETHODIMP ReadBlock(LONGLONG pos, SAFEARRAY** block) override;
    STDMETHODIMP GetFormat(LONG* rate, SHORT* channels) override;
    STDMETHODIMP GetLength(LONGLONG* frames) override;
    STDMETHODIMP BeginRead() override { return S_OK; }
    STDMETHODIMP EndRead() override { return S_OK; }
    // IAudioWriter: the import filter's audio
    STDMETHODIMP WriteBlock(SAFEARRAY* block) override;
    STDMETHODIMP BeginWrite() override;
    STDMETHODIMP EndWrite() override;
    STDMETHODIMP SetFormat(LONG rate, SHORT channels) override;

private:
    HRESULT CanStart() override;
    HRESULT RunTask() override;
    std::string TaskName() override;
    // Runs the import and export tasks together.
    HRESULT RunTasks();

    HRESULT SetTarget(IUnknown* exportFilter, LONG rate, SHORT channels);
    void StartConversion(long sourceRate, int sourceChannels);
    HRESULT ReadFromObject(LONGLONG pos, float* out, size_t frames);
    // The pipe the import task writes to, none before the set-up.
    audiocore::SamplePipe* WritingPipe();
    // Converts the gathered audio into m_converted.
    void ConvertGathered();

    std::mutex m_lock;
    long m_rate = 44100;
    int m_channels = 2;
    int m_bits = 32;
    int m_dither = 0;
    CComPtr<ICoreTask> m_exportTask;
    CComPtr<ICoreTask> m_importTask;
    std::string m_name = "Converting";

    // Source format and length.
    long m_sourceRate = 0;
    int m_sourceChannels = 0;
    LONGLONG m_sourceLength = 0;
    // From the source format; for an object also to the resolution.
    std::unique_ptr<audiocore::FormatConversion> m_conversion;

    // From a file: the pipe between the import and the export task, the
    // import's audio not yet converted, what the last conversion gave.
    std::unique_ptr<audiocore::SamplePipe> m_pipe;
    std::vector<float> m_gathered;
    std::vector<float> m_converted;
    // From a file: the resolution, reduced by the export task as it reads
    // the pipe, made for each run before its tasks start.
    std::unique_ptr<audiocore::FormatConversion> m_reduction;
    std::vector<float> m_reduced;

    // From an object: its reader, read on demand.
    CComPtr<IAudioReader> m_object;
    SampleBlock m_sourceBlock;
    LONGLONG m_objectPos = 0;      // source frames converted so far
    LONGLONG m_outputPos = 0;      // converted frames handed out so far
    std::vector<float> m_pending;  // converted, not yet handed out

    CFreeThreadedMarshaler m_marshaler;
};
