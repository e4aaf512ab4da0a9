#pragma once
// The LAME encoder DLL (lame_enc.dll), loaded at run time and bound by name.
#include <windows.h>

#include <cstddef>

// The configuration record of the LAME DLL interface, in its "LHV1" layout:
// 331 bytes, packed without padding.
#pragma pack(push, 1)
struct BE_CONFIG
{
    DWORD dwConfig;
    DWORD dwStructVersion;
    DWORD dwStructSize;
    DWORD dwSampleRate;
    DWORD dwReSampleRate;
    LONG nMode;
    DWORD dwBitrate;
    DWORD dwMaxBitrate;
    LONG nPreset;
    DWORD dwMpegVersion;
    DWORD dwPsyModel;
    DWORD dwEmphasis;
    BOOL bPrivate;
    BOOL bCRC;
    BOOL bCopyright;
    BOOL bOriginal;
    BOOL bWriteVBRHeader;
    BOOL bEnableVBR;
    INT nVBRQuality;
    DWORD dwVbrAbr_bps;
    INT nVbrMethod;
    BOOL bNoRes;
    BOOL bStrictIso;
    WORD nQuality;
    BYTE btReserved[237];
};
#pragma pack(pop)
static_assert(sizeof(BE_CONFIG) == 331, "BE_CONFIG is the DLL's 331-byte record");
static_assert(offsetof(BE_CONFIG, nMode) == 20 && offsetof(BE_CONFIG, bEnableVBR) == 68 &&
                  offsetof(BE_CONFIG, nQuality) == 92,
              "BE_CONFIG fields sit where the DLL reads them");

enum : LONG {
    kModeStereo = 0,
    kModeJointStereo = 1,
    kModeDualChannel = 2,
    kModeMono = 3,
};

// The record a new filter starts from: 128 kbit/s constant bit rate, stereo.
BE_CONFIG DefaultEncoderConfig();

using HBE_STREAM = void*;
using BE_ERR = unsigned long;

struct LameFunctions
{
    BE_ERR (*initStream)(BE_CONFIG* config, DWORD* samplesPerChunk, DWORD* outputBytes, HBE_STREAM* stream) = nullptr;
    BE_ERR (*encodeChunk)(HBE_STREAM stream, DWORD samples, SHORT* pcm, BYTE* output, DWORD* outputBytes) = nullptr;
    BE_ERR (*deinitStream)(HBE_STREAM stream, BYTE* output, DWORD* outputBytes) = nullptr;
    BE_ERR (*closeStream)(HBE_STREAM stream) = nullptr;
    void (*version)(void* version) = nullptr;
    BE_ERR (*writeVBRHeader)(LPCSTR path) = nullptr;
    BE_ERR (*writeInfoTag)(HBE_STREAM stream, LPCSTR path) = nullptr;
};

// Owns the loaded DLL. Unavailable when the DLL or one of its required
// functions is missing; the functions are then all null.
class CLameEncoderLibrary
{
public:
    CLameEncoderLibrary();
    ~CLameEncoderLibrary();
    CLameEncoderLibrary(const CLameEncoderLibrary&) = delete;
    CLameEncoderLibrary& operator=(const CLameEncoderLibrary&) = delete;

    bool IsAvailable() const { return m_module != nullptr; }
    const LameFunctions& Functions() const { return m_functions; }

private:
    HMODULE m_module = nullptr;
    LameFunctions m_functions;
};
