#pragma once
// CVstHost: one VST 2 plug-in library loaded into the program, and the
// host's side of the conversation with its effect. Every call into the
// library is guarded (GuardedCall.h); loading, which runs the library's own
// start-up code and its open request, also has a time limit. A plug-in that
// faulted or hung is abandoned: it is never called again and its library
// stays loaded, and every later request fails with E_ABORT.
#include <windows.h>

#include "plugins/VstAbi.h"
#include "plugins/VstPresetFile.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class CVstHost
{
public:
    static constexpr DWORD kLoadTimeoutMs = 10000;

    CVstHost() = default;
    ~CVstHost();
    CVstHost(const CVstHost&) = delete;
    CVstHost& operator=(const CVstHost&) = delete;

    // Loads the library at path, finds its entry point ("VSTPluginMain" or
    // "main") and opens its effect. On failure Error() says why.
    HRESULT Load(const std::string& path, DWORD timeoutMs = kLoadTimeoutMs);
    bool IsLoaded() const { return m_effect != nullptr && !m_abandoned; }
    const std::string& Path() const { return m_path; }
    const std::string& Error() const { return m_error; }
    std::int32_t UniqueId() const { return m_effect ? m_effect->uniqueId : 0; }
    // Frames the plug-in's output lags its input.
    std::size_t Latency() const { return m_effect ? std::size_t(std::max(0, m_effect->initialDelay)) : 0; }
    std::string EffectName();

    // Streaming: the format and largest block, then blocks of interleaved
    // frames processed in place. position is the block's first frame in the
    // recording, which the plug-in's time-info requests are answered with.
    HRESULT Prepare(long rate, int channels, int maxFrames);
    HRESULT Process(float* samples, std::size_t frames, std::int64_t position = 0);
    HRESULT Suspend();
    int Channels() const { return m_channels; }

    int ProgramCount() const { return m_effect ? m_effect->numPrograms : 0; }
    int CurrentProgram();
    HRESULT SetProgram(int index);
    std::string ProgramName(int index);
    HRESULT SetProgramName(const std::string& name);
    int ParameterCount() const { return m_effect ? m_effect->numParams : 0; }
    float Parameter(int index);
    HRESULT SetParameter(int index, float value);

    // Programs and banks as .fxp / .fxb bytes (chunks when the plug-in keeps
    // its state in chunks, parameter lists otherwise) and as files.
    HRESULT SaveProgram(std::vector<std::uint8_t>& bytes);
    HRESULT LoadProgram(const std::vector<std::uint8_t>& bytes);
    HRESULT SaveBank(std::vector<std::uint8_t>& bytes);
    HRESULT LoadBank(const std::vector<std::uint8_t>& bytes);
    HRESULT SaveProgramFile(const std::string& path);
    HRESULT LoadProgramFile(const std::string& path);
    HRESULT SaveBankFile(const std::string& path);
    HRESULT LoadBankFile(const std::string& path);

    // The plug-in's editor in a window of ours.
    bool HasEditor() const { return m_effect && (m_effect->flags & vst::kFlagHasEditor); }
    // The size the editor asks for (known to some plug-ins only once open).
    HRESULT EditorSize(SIZE* size);
    HRESULT OpenEditor(HWND parent, SIZE* size);
    void IdleEditor();
    void CloseEditor();

private:
    static intptr_t HostCallback(vst::Effect* effect, std::int32_t opcode, std::int32_t index, intptr_t value,
                                 void* ptr, float opt);

    // A guarded dispatcher request; false (and the plug-in abandoned) when
    // it faulted.
    bool Dispatch(std::int32_t opcode, std::int32_t index, intptr_t value, void* ptr, float opt,
                  intptr_t* result = nullptr);
    bool Call(void (*body)(void*), void* context);
    void Abandon(const std::string& why);
    void UpdateTime(std::int64_t position);
    // One block of count frames through the plug-in: the used channels from
    // first on feed its inputs and take its outputs.
    bool RunBlock(float* samples, std::size_t count, std::size_t first, std::size_t used);
    bool UsesChunks() const { return m_effect && (m_effect->flags & vst::kFlagProgramChunks); }
    HRESULT ApplyProgram(const audiocore::VstProgram& program);
    HRESULT GetChunk(bool program, std::vector<std::uint8_t>& chunk);
    HRESULT ReadProgram(audiocore::VstProgram& program);

    std::string m_path;
    std::string m_error;
    HMODULE m_module = nullptr;
    vst::Effect* m_effect = nullptr;
    std::atomic<bool> m_abandoned{false};
    bool m_editorOpen = false;
    bool m_running = false;
    static constexpr long kDefaultRate = 44100;
    static constexpr int kDefaultBlock = 4096;
    long m_rate = kDefaultRate;
    int m_channels = 2;
    int m_maxFrames = kDefaultBlock;
    std::vector<float> m_planes;           // one plane per plug-in input, then per output
    std::vector<float*> m_inputs, m_outputs;
    vst::TimeInfo m_time{};
    bool m_timeChanged = true;
};

// Whole preset files: read up to a size no preset reaches; written beside
// the target first, so that a failed save leaves the old file.
bool ReadPresetBytes(const std::string& path, std::vector<std::uint8_t>& bytes);
bool WritePresetBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
