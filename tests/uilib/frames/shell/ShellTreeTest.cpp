#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TestApp.h"
#include "TestSupport.h"
#include "WindowInput.h"
#include "frames/ShellManager.h"
#include "frames/ShellTree.h"

namespace {

using testing_support::Pump;

// Moves the mouse to the point and clicks there; with pump 0 the caller's
// own message loop (a menu's) takes the input.
void ClickAt(POINT screen, DWORD pump = 150, DWORD down = MOUSEEVENTF_LEFTDOWN, DWORD up = MOUSEEVENTF_LEFTUP)
{
    INPUT inputs[3] = {};
    for (INPUT& input : inputs)
        input.type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    inputs[0].mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    inputs[0].mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    inputs[1].mi.dwFlags = down;
    inputs[2].mi.dwFlags = up;
    SendInput(3, inputs, sizeof(INPUT));
    if (pump)
        Pump(pump);
}

void PressKey(WORD key)
{
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = key;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
}

std::string DisplayName(LPCITEMIDLIST list)
{
    SHFILEINFOA info = {};
    SHGetFileInfoA(reinterpret_cast<LPCSTR>(list), 0, &info, sizeof info, SHGFI_PIDL | SHGFI_DISPLAYNAME);
    return info.szDisplayName;
}

std::string WithoutMnemonic(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
}

// Notes the items of the shell menu once it is open, then clicks the item
// to choose, or closes the menu when there is none.
class CMenuWatchingTree : public CVaroShellTree
{
public:
    int menuItems = -1;
    std::string choose;
    std::vector<std::string> itemTexts;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ENTERIDLE && wParam == MSGF_MENU && menuItems < 0) {
            const HMENU menu = reinterpret_cast<HMENU>(::SendMessageA(reinterpret_cast<HWND>(lParam), MN_GETHMENU, 0, 0));
            menuItems = menu ? GetMenuItemCount(menu) : 0;
            int chosen = -1;
            for (int index = 0; index < menuItems; ++index) {
                char text[128] = {};
                GetMenuStringA(menu, index, text, sizeof text, MF_BYPOSITION);
                itemTexts.push_back(WithoutMnemonic(text));
                if (!choose.empty() && itemTexts.back() == choose)
                    chosen = index;
            }
            RECT item;
            if (chosen >= 0 && GetMenuItemRect(nullptr, menu, chosen, &item))
                ClickAt({(item.left + item.right) / 2, (item.top + item.bottom) / 2}, 0);
            else
                EndMenu();
        }
        return CVaroShellTree::WindowProc(message, wParam, lParam);
    }
};

class CHostWnd : public CWnd
{
public:
    UINT afterCommands = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == VARO_WM_ON_AFTER_SHELL_COMMAND)
            ++afterCommands;
        return CWnd::WindowProc(message, wParam, lParam);
    }

public:
    BOOL CreateHost()
    {
        return CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40,
                        360, 520, nullptr, nullptr);
    }
};

class ShellTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureTestApp();
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        char temp[MAX_PATH] = {};
        ASSERT_NE(GetTempPathA(MAX_PATH, temp), 0u);
        char longTemp[MAX_PATH] = {};
        ASSERT_NE(GetLongPathNameA(temp, longTemp, MAX_PATH), 0u);
        scratch = std::string(longTemp) + "shelltree-" + std::to_string(GetCurrentProcessId());
        alpha = scratch + "\\Alpha";
        beta = alpha + "\\Beta";
        for (const std::string& folder : {scratch, alpha, beta, alpha + "\\Gamma"})
            ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder;
        HANDLE file = CreateFileA((alpha + "\\note.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);

        ASSERT_TRUE(host.CreateHost());
        SetForegroundWindow(host.m_hWnd);
        tree = std::make_unique<CMenuWatchingTree>();
        ASSERT_TRUE(tree->Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                                     TVS_SHOWSELALWAYS,
                                 RECT{0, 0, 360, 520}, &host, 100));
        Pump();
    }

    void TearDown() override
    {
        if (tree && tree->m_hWnd)
            tree->DestroyWindow();
        tree.reset();
        if (host.m_hWnd)
            host.DestroyWindow();
        SHFILEOPSTRUCTA remove = {};
        const std::string from = scratch + std::string(1, '\0');
        remove.wFunc = FO_DELETE;
        remove.pFrom = from.c_str();
        remove.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
        SHFileOperationA(&remove);
        OleUninitialize();
    }

    std::vector<std::string> ChildNames(HTREEITEM item) const
    {
        std::vector<std::string> names;
        for (HTREEITEM child = tree->GetChildItem(item); child; child = tree->GetNextSiblingItem(child))
            names.push_back(static_cast<LPCSTR>(tree->GetItemText(child)));
        return names;
    }

    HTREEITEM RootChildNamed(const std::string& name) const
    {
        for (HTREEITEM child = tree->GetChildItem(tree->GetRootItem()); child; child = tree->GetNextSiblingItem(child))
            if (name == static_cast<LPCSTR>(tree->GetItemText(child)))
                return child;
        return nullptr;
    }

    // Clicks the item's expand button as the user would.
    void ClickButtonOf(HTREEITEM item)
    {
        RECT row;
        ASSERT_TRUE(tree->GetItemRect(item, &row, FALSE));
        const int y = (row.top + row.bottom) / 2;
        for (int x = 0; x < row.right; ++x) {
            TVHITTESTINFO hit = {};
            hit.pt = {x, y};
            if (tree->HitTest(&hit) == item && (hit.flags & TVHT_ONITEMBUTTON)) {
                POINT screen = {x + 2, y};
                tree->ClientToScreen(&screen);
                ClickAt(screen);
                return;
            }
        }
        FAIL() << "no expand button";
    }

    CVaroShellManager manager;
    CHostWnd host;
    std::unique_ptr<CMenuWatchingTree> tree;
    std::string scratch, alpha, beta;
};

TEST_F(ShellTreeTest, SelectingAPathExpandsEachLevelDownToTheFolder)
{
    LPITEMIDLIST desktop = nullptr;
    ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &desktop), S_OK);
    EXPECT_EQ(std::string(static_cast<LPCSTR>(tree->GetItemText(tree->GetRootItem()))), DisplayName(desktop));
    CoTaskMemFree(desktop);
    EXPECT_NE(tree->GetChildItem(tree->GetRootItem()), nullptr);

    ASSERT_TRUE(tree->SelectPath(beta.c_str()));
    HTREEITEM selected = tree->GetSelectedItem();
    ASSERT_NE(selected, nullptr);
    EXPECT_STREQ(tree->GetItemText(selected), "Beta");
    HTREEITEM parent = tree->GetParentItem(selected);
    EXPECT_STREQ(tree->GetItemText(parent), "Alpha");
    // Folders only, in the shell's order.
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"Beta", "Gamma"}));

    CString path;
    ASSERT_TRUE(tree->GetItemPath(path));
    EXPECT_EQ(lstrcmpiA(path, beta.c_str()), 0) << static_cast<LPCSTR>(path);
    ASSERT_TRUE(tree->GetItemPath(path, parent));
    EXPECT_EQ(lstrcmpiA(path, alpha.c_str()), 0) << static_cast<LPCSTR>(path);

    // Expanded once and found empty, the folder shows no expand button.
    EXPECT_FALSE(tree->ItemHasChildren(selected));
}

TEST_F(ShellTreeTest, APathThatDoesNotExistLeavesTheSelection)
{
    ASSERT_TRUE(tree->SelectPath(alpha.c_str()));
    HTREEITEM before = tree->GetSelectedItem();
    EXPECT_FALSE(tree->SelectPath((alpha + "\\Missing").c_str()));
    EXPECT_EQ(tree->GetSelectedItem(), before);
}

TEST_F(ShellTreeTest, VirtualFoldersHaveNoPathAndTheDesktopHasTheShellsPath)
{
    LPITEMIDLIST drives = nullptr;
    ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &drives), S_OK);
    HTREEITEM computer = RootChildNamed(DisplayName(drives));
    CoTaskMemFree(drives);
    ASSERT_NE(computer, nullptr);
    CString path("stale");
    EXPECT_FALSE(tree->GetItemPath(path, computer));
    EXPECT_TRUE(path.IsEmpty());

    char desktopPath[MAX_PATH] = {};
    LPITEMIDLIST desktop = nullptr;
    ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &desktop), S_OK);
    ASSERT_TRUE(SHGetPathFromIDListA(desktop, desktopPath));
    CoTaskMemFree(desktop);
    ASSERT_TRUE(tree->GetItemPath(path, tree->GetRootItem()));
    EXPECT_STREQ(path, desktopPath);
}

TEST_F(ShellTreeTest, CollapsingMovesTheSelectionUpAndExpandingEnumeratesAfresh)
{
    ASSERT_TRUE(tree->SelectPath(beta.c_str()));
    HTREEITEM alphaItem = tree->GetParentItem(tree->GetSelectedItem());

    ClickButtonOf(alphaItem);
    EXPECT_EQ(tree->GetSelectedItem(), alphaItem);
    EXPECT_EQ(tree->GetChildItem(alphaItem), nullptr);

    ASSERT_TRUE(CreateDirectoryA((alpha + "\\Delta").c_str(), nullptr));
    ClickButtonOf(alphaItem);
    EXPECT_EQ(ChildNames(alphaItem), (std::vector<std::string>{"Beta", "Delta", "Gamma"}));
}

TEST_F(ShellTreeTest, ARightClickOrTheMenuKeyOpensTheShellsMenuOfTheFolder)
{
    ASSERT_TRUE(tree->SelectPath(beta.c_str()));
    HTREEITEM alphaItem = tree->GetParentItem(tree->GetSelectedItem());
    RECT label;
    ASSERT_TRUE(tree->GetItemRect(alphaItem, &label, TRUE));
    POINT screen = {(label.left + label.right) / 2, (label.top + label.bottom) / 2};
    tree->ClientToScreen(&screen);

    ClickAt(screen, 150, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    EXPECT_EQ(tree->GetSelectedItem(), alphaItem);
    EXPECT_EQ(GetFocus(), tree->m_hWnd);
    EXPECT_GT(tree->menuItems, 0);

    tree->menuItems = -1;
    PressKey(VK_APPS);
    Pump(150);
    EXPECT_GT(tree->menuItems, 0);
    // Closed without a choice: no command ran.
    EXPECT_EQ(host.afterCommands, 0u);
}

TEST_F(ShellTreeTest, ACommandChosenFromTheShellsMenuRunsAndTellsTheParent)
{
    ASSERT_TRUE(tree->SelectPath(alpha.c_str()));
    tree->SetFocus();
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();

    tree->choose = "Copy";
    PressKey(VK_APPS);
    Pump(150);
    std::string texts;
    for (const std::string& text : tree->itemTexts)
        texts += "[" + text + "]";
    ASSERT_NE(std::find(tree->itemTexts.begin(), tree->itemTexts.end(), "Copy"), tree->itemTexts.end()) << texts;
    EXPECT_EQ(host.afterCommands, 1u);
    EXPECT_EQ(GetFocus(), tree->m_hWnd);

    // The shell copied the folder: the clipboard names it.
    IDataObject* data = nullptr;
    ASSERT_EQ(OleGetClipboard(&data), S_OK);
    FORMATETC format = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    ASSERT_EQ(data->GetData(&format, &medium), S_OK);
    char copied[MAX_PATH] = {};
    DragQueryFileA(static_cast<HDROP>(medium.hGlobal), 0, copied, MAX_PATH);
    EXPECT_EQ(lstrcmpiA(copied, alpha.c_str()), 0) << copied;
    ReleaseStgMedium(&medium);
    data->Release();
}

// The image's pixels over a background of the given colour.
std::vector<COLORREF> ImagePixels(HIMAGELIST images, int index, COLORREF background)
{
    int width = 0, height = 0;
    ImageList_GetIconSize(images, &width, &height);
    testing_support::DibSurface surface(width, height);
    surface.Fill(background);
    ImageList_Draw(images, index, surface.Dc(), 0, 0, ILD_TRANSPARENT);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(surface.Pixel(x, y));
    return pixels;
}

TEST_F(ShellTreeTest, FoldersShowTheSystemsSmallFolderIcons)
{
    ASSERT_TRUE(tree->SelectPath(beta.c_str()));
    SHFILEINFOA info = {};
    const auto images = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoA(beta.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    EXPECT_EQ(tree->SendMessage(TVM_GETIMAGELIST, TVSIL_NORMAL), reinterpret_cast<LRESULT>(images));
    const int closedIcon = info.iIcon;
    SHGetFileInfoA(beta.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_OPENICON);
    const int openIcon = info.iIcon;

    int image = -1, selectedImage = -1;
    ASSERT_TRUE(tree->GetItemImage(tree->GetSelectedItem(), image, selectedImage));
    ASSERT_GE(image, 0);
    ASSERT_GE(selectedImage, 0);
    // The item shows what the shell shows for the folder, closed and open.
    const COLORREF background = RGB(1, 2, 3);
    EXPECT_EQ(ImagePixels(images, image, background), ImagePixels(images, closedIcon, background));
    EXPECT_EQ(ImagePixels(images, selectedImage, background), ImagePixels(images, openIcon, background));
    EXPECT_NE(ImagePixels(images, image, background), ImagePixels(images, image, RGB(200, 10, 10)))
        << "the icon has a transparent part, so it was drawn";
}

TEST_F(ShellTreeTest, ATreeMadeWithoutAShellManagerIsNotCreated)
{
    CVaroShellManager* saved = varoShellManager;
    varoShellManager = nullptr;
    CVaroShellTree orphan;
    EXPECT_FALSE(orphan.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, &host, 101));
    varoShellManager = saved;
}

} // namespace
