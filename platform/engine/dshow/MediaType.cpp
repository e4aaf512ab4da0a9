#include "dshow/MediaType.h"

#include <mmreg.h>
#include <uuids.h>

#include <cstring>

namespace {

// KSDATAFORMAT_SUBTYPE_IEEE_FLOAT, which no import library defines.
constexpr GUID kFloatSubFormat = {0x00000003, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

} // namespace

bool CMediaType::MakeFloatAudio(CMediaType& type, long rate, int channels)
{
    type.Clear();
    if (rate <= 0 || channels <= 0 || channels > 32)
        return false;
    auto* format = static_cast<WAVEFORMATEXTENSIBLE*>(CoTaskMemAlloc(sizeof(WAVEFORMATEXTENSIBLE)));
    if (!format)
        return false;
    *format = {};
    format->Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
    format->Format.nChannels = WORD(channels);
    format->Format.nSamplesPerSec = DWORD(rate);
    format->Format.wBitsPerSample = 32;
    format->Format.nBlockAlign = WORD(channels * 4);
    format->Format.nAvgBytesPerSec = DWORD(rate) * format->Format.nBlockAlign;
    format->Format.cbSize = sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX);
    format->Samples.wValidBitsPerSample = 32;
    format->dwChannelMask = 0;
    format->SubFormat = kFloatSubFormat;

    AM_MEDIA_TYPE& mt = type.m_type;
    mt.majortype = MEDIATYPE_Audio;
    mt.subtype = MEDIASUBTYPE_IEEE_FLOAT;
    mt.bFixedSizeSamples = TRUE;
    mt.bTemporalCompression = FALSE;
    mt.lSampleSize = format->Format.nBlockAlign;
    mt.formattype = FORMAT_WaveFormatEx;
    mt.cbFormat = sizeof(WAVEFORMATEXTENSIBLE);
    mt.pbFormat = reinterpret_cast<BYTE*>(format);
    return true;
}

bool CMediaType::CopyFrom(const AM_MEDIA_TYPE& other)
{
    Clear();
    BYTE* format = nullptr;
    if (other.cbFormat && other.pbFormat) {
        format = static_cast<BYTE*>(CoTaskMemAlloc(other.cbFormat));
        if (!format)
            return false;
        std::memcpy(format, other.pbFormat, other.cbFormat);
    }
    m_type = other;
    m_type.pbFormat = format;
    m_type.cbFormat = format ? other.cbFormat : 0;
    if (m_type.pUnk)
        m_type.pUnk->AddRef();
    return true;
}

void CMediaType::Clear()
{
    FreeMediaTypeContents(m_type);
    m_type = {};
}

AM_MEDIA_TYPE* CMediaType::NewCopy() const
{
    auto* copy = static_cast<AM_MEDIA_TYPE*>(CoTaskMemAlloc(sizeof(AM_MEDIA_TYPE)));
    if (!copy)
        return nullptr;
    *copy = m_type;
    copy->pbFormat = nullptr;
    copy->cbFormat = 0;
    if (m_type.cbFormat) {
        copy->pbFormat = static_cast<BYTE*>(CoTaskMemAlloc(m_type.cbFormat));
        if (!copy->pbFormat) {
            CoTaskMemFree(copy);
            return nullptr;
        }
        std::memcpy(copy->pbFormat, m_type.pbFormat, m_type.cbFormat);
        copy->cbFormat = m_type.cbFormat;
    }
    if (copy->pUnk)
        copy->pUnk->AddRef();
    return copy;
}

bool ReadFloatAudio(const AM_MEDIA_TYPE& type, long* rate, int* channels)
{
    if (type.majortype != MEDIATYPE_Audio || type.formattype != FORMAT_WaveFormatEx || !type.pbFormat ||
        type.cbFormat < sizeof(WAVEFORMATEX))
        return false;
    const auto* format = reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat);
    bool isFloat = format->wFormatTag == WAVE_FORMAT_IEEE_FLOAT;
    if (format->wFormatTag == WAVE_FORMAT_EXTENSIBLE && type.cbFormat >= sizeof(WAVEFORMATEXTENSIBLE))
        isFloat = reinterpret_cast<const WAVEFORMATEXTENSIBLE*>(format)->SubFormat == kFloatSubFormat;
    if (!isFloat || format->wBitsPerSample != 32 || format->nChannels == 0 || format->nSamplesPerSec == 0 ||
        format->nBlockAlign != format->nChannels * 4)
        return false;
    *rate = long(format->nSamplesPerSec);
    *channels = format->nChannels;
    return true;
}

void FreeMediaTypeContents(AM_MEDIA_TYPE& type)
{
    if (type.pbFormat)
        CoTaskMemFree(type.pbFormat);
    type.pbFormat = nullptr;
    type.cbFormat = 0;
    if (type.pUnk)
        type.pUnk->Release();
    type.pUnk = nullptr;
}

void DeleteMediaType(AM_MEDIA_TYPE* type)
{
    if (!type)
        return;
    FreeMediaTypeContents(*type);
    CoTaskMemFree(type);
}
