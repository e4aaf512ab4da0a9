// Dragging audio out of a waveform display and dropping it on one.
#include "WaveDisplay.h"

#include <shlobj.h>

#include <algorithm>

namespace {

// What a dragged block of audio carries; valid only inside the process that
// made it, so it names that process.
struct DraggedAudio
{
    DWORD processId;
    IUnknown* audio;
    LONG channelMask;
};

CLIPFORMAT DraggedAudioFormat()
{
    static const CLIPFORMAT format = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("AudioCore Wave Display Audio"));
    return format;
}

FORMATETC DraggedAudioFormatEtc()
{
    return {DraggedAudioFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

class CDraggedAudioData : public ComObjectRoot, public IDataObject
{
public:
    void Init(IUnknown* audio, LONG channelMask)
    {
        m_audio = audio;
        m_channelMask = channelMask;
    }
    HRESULT FindInterface(REFIID iid, void** object)
    {
        if (iid == IID_IDataObject)
            return Answer(static_cast<IDataObject*>(this), object);
        return E_NOINTERFACE;
    }
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        if (!format || !medium)
            return E_POINTER;
        const HRESULT accepted = QueryGetData(format);
        if (accepted != S_OK)
            return accepted;
        HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, sizeof(DraggedAudio));
        if (!global)
            return E_OUTOFMEMORY;
        auto* block = static_cast<DraggedAudio*>(GlobalLock(global));
        *block = {GetCurrentProcessId(), m_audio, m_channelMask};
        GlobalUnlock(global);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = global;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* format) override
    {
        if (!format)
            return E_POINTER;
        if (format->cfFormat != DraggedAudioFormat())
            return DV_E_FORMATETC;
        return (format->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_TYMED;
    }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override
    {
        if (out)
            out->ptd = nullptr;
        return DATA_S_SAMEFORMATETC;
    }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override
    {
        if (direction != DATADIR_GET)
            return E_NOTIMPL;
        FORMATETC format = DraggedAudioFormatEtc();
        return SHCreateStdEnumFmtEtc(1, &format, formats);
    }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    CComPtr<IUnknown> m_audio;
    LONG m_channelMask = 0;
};

// Reads the dragged audio from a data object: refused unless it was made in
// this process and names an audio object.
bool ReadDraggedAudio(IDataObject* data, DraggedAudio& out)
{
    if (!data)
        return false;
    FORMATETC format = DraggedAudioFormatEtc();
    STGMEDIUM medium = {};
    if (FAILED(data->GetData(&format, &medium)))
        return false;
    bool ok = false;
    if (medium.tymed == TYMED_HGLOBAL && GlobalSize(medium.hGlobal) >= sizeof(DraggedAudio)) {
        if (const auto* block = static_cast<const DraggedAudio*>(GlobalLock(medium.hGlobal))) {
            out = *block;
            GlobalUnlock(medium.hGlobal);
            ok = out.processId == GetCurrentProcessId() && out.audio != nullptr;
        }
    }
    ReleaseStgMedium(&medium);
    return ok;
}

// Ctrl mixes the audio in (mode 3); a plain drop pastes it (mode 1).
SHORT DropMode(DWORD keys) { return (keys & MK_CONTROL) ? 3 : 1; }

} // namespace

HRESULT CWaveDisplay::CreateDragData(IDataObject** data)
{
    if (!data)
        return E_POINTER;
    *data = nullptr;
    if (!m_audio || m_selectionEnd <= m_selectionStart)
        return E_UNEXPECTED;
    CComPtr<IAudioObject> copy;
    HRESULT result = copy.CoCreateInstance(CLSID_AudioObject, nullptr, CLSCTX_INPROC_SERVER);
    if (SUCCEEDED(result))
        result = m_audio->CopyRange(copy, m_selectionStart, m_selectionEnd);
    if (FAILED(result))
        return result;
    CComPtr<IDataObject> created;
    result = ComObject<CDraggedAudioData>::CreateStandalone(nullptr, IID_IDataObject, reinterpret_cast<void**>(&created));
    if (FAILED(result))
        return result;
    static_cast<CDraggedAudioData*>(created.p)->Init(copy, m_channelMask);
    *data = created.Detach();
    return S_OK;
}

STDMETHODIMP CWaveDisplay::DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect)
{
    DraggedAudio audio = {};
    if (!effect)
        return E_POINTER;
    if (!m_dragAndDrop || !ReadDraggedAudio(data, audio)) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    return DragOver(keys, point, effect);
}

STDMETHODIMP CWaveDisplay::DragOver(DWORD, POINTL, DWORD* effect)
{
    if (!effect)
        return E_POINTER;
    *effect = m_dragAndDrop ? (*effect & DROPEFFECT_COPY) : DROPEFFECT_NONE;
    return S_OK;
}

STDMETHODIMP CWaveDisplay::DragLeave()
{
    return S_OK;
}

STDMETHODIMP CWaveDisplay::Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect)
{
    if (!effect)
        return E_POINTER;
    DraggedAudio audio = {};
    if (!m_dragAndDrop || !ReadDraggedAudio(data, audio)) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    POINT client = {point.x, point.y};
    if (Window())
        ScreenToClient(Window(), &client);
    const LONGLONG pos = FrameAt(client.x);
    // The data object keeps the audio alive while the container handles the event.
    const auto pointer = static_cast<LONGLONG>(reinterpret_cast<ULONG_PTR>(audio.audio));
    Fire(6, {VariantULong(HighHalf(pointer)), VariantULong(LowHalf(pointer)), VariantULong(HighHalf(pos)), VariantULong(LowHalf(pos)),
             VariantLong(audio.channelMask), VariantShort(DropMode(keys))});
    *effect = DROPEFFECT_COPY;
    return S_OK;
}
