#pragma once
// CLameExport: the MP3 export filter object. It encodes the host's audio
// through lame_enc.dll on a worker thread of its own and ends the file with
// an ID3v1 tag. Without a usable lame_enc.dll the object still exists but is
// unavailable and refuses everything that needs the encoder.
//
// The worker thread calls the host's reader directly, so the reader must be
// callable from any thread (free-threaded, as the engine's readers are);
// Open refuses a reader that is bound to its apartment.
#include <windows.h>
#include <ocidl.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "AudioCore.h"
#include "Id3v1Tag.h"
#include "LameEncoderLibrary.h"
#include "Mp3EncodeJob.h"
#include "PendingOutputFile.h"
#include "classlib/com/ComObject.h"
#include "classlib/com/ComPtr.h"
#include "classlib/com/DispatchImpl.h"

// Made through ComObject<CLameExport>, standalone or aggregated.
class CLameExport : public ComObjectRoot,
                    public IDispatchImpl<IExportFilter, &IID_IExportFilter, &LIBID_AudioCore>,
                    public IDispatchImpl<ICoreTask, &IID_ICoreTask, &LIBID_AudioCore>,
                    public IDispatchImpl<IMetaDataWriter, &IID_IMetaDataWriter, &LIBID_AudioCore>,
                    public IProvideClassInfo
{
public:
    HRESULT FindInterface(REFIID iid, void** object);

    // IExportFilter
    STDMETHODIMP SupportsExtension(BSTR extension, VARIANT_BOOL* supported) override;
    STDMETHODIMP Open(BSTR path, IUnknown* source) override;
    STDMETHODIMP SetSampleFormat(LONG bits) override;
    STDMETHODIMP GetFilterString(BSTR* description, BSTR* pattern) override;
    STDMETHODIMP HasOptions(BSTR name, VARIANT_BOOL* hasOptions) override;
    STDMETHODIMP ShowOptions(BSTR name, HWND parent) override;
    STDMETHODIMP GetPriority(short* priority) override;
    STDMETHODIMP IsLossy(VARIANT_BOOL* lossy) override;

    // ICoreTask
    STDMETHODIMP Start() override;
    STDMETHODIMP Abort() override;
    STDMETHODIMP IsRunning(VARIANT_BOOL* running) override;
    // After a failed export this answers the failure: the encoder's, a
    // write error, or the error of replacing the target.
    STDMETHODIMP GetProgress(float* progress) override;
    STDMETHODIMP GetName(BSTR* name) override;

    // IMetaDataWriter
    STDMETHODIMP SetMetaData(BSTR title, BSTR artist, BSTR album, BSTR year, BSTR genre) override;

    // IProvideClassInfo
    STDMETHODIMP GetClassInfo(ITypeInfo** info) override;

protected:
    CLameExport() = default;
    // Stops and joins the worker before anything it uses goes away.
    ~CLameExport() override;

private:
    bool ThreadRunning() const { return m_running; }
    // Joins a worker that has ended or is about to.
    void WaitForThread();
    void EncoderThread() noexcept;

    CLameEncoderLibrary m_library;
    BE_CONFIG m_config = DefaultEncoderConfig();
    Mp3MetaData m_metaData;
    std::string m_path;
    CComPtr<IAudioReader> m_source;
    LONGLONG m_length = 0;
    CPendingOutputFile m_file;

    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::unique_ptr<Mp3EncodeJob> m_job;
    std::atomic<bool> m_abort{false};
    std::atomic<LONGLONG> m_position{0};
    std::atomic<HRESULT> m_result{S_OK};
};
