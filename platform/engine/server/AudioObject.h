#pragma once
// AudioObject: the COM face of one recording (samples, labels, regions,
// loops) over the engine core. Copies and undo snapshots share sample
// blocks; any thread may call it (free-threaded marshaler), and the
// registered type library carries it to other processes.

#include <windows.h>
#include <ole2.h>
#include <ocidl.h>

#include "AudioCore.h"
#include "classlib/com/EventSource.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComObject.h"
#include "classlib/com/ComPtr.h"
#include "classlib/com/DispatchImpl.h"
#include "classlib/com/FreeThreadedMarshaler.h"
#include "core/AudioContent.h"

#include <memory>
#include <optional>
#include <shared_mutex>

class CAudioObject : public ComObjectRoot,
                     public IDispatchImpl<IAudioObject, &IID_IAudioObject, &LIBID_AudioCore>,
                     public IDispatchImpl<IAudioReader, &IID_IAudioReader, &LIBID_AudioCore>,
                     public IConnectionPointContainer
{
public:
    CAudioObject();
    ~CAudioObject() override;

    // A new object holding content, for snapshots and stored parts.
    static HRESULT Create(audiocore::AudioContent content, IUnknown** object);
    // The object behind unknown when it is one of ours in this process (the
    // reference is kept in keep), else null.
    static CAudioObject* FromUnknown(IUnknown* unknown, CComPtr<IUnknown>& keep);

    audiocore::AudioContent Snapshot() const;
    void Replace(audiocore::AudioContent content);

    HRESULT FinalConstruct();
    HRESULT FindInterface(REFIID iid, void** object);

    // IAudioObject
    STDMETHODIMP GetPeaks(LONGLONG start, LONGLONG end, SAFEARRAY** block) override;
    STDMETHODIMP SetFormat(LONG rate, SHORT channels, SHORT bits) override;
    STDMETHODIMP Reserved9() override { return E_NOTIMPL; }
    STDMETHODIMP CopyRange(IUnknown* target, LONGLONG start, LONGLONG end) override;
    STDMETHODIMP CopyTo(IUnknown* target) override;
    STDMETHODIMP ClearData() override;
    STDMETHODIMP Insert(LONGLONG pos, IUnknown* source, LONGLONG sourceStart, LONGLONG length) override;
    STDMETHODIMP ReplaceAll(IUnknown* source, LONGLONG start, LONGLONG length) override;
    STDMETHODIMP TakeData(IUnknown* data, LONGLONG start, LONGLONG length) override;
    STDMETHODIMP Reserved16() override { return E_NOTIMPL; }
    STDMETHODIMP Delete(LONGLONG start, LONGLONG end) override;
    STDMETHODIMP BeginEdit(LONG recordUndo, BSTR name) override;
    STDMETHODIMP EndEdit() override;
    STDMETHODIMP CancelEdit() override;
    STDMETHODIMP Reserved21() override { return E_NOTIMPL; }
    STDMETHODIMP Close() override;
    STDMETHODIMP GetDevice(IUnknown** device) override;
    STDMETHODIMP SetDevice(IUnknown* device) override;
    STDMETHODIMP GetBitsPerSample(SHORT* bits) override;

    // IAudioReader
    STDMETHODIMP ReadBlock(LONGLONG pos, SAFEARRAY** block) override;
    STDMETHODIMP GetFormat(LONG* rate, SHORT* channels) override;
    STDMETHODIMP GetLength(LONGLONG* frames) override;
    STDMETHODIMP BeginRead() override { return S_OK; }
    STDMETHODIMP EndRead() override { return S_OK; }

    // IConnectionPointContainer
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

private:
    template <class Interface, const IID* piid>
    class ObjectPart;
    template <class Interface, const IID* piid, class View>
    class SpanList;
    class LabelList;
    class MarkerList;
    class LoopList;

    // Runs change on the content under the write lock.
    template <class Change>
    HRESULT Modify(Change&& change);
    // Frames [start, start + length) of source (ours or any IAudioReader)
    // and its sample rate.
    HRESULT ReadSource(IUnknown* source, LONGLONG start, LONGLONG length, audiocore::SampleSequence& samples,
                       int32_t& rate);
    std::shared_ptr<audiocore::SampleStore> Store();

    mutable std::shared_mutex m_lock;
    audiocore::AudioContent m_content;
    std::shared_ptr<audiocore::SampleStore> m_store;
    CComPtr<IUnknown> m_device;

    // The open edit bracket.
    int m_editDepth = 0;
    bool m_recordUndo = false;
    CComBSTR m_stepName;
    std::optional<audiocore::AudioContent> m_before;

    CFreeThreadedMarshaler m_marshaler;
    CEventSource m_events;
    std::unique_ptr<LabelList> m_labels;
    std::unique_ptr<MarkerList> m_regions;
    std::unique_ptr<LoopList> m_loops;
};
