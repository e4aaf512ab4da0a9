#include "formats/FilterSupport.h"

#include "EngineSupport.h"
#include "classlib/com/ComBSTR.h"

#include <cstring>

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

HRESULT ReadFrames(IAudioReader* reader, LONGLONG pos, LONG frames, int channels, std::vector<float>& samples)
{
    SAFEARRAY* block = CreateFloatArray(LONG64(frames) * channels);
    if (!block)
        return E_OUTOFMEMORY;
    HRESULT result = reader->ReadBlock(pos, &block);
    if (SUCCEEDED(result)) {
        FloatArray data;
        result = data.Open(block);
        if (SUCCEEDED(result)) {
            samples.assign(data.data(), data.data() + data.size());
            samples.resize(size_t(frames) * size_t(channels), 0.0f);
        }
    }
    if (block)
        SafeArrayDestroy(block);
    return result;
}

HRESULT WriteFrames(IAudioWriter* writer, const float* samples, size_t count)
{
    SAFEARRAY* block = CreateFloatArray(LONG64(count));
    if (!block)
        return E_OUTOFMEMORY;
    HRESULT result;
    {
        FloatArray data;
        result = data.Open(block);
        if (SUCCEEDED(result))
            std::memcpy(data.data(), samples, count * sizeof(float));
    }
    if (SUCCEEDED(result))
        result = writer->WriteBlock(block);
    SafeArrayDestroy(block);
    return result;
}
