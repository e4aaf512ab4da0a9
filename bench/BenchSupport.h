#pragma once
// The bench's tools: a stopwatch, a scratch folder both Wine and Linux
// programs reach, running SoX (a Linux program) from under Wine, and the
// table the run prints.

#include <windows.h>

#include "classlib/core/RegistryKey.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bench {

class Stopwatch
{
public:
    Stopwatch();
    double Seconds() const;

private:
    LARGE_INTEGER m_start;
};

// A folder under /tmp, named for Wine with its Z: drive.
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string WindowsPath(const std::string& name) const;
    std::string UnixPath(const std::string& name) const;
    // Bytes of all files in the folder.
    unsigned long long DiskUsage() const;

private:
    std::string m_unix;
};

// Points the program's profile value "Directories"/"Temporary" (shared by
// every program in the Wine prefix) at a folder for as long as the object
// lives, and puts the earlier value back, or removes it, when it ends. Its
// lifetime must end inside main: nothing may restore it after main returns.
class TemporaryFolderSetting
{
public:
    explicit TemporaryFolderSetting(const std::string& folder);
    ~TemporaryFolderSetting();
    TemporaryFolderSetting(const TemporaryFolderSetting&) = delete;
    TemporaryFolderSetting& operator=(const TemporaryFolderSetting&) = delete;

    // False when the value could not be read or set; nothing was changed.
    bool IsSet() const { return m_set; }

private:
    RegistryKey m_key;
    std::vector<BYTE> m_saved;
    DWORD m_savedType = REG_SZ;
    bool m_hadValue = false;
    bool m_set = false;
};

// Runs a shell command line as a Linux process and answers its wall time
// in seconds, or nothing when it failed.
std::optional<double> RunTimed(const std::string& command);

// What SoX reads in files of the folder, NaN when it could not: the
// largest absolute sample, and the RMS of the difference of two files.
double SoxPeak(const ScratchFolder& folder, const std::string& file);
double SoxDifferenceRms(const ScratchFolder& folder, const std::string& a, const std::string& b);

struct JobResult
{
    std::string job;
    std::optional<double> ours;      // seconds; nothing = could not run
    std::optional<double> sox;       // the SoX twin, when the job has one
    std::string target;
    std::string note;
};

// The length of the bench's recording from "--seconds N" (the default when
// not given); nothing, after a usage line on stderr naming the program, when
// it is less than one second.
std::optional<int> SecondsArgument(int argc, char** argv, const char* program, int defaultSeconds = 3600);

void PrintTable(const std::vector<JobResult>& results);

} // namespace bench
