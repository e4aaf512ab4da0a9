#pragma once
// CLameExport: the MP3 export filter object. It encodes the host's audio
// through lame_enc.dll on a worker thread of its own and ends the file with
// an ID3v1 tag. Without a usable lame_enc.dll the object still exists but is
// unavailable and refuses everything that needs the encoder.
#include <windows.h>
#include <ocidl.h>

#include <atomic>
#include <memory>
#include <string>

#include "AudioCore.h"
#include "DualInterface.h"
#include "Id3v1Tag.h"
#include "LameEncoderLibrary.h"
#include "Mp3EncodeJob.h"
#include "PendingOutputFile.h"

class CLameExport final : public CDualInterface<IExportFilter>,
                    public CDualInterface<ICoreTask>,
                    public CDualInterface<IMetaDataWriter>,
                    public IProvideClassInfo
{
public:
    // Creates a filter, standalone or aggregated under outer, and answers
    // the requested interface of it (of its inner unknown when aggregated).
    static HRESULT Create(IUnknown* outer, REFIID iid, void** object);

    // IUnknown, delegating to the controlling unknown.
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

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

private:
    // The object's own identity; the controlling unknown when standalone.
    class CInnerUnknown : public IUnknown
    {
    public:
        explicit CInnerUnknown(CLameExport& owner) : m_owner(owner) {}
        STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;

    private:
        CLameExport& m_owner;
        std::atomic<LONG> m_refCount{1};
    };

    explicit CLameExport(IUnknown* outer);
    ~CLameExport();
    CLameExport(const CLameExport&) = delete;
    CLameExport& operator=(const CLameExport&) = delete;

    bool ThreadRunning() const;
    void WaitForThread();
    static DWORD WINAPI EncoderThread(void* parameter);

    CInnerUnknown m_inner{*this};
    IUnknown* m_controllingUnknown;

    CLameEncoderLibrary m_library;
    BE_CONFIG m_config = DefaultEncoderConfig();
    Mp3MetaData m_metaData;
    std::string m_path;
    IAudioReader* m_source = nullptr;
    LONGLONG m_length = 0;
    CPendingOutputFile m_file;

    HANDLE m_thread = nullptr;
    std::unique_ptr<Mp3EncodeJob> m_job;
    std::atomic<LONG> m_abort{0};
    std::atomic<LONGLONG> m_position{0};
    std::atomic<HRESULT> m_result{S_OK};
};
