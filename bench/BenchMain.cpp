// audiocore-bench: times the engine's jobs through its COM objects and, in
// the same run and on the same input, their SoX twins.
//
//   audiocore-bench [--seconds N]     (default: 3600, a 60-minute recording)
#include "BenchSupport.h"
#include "EngineJobs.h"

#include <ole2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

// Points the engine's temporary folder at the bench's scratch folder for
// the run and puts the profile value back afterwards.
class TemporaryFolderSetting
{
public:
    explicit TemporaryFolderSetting(const std::string& folder)
    {
        if (RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr) !=
            ERROR_SUCCESS)
            return;
        DWORD size = sizeof m_saved;
        m_hadValue = RegQueryValueExA(m_key, "Temporary", nullptr, nullptr, reinterpret_cast<BYTE*>(m_saved),
                                      &size) == ERROR_SUCCESS;
        m_savedSize = size;
        RegSetValueExA(m_key, "Temporary", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                       static_cast<DWORD>(folder.size() + 1));
    }
    ~TemporaryFolderSetting()
    {
        if (!m_key)
            return;
        if (m_hadValue)
            RegSetValueExA(m_key, "Temporary", 0, REG_SZ, reinterpret_cast<const BYTE*>(m_saved), m_savedSize);
        else
            RegDeleteValueA(m_key, "Temporary");
        RegCloseKey(m_key);
    }

private:
    static constexpr const char* kKey = "Software\\V-EKO\\Tarnwick 5\\Directories";
    HKEY m_key = nullptr;
    char m_saved[MAX_PATH] = {};
    DWORD m_savedSize = 0;
    bool m_hadValue = false;
};

} // namespace

int main(int argc, char** argv)
{
    bench::BenchInput input;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            input.seconds = std::atoi(argv[++i]);
    }
    if (input.seconds < 1) {
        std::fprintf(stderr, "usage: audiocore-bench [--seconds N]\n");
        return 2;
    }

    if (FAILED(CoInitialize(nullptr))) {
        std::fprintf(stderr, "audiocore-bench: COM is not available\n");
        return 1;
    }
    int status = 0;
    {
        bench::ScratchFolder folder;
        input.folder = &folder;
        std::filesystem::create_directories(folder.WindowsPath(input.engineTemp));
        TemporaryFolderSetting temporary(folder.WindowsPath(input.engineTemp));

        std::printf("input: %d s of stereo 16-bit 44.1 kHz\n", input.seconds);
        const auto made = bench::RunTimed("sox -n -r 44100 -c 2 -b 16 " + folder.UnixPath(input.wav) + " synth " +
                                          std::to_string(input.seconds) + " sine 440 sine 660");
        if (!made) {
            std::fprintf(stderr, "audiocore-bench: SoX could not make the input\n");
            status = 1;
        } else {
            const auto results = bench::RunEngineJobs(input);
            bench::PrintTable(results);
            if (results.size() < 4)   // no audio object could be made
                status = 1;
        }
    }
    CoUninitialize();
    return status;
}
