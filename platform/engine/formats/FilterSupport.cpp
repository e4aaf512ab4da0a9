#include "formats/FilterSupport.h"

#include "classlib/com/ComBSTR.h"

#include <algorithm>

std::string AnsiFromBstr(BSTR text)
{
    return CComBSTR(text).ToAnsi();
}

HRESULT AnsiToBstr(const std::string& text, BSTR* out)
{
    if (!out)
        return E_POINTER;
    *out = CComBSTR(text.c_str()).Detach();
    return *out ? S_OK : E_OUTOFMEMORY;
}

std::string TaskNameFor(const char* pattern, const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string text = pattern;
    const size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}

HRESULT SampleBlock::Read(IAudioReader* reader, LONGLONG pos, LONG frames, int channels, const float** samples)
{
    const size_t count = size_t(frames) * size_t(channels);
    // Silence, in the array the last block left when it fits.
    HRESULT result = m_array.AssignFloats(nullptr, count);
    if (FAILED(result))
        return result;
    // Through a proxy the reader may hand back another array.
    result = reader->ReadBlock(pos, m_array.GetAddress());
    if (FAILED(result))
        return result;
    SafeArrayData<float> data;
    result = data.Open(m_array.Get(), VT_R4);
    if (FAILED(result))
        return result;
    m_samples.assign(data.Data(), data.Data() + std::min(data.Size(), count));
    m_samples.resize(count, 0.0f);
    *samples = m_samples.data();
    return S_OK;
}

HRESULT SampleBlock::Write(IAudioWriter* writer, const float* samples, size_t count)
{
    const HRESULT result = m_array.AssignFloats(samples, count);
    return FAILED(result) ? result : writer->WriteBlock(m_array.Get());
}
