#include "UnixTools.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

namespace unix_tools {

namespace {

std::string hostPath(const std::string& unixPath)
{
#ifdef _WIN32
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
#else
    return unixPath;
#endif
}

} // namespace

ScratchFolder::ScratchFolder()
{
    static int counter = 0;
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    unix_ = "/tmp/tarnwick-test-" + std::to_string(stamp) + "-" + std::to_string(counter++);
    std::filesystem::create_directories(hostPath(unix_));
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(hostPath(unix_), ignored);
}

std::string ScratchFolder::path(const std::string& name) const
{
    return hostPath(unix_ + "/" + name);
}

std::string ScratchFolder::unixPath(const std::string& name) const
{
    return unix_ + "/" + name;
}

int run(const std::string& command)
{
#ifdef _WIN32
    // Wine starts Linux programs but gives no handle to wait on, so the
    // shell leaves its exit code in a file that we wait for.
    ScratchFolder folder;
    std::string done = folder.unixPath("exit-code");
    std::string line = "/bin/sh -c \"(" + command + ") >/dev/null 2>&1; echo $? > " + done + ".tmp; mv " + done +
                       ".tmp " + done + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process))
        return -1;
    if (process.hProcess)
        CloseHandle(process.hProcess);
    if (process.hThread)
        CloseHandle(process.hThread);
    for (int waited = 0; waited < 60000; waited += 20) {
        std::ifstream result(folder.path("exit-code"));
        int code = 0;
        if (result >> code)
            return code;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
#else
    int status = std::system((command + " >/dev/null 2>&1").c_str());
    return status == -1 ? -1 : WEXITSTATUS(status);
#endif
}

} // namespace unix_tools
