#include "AudioDrop.h"

#include <cstring>

#include "classlib/com/ComPtr.h"
#include "classlib/core/KernelHandle.h"
#include "classlib/core/MappedView.h"

const char kAudioDropMessageName[] = "{29B21CF1-F5A3-4bdd-88C9-423BBA7754D3}";

UINT AudioDropMessage()
{
    static const UINT nMessage = RegisterWindowMessageA(kAudioDropMessageName);
    return nMessage;
}

namespace {

const size_t kChannelMaskOffset = 24;
const size_t kLengthOffset = 28;
const size_t kInterfaceOffset = 32;

} // namespace

HRESULT ReadDroppedAudio(const void* pBlock, size_t nBlockSize, DroppedAudio& dropped)
{
    dropped = {};
    if (!pBlock || nBlockSize < kInterfaceOffset)
        return E_INVALIDARG;
    const auto* pBytes = static_cast<const BYTE*>(pBlock);
    uint32_t nLength = 0;
    std::memcpy(&nLength, pBytes + kLengthOffset, sizeof nLength);
    if (nLength == 0 || nLength > nBlockSize - kInterfaceOffset)
        return E_INVALIDARG;

    HGLOBAL hMemory = GlobalAlloc(GMEM_MOVEABLE, nLength);
    if (!hMemory)
        return E_OUTOFMEMORY;
    CComPtr<IStream> stream;
    HRESULT hr = CreateStreamOnHGlobal(hMemory, TRUE, &stream.p);
    if (FAILED(hr)) {
        GlobalFree(hMemory);
        return hr;
    }
    ULONG nWritten = 0;
    hr = stream->Write(pBytes + kInterfaceOffset, nLength, &nWritten);
    if (FAILED(hr))
        return hr;
    const LARGE_INTEGER start = {};
    if (FAILED(hr = stream->Seek(start, STREAM_SEEK_SET, nullptr)))
        return hr;
    IAudioObject* pAudio = nullptr;
    if (FAILED(hr = CoUnmarshalInterface(stream, IID_IAudioObject, reinterpret_cast<void**>(&pAudio))))
        return hr;
    if (!pAudio)
        return E_NOINTERFACE;
    dropped.pAudio = pAudio;
    std::memcpy(&dropped.nChannelMask, pBytes + kChannelMaskOffset, sizeof dropped.nChannelMask);
    return S_OK;
}

HRESULT ReadSharedDropBlock(size_t nBlockSize, DroppedAudio& dropped)
{
    dropped = {};
    if (nBlockSize < kInterfaceOffset)
        return E_INVALIDARG;
    // The sender made the block; one that is gone holds nothing to read.
    KernelHandle mapping(OpenFileMappingA(FILE_MAP_READ, FALSE, kAudioDropMessageName));
    if (!mapping)
        return HRESULT_FROM_WIN32(GetLastError());
    // A size beyond the block's own fails here rather than reading past it.
    MappedView view(MapViewOfFile(mapping.Get(), FILE_MAP_READ, 0, 0, nBlockSize));
    if (!view)
        return HRESULT_FROM_WIN32(GetLastError());
    return ReadDroppedAudio(view.Get(), nBlockSize, dropped);
}
