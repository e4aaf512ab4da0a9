#pragma once
// The media type our filters speak: interleaved 32-bit float PCM described by
// a WAVEFORMATEXTENSIBLE (KSDATAFORMAT_SUBTYPE_IEEE_FLOAT), and an owner of an
// AM_MEDIA_TYPE that frees its format block.
#include <windows.h>
#include <strmif.h>
#include <vfwmsgs.h>

class CMediaType
{
public:
    CMediaType() = default;
    ~CMediaType() { Clear(); }
    CMediaType(const CMediaType&) = delete;
    CMediaType& operator=(const CMediaType&) = delete;

    // Float audio of this format.
    static bool MakeFloatAudio(CMediaType& type, long rate, int channels);

    // A deep copy of other; false when memory runs out (this is then empty).
    bool CopyFrom(const AM_MEDIA_TYPE& other);
    void Clear();
    bool IsEmpty() const { return m_type.majortype == GUID_NULL; }

    const AM_MEDIA_TYPE& Get() const { return m_type; }
    // A copy allocated with CoTaskMemAlloc, for IEnumMediaTypes; null when out
    // of memory.
    AM_MEDIA_TYPE* NewCopy() const;

private:
    AM_MEDIA_TYPE m_type{};
};

// Rate and channel count of a float audio type (plain WAVE_FORMAT_IEEE_FLOAT
// or extensible with the float sub-format, 32 bits); false for any other type.
bool ReadFloatAudio(const AM_MEDIA_TYPE& type, long* rate, int* channels);

// Frees what an AM_MEDIA_TYPE points to, and the type itself when it came
// from CoTaskMemAlloc (DeleteMediaType).
void FreeMediaTypeContents(AM_MEDIA_TYPE& type);
void DeleteMediaType(AM_MEDIA_TYPE* type);
