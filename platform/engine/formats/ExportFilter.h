#pragma once
// The export filters of the engine's own file formats (WAVE, AIFF), listed
// under "Export Filters", and the CD burner's BurnExportFilter, which writes
// a CD track image (48-byte header, then 16-bit stereo 44,100 Hz) from audio
// of any format.
//
// Open with a source (an IAudioReader, or anything answering it) prepares
// the file and the task writes it; Open without a source makes the filter an
// IAudioWriter that writes the file as blocks arrive. Either way the file
// appears under its name only once it is complete: an aborted or failed
// export leaves an existing file untouched.

#include <windows.h>
#include <ole2.h>

#include "AudioCore.h"
#include "classlib/com/ComObject.h"
#include "classlib/com/ComPtr.h"
#include "classlib/com/DispatchImpl.h"
#include "classlib/com/FreeThreadedMarshaler.h"
#include "conversion/FormatConversion.h"
#include "formats/AudioFileFormats.h"
#include "formats/CoreTask.h"
#include "formats/MetadataLists.h"

#include <memory>
#include <mutex>
#include <vector>

class CExportFilter : public ComObjectRoot,
                      public IDispatchImpl<IExportFilter, &IID_IExportFilter, &LIBID_AudioCore>,
                      public IDispatchImpl<IAudioWriter, &IID_IAudioWriter, &LIBID_AudioCore>,
                      public IDispatchImpl<IMetaDataWriter, &IID_IMetaDataWriter, &LIBID_AudioCore>,
                      public IDispatchImpl<ITempoInfoWriter, &IID_ITempoInfoWriter, &LIBID_AudioCore>,
                      public CCoreTask
{
public:
    ~CExportFilter() override;

    HRESULT FinalConstruct();
    HRESULT FindInterface(REFIID iid, void** object);

    // IExportFilter
    STDMETHODIMP SupportsExtension(BSTR ext, VARIANT_BOOL* supported) override;
    STDMETHODIMP Open(BSTR path, IUnknown* source) override;
    STDMETHODIMP SetSampleFormat(LONG bits) override;
    STDMETHODIMP GetFilterString(BSTR* description, BSTR* pattern) override;
    STDMETHODIMP HasOptions(BSTR name, VARIANT_BOOL* hasOptions) override;
    STDMETHODIMP ShowOptions(BSTR name, HWND parent) override;
    STDMETHODIMP GetPriority(SHORT* priority) override;
    STDMETHODIMP IsLossy(VARIANT_BOOL* lossy) override;
    // IAudioWriter (after Open without a source)
    STDMETHODIMP WriteBlock(SAFEARRAY* block) override;
    STDMETHODIMP BeginWrite() override;
    STDMETHODIMP EndWrite() override;
    STDMETHODIMP SetFormat(LONG rate, SHORT channels) override;
    // IMetaDataWriter
    STDMETHODIMP SetMetaData(BSTR title, BSTR artist, BSTR album, BSTR year, BSTR genre) override;
    // ITempoInfoWriter
    STDMETHODIMP SetTempoInfo(SHORT key, SHORT beatsPerBar, SHORT beatUnit, LONG beatCount, FLOAT tempo) override;

protected:
    explicit CExportFilter(audiocore::FileKind kind);

private:
    HRESULT CanStart() override;
    HRESULT RunTask() override;
    std::string TaskName() override;
    HRESULT Export();

    // Starts the file for audio of the given format; a CD image converts it.
    HRESULT CreateFile(long rate, int channels);
    void Write(audiocore::AudioFileWriter& file, const float* samples, size_t frames);
    void Finish(std::unique_ptr<audiocore::AudioFileWriter> file);

    const audiocore::FileType& m_type;
    std::mutex m_lock;
    std::string m_path;
    audiocore::SampleFormat m_sampleFormat{16, false};
    CComPtr<IAudioReader> m_source;
    long m_writerRate = 44100;
    int m_writerChannels = 2;
    std::unique_ptr<audiocore::AudioFileWriter> m_file;
    std::unique_ptr<audiocore::FormatConversion> m_conversion;
    int m_channels = 0;   // of the audio handed to Write
    std::vector<float> m_converted;
    CMetadataLists m_lists;
    CFreeThreadedMarshaler m_marshaler;
};

template <audiocore::FileKind Kind>
class CExportFilterOf : public CExportFilter
{
public:
    CExportFilterOf() : CExportFilter(Kind) {}
};

using CWavExportFilter = CExportFilterOf<audiocore::FileKind::Wave>;
using CAiffExportFilter = CExportFilterOf<audiocore::FileKind::Aiff>;
using CBurnExportFilter = CExportFilterOf<audiocore::FileKind::CdImage>;
