#pragma once
#include <string>

// Runs Linux tools (sox) from tests that may run under Wine, in a scratch
// folder both sides can see (/tmp, which Wine shows as Z:\tmp).
namespace unix_tools {

// A fresh scratch folder; path() is as this program opens files, unixPath()
// as a Linux tool does.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    std::string path(const std::string& name) const;
    std::string unixPath(const std::string& name) const;

private:
    std::string unix_;
};

// Runs a shell command line on the Linux side and returns its exit code.
int run(const std::string& command);

} // namespace unix_tools
