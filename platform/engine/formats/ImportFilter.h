#pragma once
// The import filters of the engine's own file formats (WAVE, AIFF), listed
// under "Import Filters". Open reads and checks the whole file structure;
// the task then writes the samples into the writer given to Open. The file's
// labels, regions, loops, tags and tempo are answered through the list,
// metadata and tempo interfaces.

#include <windows.h>
#include <ole2.h>

#include "AudioCore.h"
#include "classlib/com/ComObject.h"
#include "classlib/com/ComPtr.h"
#include "classlib/com/DispatchImpl.h"
#include "classlib/com/FreeThreadedMarshaler.h"
#include "formats/AudioFileFormats.h"
#include "formats/CoreTask.h"
#include "formats/MetadataLists.h"

#include <memory>
#include <mutex>

class CImportFilter : public ComObjectRoot,
                      public IDispatchImpl<IImportFilter, &IID_IImportFilter, &LIBID_AudioCore>,
                      public IDispatchImpl<IImportFileInfo, &IID_IImportFileInfo, &LIBID_AudioCore>,
                      public IDispatchImpl<IMetaDataReader, &IID_IMetaDataReader, &LIBID_AudioCore>,
                      public IDispatchImpl<ITempoInfoReader, &IID_ITempoInfoReader, &LIBID_AudioCore>,
                      public CCoreTask
{
public:
    ~CImportFilter() override;

    HRESULT FinalConstruct();
    HRESULT FindInterface(REFIID iid, void** object);

    // IImportFilter
    STDMETHODIMP CanOpen(BSTR path) override;
    STDMETHODIMP Open(BSTR path, IUnknown* writer) override;
    STDMETHODIMP GetFilterString(BSTR* entry, BSTR* patterns) override;
    STDMETHODIMP GetLength(LONGLONG* frames) override;
    STDMETHODIMP GetPriority(SHORT* priority) override;
    // IImportFileInfo
    STDMETHODIMP GetFormat(LONG* rate, SHORT* channels) override;
    STDMETHODIMP GetSampleFormat(LONG* bits) override;
    // IMetaDataReader
    STDMETHODIMP GetMetaData(BSTR* title, BSTR* artist, BSTR* album, BSTR* year, BSTR* genre) override;
    // ITempoInfoReader
    STDMETHODIMP HasTempoInfo(VARIANT_BOOL* present) override;
    STDMETHODIMP GetTempoInfo(SHORT* key, SHORT* beatsPerBar, SHORT* beatUnit, LONG* beatCount, FLOAT* tempo) override;

protected:
    explicit CImportFilter(audiocore::FileKind kind);

private:
    HRESULT CanStart() override;
    HRESULT RunTask() override;
    std::string TaskName() override;
    HRESULT Import();

    const audiocore::FileType& m_type;
    std::mutex m_lock;
    std::string m_path;
    std::unique_ptr<audiocore::AudioFileReader> m_reader;
    CComPtr<IAudioWriter> m_writer;
    CMetadataLists m_lists;
    CFreeThreadedMarshaler m_marshaler;
};

template <audiocore::FileKind Kind>
class CImportFilterOf : public CImportFilter
{
public:
    CImportFilterOf() : CImportFilter(Kind) {}
};

using CWavImportFilter = CImportFilterOf<audiocore::FileKind::Wave>;
using CAiffImportFilter = CImportFilterOf<audiocore::FileKind::Aiff>;
