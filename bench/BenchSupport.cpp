#include "BenchSupport.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

namespace bench {

Stopwatch::Stopwatch()
{
    QueryPerformanceCounter(&m_start);
}

double Stopwatch::Seconds() const
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - m_start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

namespace {

std::string ZDrive(const std::string& unixPath)
{
    std::string path = "Z:" + unixPath;
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

} // namespace

ScratchFolder::ScratchFolder()
{
    // Folders made within one tick (the input's and a timed command's) must
    // differ, or the first one removed takes the other's files with it.
    static std::atomic<unsigned> counter{0};
    m_unix = "/tmp/audiocore-bench-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount()) +
             "-" + std::to_string(counter++);
    std::filesystem::create_directories(ZDrive(m_unix));
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(ZDrive(m_unix), ignored);
}

std::string ScratchFolder::WindowsPath(const std::string& name) const
{
    return ZDrive(m_unix + "/" + name);
}

std::string ScratchFolder::UnixPath(const std::string& name) const
{
    return m_unix + "/" + name;
}

unsigned long long ScratchFolder::DiskUsage() const
{
    unsigned long long total = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ZDrive(m_unix), error)) {
        if (entry.is_regular_file(error))
            total += entry.file_size(error);
    }
    return total;
}

namespace {

const char kProfileKey[] = "Software\\V-EKO\\Tarnwick 5\\Directories";
const char kTemporary[] = "Temporary";

} // namespace

TemporaryFolderSetting::TemporaryFolderSetting(const std::string& folder)
{
    LONG error = m_key.Create(HKEY_CURRENT_USER, kProfileKey, KEY_QUERY_VALUE | KEY_SET_VALUE);
    if (error != ERROR_SUCCESS) {
        std::fprintf(stderr, "bench: cannot open the profile key (error %ld)\n", error);
        return;
    }
    const HKEY key = m_key.Get();
    DWORD size = 0;
    error = RegQueryValueExA(key, kTemporary, nullptr, &m_savedType, nullptr, &size);
    if (error == ERROR_SUCCESS) {
        m_saved.resize(size);
        error = RegQueryValueExA(key, kTemporary, nullptr, &m_savedType, m_saved.data(), &size);
        m_saved.resize(size);
        m_hadValue = error == ERROR_SUCCESS;
    } else if (error == ERROR_FILE_NOT_FOUND) {
        error = ERROR_SUCCESS;
    }
    if (error != ERROR_SUCCESS) {
        // Without the old value it could not be put back: leave it alone.
        std::fprintf(stderr, "bench: cannot read the profile's temporary folder (error %ld)\n", error);
        return;
    }
    error = RegSetValueExA(key, kTemporary, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                           static_cast<DWORD>(folder.size() + 1));
    if (error != ERROR_SUCCESS) {
        std::fprintf(stderr, "bench: cannot set the profile's temporary folder (error %ld)\n", error);
        return;
    }
    m_set = true;
}

TemporaryFolderSetting::~TemporaryFolderSetting()
{
    if (!m_set)
        return;
    const LONG error = m_hadValue ? RegSetValueExA(m_key.Get(), kTemporary, 0, m_savedType, m_saved.data(),
                                                   static_cast<DWORD>(m_saved.size()))
                                  : RegDeleteValueA(m_key.Get(), kTemporary);
    if (error != ERROR_SUCCESS)
        std::fprintf(stderr, "bench: cannot restore the profile's temporary folder (error %ld)\n", error);
}

std::optional<double> RunTimed(const std::string& command)
{
    // Wine gives no handle to wait on for a Linux process, so the shell
    // writes the command's status and nanoseconds to a file we wait for.
    ScratchFolder folder;
    const std::string result = folder.UnixPath("result");
    std::string line = "/bin/sh -c \"s=$(date +%s%N); (" + command + ") >/dev/null 2>&1; c=$?; e=$(date +%s%N); "
                       "echo $c $((e - s)) > " + result + ".tmp; mv " + result + ".tmp " + result + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &process))
        return std::nullopt;
    if (process.hProcess)
        CloseHandle(process.hProcess);
    if (process.hThread)
        CloseHandle(process.hThread);
    for (int waited = 0; waited < 30 * 60 * 1000; waited += 20) {
        std::ifstream file(folder.WindowsPath("result"));
        int status = -1;
        long long nanoseconds = 0;
        if (file >> status >> nanoseconds) {
            if (status != 0)
                return std::nullopt;
            return static_cast<double>(nanoseconds) / 1e9;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

namespace {

// One number that a sox command line prints.
double AskSox(const ScratchFolder& folder, const std::string& command)
{
    const std::string answer = folder.UnixPath("answer.txt");
    if (!RunTimed(command + " > " + answer))
        return NAN;
    std::ifstream file(folder.WindowsPath("answer.txt"));
    double value = NAN;
    if (!(file >> value))
        value = NAN;
    return value;
}

} // namespace

double SoxPeak(const ScratchFolder& folder, const std::string& file)
{
    return AskSox(folder, "sox " + folder.UnixPath(file) + " -n stat 2>&1 | sed -n 's/^Maximum amplitude: *//p'");
}

double SoxDifferenceRms(const ScratchFolder& folder, const std::string& a, const std::string& b)
{
    return AskSox(folder, "sox -m -v 1 " + folder.UnixPath(a) + " -v -1 " + folder.UnixPath(b) +
                              " -n stat 2>&1 | sed -n 's/^RMS *amplitude: *//p'");
}

void PrintTable(const std::vector<JobResult>& results)
{
    std::printf("%-28s %12s %12s %10s  %-34s %s\n", "job", "ours (s)", "sox (s)", "ours/sox", "target", "");
    for (const auto& result : results) {
        char ours[32] = "failed", sox[32] = "-", ratio[32] = "-";
        if (result.ours)
            std::snprintf(ours, sizeof ours, "%.4f", *result.ours);
        if (result.sox)
            std::snprintf(sox, sizeof sox, "%.4f", *result.sox);
        if (result.ours && result.sox && *result.sox > 0)
            std::snprintf(ratio, sizeof ratio, "%.2f", *result.ours / *result.sox);
        std::printf("%-28s %12s %12s %10s  %-34s %s\n", result.job.c_str(), ours, sox, ratio, result.target.c_str(),
                    result.note.c_str());
    }
    std::fflush(stdout);
}

std::optional<int> SecondsArgument(int argc, char** argv, const char* program, int defaultSeconds)
{
    int seconds = defaultSeconds;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::atoi(argv[++i]);
    }
    if (seconds < 1) {
        std::fprintf(stderr, "usage: %s [--seconds N]\n", program);
        return std::nullopt;
    }
    return seconds;
}

} // namespace bench
