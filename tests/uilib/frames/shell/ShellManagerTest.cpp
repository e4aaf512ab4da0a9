#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "WindowInput.h"
#include "classlib/core/String.h"
#include "frames/ShellManager.h"

namespace {

// A list of synthetic items, one per payload, each its size and its bytes.
std::vector<BYTE> ListOf(const std::vector<std::string>& payloads)
{
    std::vector<BYTE> bytes;
    for (const std::string& payload : payloads) {
        const USHORT size = static_cast<USHORT>(payload.size() + sizeof(USHORT));
        bytes.push_back(LOBYTE(size));
        bytes.push_back(HIBYTE(size));
        bytes.insert(bytes.end(), payload.begin(), payload.end());
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

LPCITEMIDLIST AsList(const std::vector<BYTE>& bytes)
{
    return reinterpret_cast<LPCITEMIDLIST>(bytes.data());
}

std::vector<BYTE> BytesOf(const CVaroShellManager& manager, LPCITEMIDLIST list)
{
    const BYTE* start = reinterpret_cast<const BYTE*>(list);
    return std::vector<BYTE>(start, start + manager.GetItemSize(list));
}

class ShellManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
    void TearDown() override { CoUninitialize(); }
};

TEST_F(ShellManagerTest, TheManagerIsTheGlobalOneForItsLifetime)
{
    EXPECT_EQ(varoShellManager, nullptr);
    {
        CVaroShellManager manager;
        EXPECT_EQ(varoShellManager, &manager);
    }
    EXPECT_EQ(varoShellManager, nullptr);
}

TEST_F(ShellManagerTest, ListHelpersMeasureWalkAndJoinLists)
{
    CVaroShellManager manager;
    const std::vector<BYTE> three = ListOf({"abc", "", "defgh"});
    const std::vector<BYTE> empty = ListOf({});

    EXPECT_EQ(manager.GetItemCount(AsList(three)), 3u);
    EXPECT_EQ(manager.GetItemSize(AsList(three)), three.size());
    EXPECT_EQ(manager.GetItemCount(AsList(empty)), 0u);
    EXPECT_EQ(manager.GetItemSize(AsList(empty)), 2u);
    EXPECT_EQ(manager.GetItemCount(nullptr), 0u);
    EXPECT_EQ(manager.GetItemSize(nullptr), 0u);
    EXPECT_EQ(manager.GetNextItem(nullptr), nullptr);
    EXPECT_EQ(BytesOf(manager, manager.GetNextItem(AsList(three))), ListOf({"", "defgh"}));
    EXPECT_EQ(manager.CopyItem(nullptr), nullptr);

    LPITEMIDLIST copy = manager.CopyItem(AsList(three));
    EXPECT_EQ(BytesOf(manager, copy), three);
    manager.FreeItem(copy);
    manager.FreeItem(nullptr);

    const std::vector<BYTE> two = ListOf({"xy", "z"});
    LPITEMIDLIST joined = manager.ConcatenateItem(AsList(three), AsList(two));
    EXPECT_EQ(BytesOf(manager, joined), ListOf({"abc", "", "defgh", "xy", "z"}));
    manager.FreeItem(joined);
    LPITEMIDLIST alone = manager.ConcatenateItem(nullptr, AsList(two));
    EXPECT_EQ(BytesOf(manager, alone), two);
    manager.FreeItem(alone);

    LPITEMIDLIST block = manager.CreateItem(7);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::vector<BYTE>(reinterpret_cast<BYTE*>(block), reinterpret_cast<BYTE*>(block) + 7),
              std::vector<BYTE>(7, 0));
    manager.FreeItem(block);
}

TEST_F(ShellManagerTest, ParentOfAListDropsItsLastItemAndOfOneItemIsTheDesktop)
{
    CVaroShellManager manager;
    LPITEMIDLIST parent = nullptr;

    EXPECT_EQ(manager.GetParentItem(AsList(ListOf({})), parent), -1);
    EXPECT_EQ(parent, nullptr);

    EXPECT_EQ(manager.GetParentItem(AsList(ListOf({"abc", "de", "f"})), parent), 2);
    EXPECT_EQ(BytesOf(manager, parent), ListOf({"abc", "de"}));
    manager.FreeItem(parent);

    EXPECT_EQ(manager.GetParentItem(AsList(ListOf({"abc"})), parent), 0);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(manager.GetItemCount(parent), 0u);
    manager.FreeItem(parent);
}

TEST_F(ShellManagerTest, APathBecomesAListThatLeadsBackToThePathAndToItsParent)
{
    CVaroShellManager manager;
    char windows[MAX_PATH] = {};
    ASSERT_NE(GetWindowsDirectoryA(windows, MAX_PATH), 0u);
    const std::string system = std::string(windows) + "\\system32";

    LPITEMIDLIST list = nullptr;
    ASSERT_EQ(manager.ItemFromPath(system.c_str(), list), S_OK);
    char path[MAX_PATH] = {};
    ASSERT_TRUE(SHGetPathFromIDListA(list, path));
    EXPECT_EQ(lstrcmpiA(path, system.c_str()), 0) << path;

    LPITEMIDLIST parent = nullptr;
    EXPECT_EQ(manager.GetParentItem(list, parent), static_cast<int>(manager.GetItemCount(list)) - 1);
    ASSERT_TRUE(SHGetPathFromIDListA(parent, path));
    EXPECT_EQ(lstrcmpiA(path, windows), 0) << path;

    // The parent followed by the last item is the list again.
    LPCITEMIDLIST last = list;
    for (UINT index = 1; index < manager.GetItemCount(list); ++index)
        last = manager.GetNextItem(last);
    LPITEMIDLIST joined = manager.ConcatenateItem(parent, last);
    EXPECT_EQ(BytesOf(manager, joined), BytesOf(manager, list));
    manager.FreeItem(joined);
    manager.FreeItem(parent);
    manager.FreeItem(list);
}

TEST_F(ShellManagerTest, PathsThatNameNoFolderGiveNoList)
{
    CVaroShellManager manager;
    const std::string tooLong = "C:\\" + std::string(300, 'a');
    for (const char* path : {"C:\\no such folder here\\at all", tooLong.c_str()}) {
        LPITEMIDLIST list = reinterpret_cast<LPITEMIDLIST>(1);
        EXPECT_TRUE(FAILED(manager.ItemFromPath(path, list))) << path;
        EXPECT_EQ(list, nullptr);
    }
}

// Answers the shell's folder browser as a user would: once its window is
// up, notes what it shows and presses the key.
struct BrowserAnswer
{
    WORD key = VK_RETURN;
    std::string title;   // the text of the browser's title static, if found
    bool answered = false;
};
BrowserAnswer* pendingAnswer = nullptr;

BOOL CALLBACK FindTitle(HWND child, LPARAM)
{
    char text[256] = {};
    GetWindowTextA(child, text, sizeof text);
    char className[32] = {};
    GetClassNameA(child, className, sizeof className);
    if (std::strcmp(className, "Static") == 0 && text[0])
        pendingAnswer->title = text;
    return TRUE;
}

BOOL CALLBACK FindBrowser(HWND window, LPARAM found)
{
    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    if (IsWindowVisible(window) && std::strcmp(className, "#32770") == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK AnswerBrowser(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND browser = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindBrowser, reinterpret_cast<LPARAM>(&browser));
    if (!browser || pendingAnswer->answered)
        return;
    KillTimer(nullptr, timer);
    pendingAnswer->answered = true;
    EnumChildWindows(browser, FindTitle, 0);
    SetForegroundWindow(browser);
    INPUT keys[2] = {testing_support::KeyInput(pendingAnswer->key),
                     testing_support::KeyInput(pendingAnswer->key, KEYEVENTF_KEYUP)};
    SendInput(2, keys, sizeof(INPUT));
}

TEST_F(ShellManagerTest, TheFolderBrowserStartsAtTheInitialFolderAndAnswersTheChosenOne)
{
    CVaroShellManager manager;
    char windows[MAX_PATH] = {};
    ASSERT_NE(GetWindowsDirectoryA(windows, MAX_PATH), 0u);

    struct Case
    {
        WORD key;
        BOOL chosen;
        const char* folder;
    };
    const Case cases[] = {{VK_RETURN, TRUE, windows}, {VK_ESCAPE, FALSE, "unchanged"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        BrowserAnswer answer;
        answer.key = c.key;
        pendingAnswer = &answer;
        SetTimer(nullptr, 0, 100, AnswerBrowser);
        CString folder("unchanged");
        EXPECT_EQ(manager.BrowseForFolder(folder, nullptr, windows, "Pick a folder", BIF_RETURNONLYFSDIRS),
                  c.chosen);
        pendingAnswer = nullptr;
        EXPECT_TRUE(answer.answered);
        EXPECT_EQ(answer.title, "Pick a folder");
        EXPECT_EQ(lstrcmpiA(folder, c.folder), 0) << static_cast<LPCSTR>(folder);
    }
}

} // namespace
