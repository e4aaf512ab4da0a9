#pragma once
// The binary interface between a VST 2 plug-in library and its host, as far
// as this host uses it: the effect record the library's entry point returns,
// and the numbers of the requests that go either way. Written from the
// format's published behaviour; all integers are 32-bit, pointer-sized
// values are intptr_t, and calls use the platform's C calling convention.
#include <cstdint>

namespace vst {

struct Effect;

// The host's answer to the plug-in's requests.
using HostCallback = intptr_t (*)(Effect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

using DispatcherProc = intptr_t (*)(
    Effect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
using ProcessProc = void (*)(Effect* effect, float** inputs, float** outputs, int32_t frames);
using ProcessDoubleProc = void (*)(Effect* effect, double** inputs, double** outputs, int32_t frames);
using SetParameterProc = void (*)(Effect* effect, int32_t index, float value);
using GetParameterProc = float (*)(Effect* effect, int32_t index);

// The entry point, exported as "VSTPluginMain" or (older libraries) "main".
using EntryProc = Effect* (*)(HostCallback host);

constexpr int32_t FourCC(char a, char b, char c, char d)
{
    return int32_t((uint32_t(uint8_t(a)) << 24) | (uint32_t(uint8_t(b)) << 16) | (uint32_t(uint8_t(c)) << 8) |
                   uint32_t(uint8_t(d)));
}

constexpr int32_t kEffectMagic = FourCC('V', 's', 't', 'P');

struct Effect
{
    int32_t magic;                     // kEffectMagic
    DispatcherProc dispatcher;
    ProcessProc process;               // accumulating; unused by this host
    SetParameterProc setParameter;
    GetParameterProc getParameter;
    int32_t numPrograms;
    int32_t numParams;
    int32_t numInputs;
    int32_t numOutputs;
    int32_t flags;
    intptr_t reserved1;
    intptr_t reserved2;
    int32_t initialDelay;              // latency in frames
    int32_t realQualities;
    int32_t offQualities;
    float ioRatio;
    void* object;                      // the plug-in's own
    void* user;                        // the host's own
    int32_t uniqueId;
    int32_t version;
    ProcessProc processReplacing;
    ProcessDoubleProc processDoubleReplacing;
    char future[56];
};

// Effect::flags
enum : int32_t
{
    kFlagHasEditor = 1 << 0,
    kFlagCanReplacing = 1 << 4,
    kFlagProgramChunks = 1 << 5,
    kFlagIsSynth = 1 << 8,
};

// Requests to the plug-in (Effect::dispatcher).
enum EffectOpcode : int32_t
{
    effOpen = 0,
    effClose = 1,
    effSetProgram = 2,
    effGetProgram = 3,
    effSetProgramName = 4,
    effGetProgramName = 5,
    effGetParamLabel = 6,
    effGetParamDisplay = 7,
    effGetParamName = 8,
    effSetSampleRate = 10,
    effSetBlockSize = 11,
    effMainsChanged = 12,
    effEditGetRect = 13,
    effEditOpen = 14,
    effEditClose = 15,
    effEditIdle = 19,
    effGetChunk = 23,
    effSetChunk = 24,
    effGetProgramNameIndexed = 29,
    effGetEffectName = 45,
    effGetVendorString = 47,
    effGetProductString = 48,
    effCanDo = 51,
    effGetVstVersion = 58,
    effBeginSetProgram = 67,
    effEndSetProgram = 68,
    effStartProcess = 71,
    effStopProcess = 72,
    effBeginLoadBank = 75,
    effBeginLoadProgram = 76,
};

// Requests to the host (HostCallback).
enum HostOpcode : int32_t
{
    hostAutomate = 0,
    hostVersion = 1,
    hostCurrentId = 2,
    hostIdle = 3,
    hostGetTime = 7,
    hostProcessEvents = 8,
    hostIOChanged = 13,
    hostSizeWindow = 15,
    hostGetSampleRate = 16,
    hostGetBlockSize = 17,
    hostGetInputLatency = 18,
    hostGetOutputLatency = 19,
    hostGetCurrentProcessLevel = 23,
    hostGetAutomationState = 24,
    hostGetVendorString = 32,
    hostGetProductString = 33,
    hostGetVendorVersion = 34,
    hostCanDo = 37,
    hostGetLanguage = 38,
    hostUpdateDisplay = 42,
    hostBeginEdit = 43,
    hostEndEdit = 44,
};

// The rectangle effEditGetRect hands out (16-bit fields, top first).
struct EditorRect
{
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

// The transport as hostGetTime hands it out (the host keeps it; the plug-in
// reads it until its next request). Fields the flags do not mark valid are
// unused.
struct TimeInfo
{
    double samplePos;                  // frames from the recording's start
    double sampleRate;
    double nanoSeconds;                // system time
    double ppqPos;
    double tempo;
    double barStartPos;
    double cycleStartPos;
    double cycleEndPos;
    int32_t timeSigNumerator;
    int32_t timeSigDenominator;
    int32_t smpteOffset;
    int32_t smpteFrameRate;
    int32_t samplesToNextClock;
    int32_t flags;
};

// TimeInfo::flags
enum : int32_t
{
    kTransportChanged = 1 << 0,
    kTransportPlaying = 1 << 1,
    kNanosValid = 1 << 8,
};

// Lengths of the text buffers of the requests.
constexpr int kProgramNameLength = 24;     // effGetProgramName and friends, with the NUL
constexpr int kNameBufferLength = 64;      // effect, vendor and product names
constexpr int32_t kHostVersion = 2400;     // the interface version this host speaks

} // namespace vst
