#pragma once
// CRemoteVstHost: the engine's side of a VST 2 plug-in that runs in a host
// process of its own (CPlugInProcess, PlugInHost.exe, where a CVstHost loads
// it). It offers what VstTransform and VstEffect need of the plug-in; each
// request is one call into the host under the watchdog. A plug-in that
// crashes, hangs or faults is reported through Error() and is not called
// again: every later request fails with E_ABORT (the host answers E_ABORT
// once it has given up a plug-in that faulted).
#include <windows.h>

#include "plugins/PlugInProcess.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CRemoteVstHost
{
public:
    // Starts a host process and loads the library at path in it.
    HRESULT Load(const std::string& path);
    bool IsLoaded() const { return m_loaded && m_process && m_process->Lost() == CPlugInProcess::Loss::None; }
    const std::string& Path() const { return m_path; }
    std::string Error() const;
    std::size_t Latency() const { return m_latency; }
    std::string EffectName();

    // Streaming, as CVstHost: position is the block's first frame in the
    // recording.
    HRESULT Prepare(long rate, int channels, int maxFrames);
    HRESULT Process(float* samples, std::size_t frames, std::int64_t position);

    int ProgramCount() const { return m_programs; }
    HRESULT SetProgram(int index);
    std::string ProgramName(int index);
    HRESULT SetProgramName(const std::string& name);

    HRESULT SaveBank(std::vector<std::uint8_t>& bytes) { return SaveSettings(true, bytes); }
    HRESULT LoadBank(const std::vector<std::uint8_t>& bytes) { return LoadSettings(true, bytes); }
    HRESULT SaveProgramFile(const std::string& path) { return SaveFile(false, path); }
    HRESULT LoadProgramFile(const std::string& path) { return LoadFile(false, path); }
    HRESULT SaveBankFile(const std::string& path) { return SaveFile(true, path); }
    HRESULT LoadBankFile(const std::string& path) { return LoadFile(true, path); }

    bool HasEditor() const { return m_hasEditor; }
    HRESULT EditorSize(SIZE* size);
    HRESULT OpenEditor(HWND parent);
    void IdleEditor();
    void CloseEditor();

private:
    // A call into the host; a failure's reason becomes Error().
    template <class Body>
    HRESULT Call(Body&& body);
    void NoteFailure() noexcept;
    void DescribeFailure();
    void SetError(const std::string& text) noexcept;
    HRESULT SaveSettings(bool bank, std::vector<std::uint8_t>& bytes);
    HRESULT LoadSettings(bool bank, const std::vector<std::uint8_t>& bytes);
    HRESULT SaveFile(bool bank, const std::string& path);
    HRESULT LoadFile(bool bank, const std::string& path);

    std::unique_ptr<CPlugInProcess> m_process;
    std::string m_path;
    std::atomic<bool> m_loaded{false};   // false again once the host gives the plug-in up
    int m_programs = 0;
    bool m_hasEditor = false;
    int m_channels = 0;
    std::size_t m_latency = 0;
    mutable std::mutex m_errorLock;   // the editor calls from another thread
    std::string m_error;
};
