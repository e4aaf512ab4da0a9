#include "LameEncoderLibrary.h"

namespace {

template <typename Function>
bool Bind(HMODULE module, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return function != nullptr;
}

} // namespace

BE_CONFIG DefaultEncoderConfig()
{
    BE_CONFIG config = {};
    config.dwConfig = 256;
    config.dwStructVersion = 1;
    config.dwStructSize = sizeof(BE_CONFIG);
    config.dwBitrate = 128;
    config.nPreset = -1;
    config.dwMpegVersion = 1;
    config.bOriginal = TRUE;
    config.bWriteVBRHeader = TRUE;
    config.nMode = kModeStereo;
    return config;
}

CLameEncoderLibrary::CLameEncoderLibrary()
{
    HMODULE module = LoadLibraryA("lame_enc.dll");
    if (!module)
        return;
    LameFunctions functions;
    const bool complete = Bind(module, "beInitStream", functions.initStream) &&
                          Bind(module, "beEncodeChunk", functions.encodeChunk) &&
                          Bind(module, "beDeinitStream", functions.deinitStream) &&
                          Bind(module, "beCloseStream", functions.closeStream) &&
                          Bind(module, "beVersion", functions.version) &&
                          Bind(module, "beWriteVBRHeader", functions.writeVBRHeader);
    if (!complete) {
        FreeLibrary(module);
        return;
    }
    Bind(module, "beWriteInfoTag", functions.writeInfoTag);
    m_module = module;
    m_functions = functions;
}

CLameEncoderLibrary::~CLameEncoderLibrary()
{
    if (m_module)
        FreeLibrary(m_module);
}
