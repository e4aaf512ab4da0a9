// New file names for working files: in the folder asked for (else the
// temporary folder setting), with the extension asked for, never one that
// another call has just handed out.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "TempFileName.h"
#include "TestApp.h"
#include "UnixTools.h"

namespace temp_file_name_test {

// "folder\<number>.<extension>"
std::regex NamePattern(const std::string& folder, const std::string& extension)
{
    return std::regex(std::regex_replace(folder, std::regex(R"([\\.])"), R"(\$&)") + R"(\\[0-9]+\.)" + extension);
}

TEST(TempFileNameTest, CallsInQuickSuccessionGiveDifferentNamesInTheFolder)
{
    const unix_tools::ScratchFolder scratch;
    std::string folder = scratch.path("");
    folder.pop_back();
    const std::regex pattern = NamePattern(folder, "wav");
    std::set<std::string> names;
    // Far more calls than fit in one tick of the system clock.
    for (int i = 0; i < 50; ++i) {
        const std::string name = LPCSTR(MakeUniqueTempFileName(folder.c_str(), "wav"));
        EXPECT_TRUE(std::regex_match(name, pattern)) << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 50u);
}

TEST(TempFileNameTest, WithoutFolderOrExtensionTheTemporaryFolderSettingAndTmpServe)
{
    const unix_tools::ScratchFolder scratch;
    std::string folder = scratch.path("");
    folder.pop_back();
    TheTestApp().WriteProfileString("Directories", "Temporary", folder.c_str());
    const std::string name = LPCSTR(MakeUniqueTempFileName());
    RegDeleteTreeA(HKEY_CURRENT_USER, kTestProfileKey);
    EXPECT_TRUE(std::regex_match(name, NamePattern(folder, "tmp"))) << name;
}

} // namespace temp_file_name_test
