#include "plugins/PlugInProcess.h"

#include "classlib/com/GuidString.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char kHostFile[] = "PlugInHost.exe";
// A marshaled reference is a few hundred bytes.
constexpr DWORD kMaxReference = 64 * 1024;
// A failed call to a host that is going down waits this long for it to be
// gone, to tell a lost host from a refusing one.
constexpr DWORD kEndingWaitMs = 2000;
// Starting the host runs none of a plug-in's code: only a host that cannot
// start at all meets this limit.
constexpr DWORD kStartLimitMs = 30000;

DWORD LimitFromEnvironment()
{
    char text[32] = {};
    const DWORD length = GetEnvironmentVariableA("TARNWICK_PLUGIN_WATCHDOG_MS", text, sizeof text);
    if (length == 0 || length >= sizeof text)
        return CPlugInProcess::kDefaultLimitMs;
    const unsigned long value = std::strtoul(text, nullptr, 10);
    return value > 0 && value < 10ul * 60 * 1000 ? DWORD(value) : CPlugInProcess::kDefaultLimitMs;
}

// The host sits beside the module this code is built into.
std::string HostPath()
{
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            kHostFile, &module))
        return {};
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return {};
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of('\\') + 1) + kHostFile;
}

bool ReadAll(HANDLE pipe, void* data, DWORD size)
{
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        DWORD read = 0;
        if (!ReadFile(pipe, bytes, size, &read, nullptr) || read == 0)
            return false;
        bytes += read;
        size -= read;
    }
    return true;
}

bool IsCallFailure(HRESULT result)
{
    return HRESULT_FACILITY(result) == FACILITY_RPC || HRESULT_FACILITY(result) == FACILITY_WIN32 ||
           result == RPC_E_DISCONNECTED || result == CO_E_OBJNOTCONNECTED || result == RPC_E_SERVERFAULT;
}

// Handles the host inherits are made one start at a time, so that no host
// inherits the pipe of another and keeps it open.
std::mutex g_launching;

} // namespace

CPlugInProcess::CPlugInProcess(REFIID offered) : m_offered(offered), m_limitMs(LimitFromEnvironment()) {}

CPlugInProcess::~CPlugInProcess()
{
    // The plug-in's settings live in the engine's saved state: nothing in the
    // host needs an orderly end, and a plug-in that hangs while it closes
    // cannot hold the engine up. The host goes first, so that letting go of
    // its object afterwards calls nothing that could wait.
    if (m_process) {
        TerminateProcess(m_process.Get(), CWatchdog::kExitCode);
        WaitForSingleObject(m_process.Get(), m_limitMs);
    }
    if (m_table && m_cookie)
        m_table->RevokeInterfaceFromGlobal(m_cookie);
}

HRESULT CPlugInProcess::Start()
{
    if (m_process)
        return E_UNEXPECTED;
    KernelHandle reading;
    HRESULT result = Launch(reading);
    if (FAILED(result))
        return result;
    CWatchdog watchdog(m_process.Get(), kStartLimitMs);
    if (!watchdog.Armed())
        return HRESULT_FROM_WIN32(GetLastError());
    result = TakeObject(reading.Get());
    if (watchdog.Disarm() || FAILED(result)) {
        TerminateProcess(m_process.Get(), CWatchdog::kExitCode);
        m_loss = Loss::Ended;
        return FAILED(result) ? result : E_ABORT;
    }
    return S_OK;
}

HRESULT CPlugInProcess::Launch(KernelHandle& pipe)
{
    const std::string host = HostPath();
    if (host.empty())
        return HRESULT_FROM_WIN32(GetLastError());
    std::lock_guard launching(g_launching);
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE reading = nullptr, writing = nullptr;
    if (!CreatePipe(&reading, &writing, &inherited, 0))
        return HRESULT_FROM_WIN32(GetLastError());
    KernelHandle readEnd(reading), writeEnd(writing);
    HANDLE self = nullptr;
    if (!SetHandleInformation(reading, HANDLE_FLAG_INHERIT, 0) ||
        !DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self, SYNCHRONIZE, TRUE,
                         0))
        return HRESULT_FROM_WIN32(GetLastError());
    const KernelHandle engine(self);
    char arguments[96];
    std::snprintf(arguments, sizeof arguments, " %s %llu %llu", GuidToString(m_offered).c_str(),
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(writing)),
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(self)));
    std::vector<char> commandLine;
    const std::string line = "\"" + host + "\"" + arguments;
    commandLine.assign(line.begin(), line.end());
    commandLine.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(host.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &started))
        return HRESULT_FROM_WIN32(GetLastError());
    const KernelHandle thread(started.hThread);
    m_process.Reset(started.hProcess);
    pipe = std::move(readEnd);
    return S_OK;
}

HRESULT CPlugInProcess::TakeObject(HANDLE pipe)
{
    DWORD size = 0;
    if (!ReadAll(pipe, &size, sizeof size) || size == 0 || size > kMaxReference)
        return CO_E_SERVER_EXEC_FAILURE;
    std::vector<char> reference(size);
    if (!ReadAll(pipe, reference.data(), size))
        return CO_E_SERVER_EXEC_FAILURE;
    CComPtr<IStream> stream;
    HRESULT result = CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    if (FAILED(result) || FAILED(result = stream->Write(reference.data(), size, nullptr)) ||
        FAILED(result = stream->Seek({}, STREAM_SEEK_SET, nullptr)))
        return result;
    CComPtr<IUnknown> host;
    if (FAILED(result = CoUnmarshalInterface(stream, m_offered, reinterpret_cast<void**>(&host))))
        return result;
    // Kept in the global table, so that every apartment of the engine's
    // process reaches the host through a proxy of its own.
    if (FAILED(result = CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_IGlobalInterfaceTable, reinterpret_cast<void**>(&m_table))))
        return result;
    return m_table->RegisterInterfaceInGlobal(host, m_offered, &m_cookie);
}

HRESULT CPlugInProcess::Object(REFIID iid, void** object)
{
    if (!m_table || !m_cookie)
        return E_UNEXPECTED;
    if (iid != m_offered)
        return E_NOINTERFACE;
    return m_table->GetInterfaceFromGlobal(m_cookie, iid, object);
}

std::string CPlugInProcess::LossText(const std::string& plugIn) const
{
    switch (m_loss.load()) {
    case Loss::Hung: {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, m_limitMs == 1000 ? "%g second" : "%g seconds",
                      double(m_limitMs) / 1000.0);
        return "The plug-in " + plugIn + " did not respond within " + seconds + " and was stopped.";
    }
    case Loss::Ended:
        return "The plug-in " + plugIn + " crashed and was stopped.";
    case Loss::None:
        break;
    }
    return {};
}

HRESULT CPlugInProcess::Settle(HRESULT result, bool fired)
{
    if (fired) {
        m_loss = Loss::Hung;
        return E_ABORT;
    }
    if (SUCCEEDED(result))
        return result;
    // A host that is going down fails the call before its process is gone.
    const DWORD wait = IsCallFailure(result) ? kEndingWaitMs : 0;
    if (WaitForSingleObject(m_process.Get(), wait) == WAIT_OBJECT_0) {
        Loss none = Loss::None;
        m_loss.compare_exchange_strong(none, Loss::Ended);
        return E_ABORT;
    }
    return result;
}
