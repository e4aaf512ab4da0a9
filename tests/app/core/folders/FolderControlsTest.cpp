// The shell folder controls on a folder tree of the test's own, through the
// system's shell namespace: what the list and the combo show, and what their
// parent hears when the user clicks, double-clicks and chooses; the folder
// browser's start, status text and answers.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DialogInput.h"
#include "TestApp.h"
#include "TestSupport.h"
#include "WindowInput.h"
#include "classlib/windows/Wnd.h"
#include "dialogs/FolderDialog.h"
#include "folders/FileListCtrl.h"
#include "folders/FolderCombo.h"
#include "folders/ShellFolderHelpers.h"

namespace folder_controls_test {

using testing_support::MouseDown;
using testing_support::MouseUp;
using testing_support::Pump;

// The controls' parent, which keeps the events they send.
class CParent : public CWnd
{
public:
    std::vector<WPARAM> events;
    std::vector<HWND> sources;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY && wParam >= 1000 && wParam <= 1002) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->idFrom == 0 && header->code == 0) {
                events.push_back(wParam);
                sources.push_back(header->hwndFrom);
            }
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// a\, b\, x.WAV, y.txt, z.mp3 and a\one\two\three\ in a folder at the top
// of the system drive. Item-ID lists carry each folder's time of change, and
// the shell's folder browser finds a folder by comparing them: the tree's
// folders are all its own, so none changes while a test reads them (the
// system's temporary folder changes whenever another program writes there).
class FolderTree
{
public:
    FolderTree()
    {
        char drive[MAX_PATH] = {};
        EXPECT_GT(GetEnvironmentVariableA("SystemDrive", drive, MAX_PATH), 0u);
        static int counter = 0;
        m_root = std::filesystem::path(std::string(drive) + "\\") / ("folder-controls-" + std::to_string(GetCurrentProcessId()) + "-" +
                                                   std::to_string(counter++));
        std::filesystem::create_directories(m_root / "a" / "one" / "two" / "three");
        std::filesystem::create_directories(m_root / "b");
        for (const char* file : {"x.WAV", "y.txt", "z.mp3"})
            std::ofstream(m_root / file) << "data";
    }
    ~FolderTree()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    FolderTree(const FolderTree&) = delete;
    FolderTree& operator=(const FolderTree&) = delete;

    // The folder as this program names it, without a trailing backslash.
    std::string Path(const std::string& name = "") const
    {
        return name.empty() ? m_root.string() : (m_root / name).string();
    }

private:
    std::filesystem::path m_root;
};

// An absolute item-ID list of a path, freed with the item. Lists read at
// different moments may differ where a folder changed in between: the tests
// compare those by their paths.
CNameSpaceItem ListOf(const std::string& path)
{
    CNameSpaceItem item;
    std::wstring wide(path.begin(), path.end());
    EXPECT_EQ(SHParseDisplayName(wide.c_str(), nullptr, item.Receive(), 0, nullptr), S_OK) << path;
    return item;
}

TEST(NameSpaceItemTest, AppendRemoveAndCompareWorkItemByItem)
{
    const FolderTree tree;
    const CNameSpaceItem a = ListOf(tree.Path("a"));
    const CNameSpaceItem one = ListOf(tree.Path("a\\one"));
    const UINT depthA = GetItemIdListDepth(a.GetList());
    ASSERT_GT(depthA, 0u);
    EXPECT_EQ(GetItemIdListDepth(one.GetList()), depthA + 1);

    CNameSpaceItem up(one);
    up.RemoveLast();
    EXPECT_TRUE(CNameSpaceItem::IsEqual(up.GetList(), a.GetList()));
    EXPECT_FALSE(CNameSpaceItem::IsEqual(one.GetList(), a.GetList()));

    // The last item of "one", appended to "a" again, names "one".
    CNameSpaceItem last(one);
    for (UINT i = 0; i < depthA; ++i) {
        const UINT skip = reinterpret_cast<LPCITEMIDLIST>(last.GetList())->mkid.cb;
        CNameSpaceItem rest(reinterpret_cast<LPCITEMIDLIST>(reinterpret_cast<const BYTE*>(last.GetList()) + skip));
        last = rest;
    }
    EXPECT_EQ(GetItemIdListDepth(last.GetList()), 1u);
    CNameSpaceItem joined(a);
    joined.Append(last.GetList());
    EXPECT_TRUE(CNameSpaceItem::IsEqual(joined.GetList(), one.GetList()));

    const CNameSpaceItem desktop;
    CNameSpaceItem single(last);
    single.RemoveLast();
    EXPECT_TRUE(CNameSpaceItem::IsEqual(single.GetList(), desktop.GetList()));
    EXPECT_FALSE(CNameSpaceItem::IsEqual(desktop.GetList(), a.GetList()));
    EXPECT_FALSE(CNameSpaceItem::IsEqual(nullptr, desktop.GetList()));
    EXPECT_TRUE(CNameSpaceItem::IsEqual(nullptr, nullptr));
}

class FileListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TheTestApp();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Files", WS_POPUP | WS_VISIBLE,
                                      CRect(100, 100, 500, 500), nullptr, 0));
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 400, 400),
                                  &m_parent, 1));
        m_list.InsertColumn(0, "Name", LVCFMT_LEFT, 300);
        m_list.m_extensions.AddTail("wav");
        m_list.m_extensions.AddTail("mp3");
        ::SetForegroundWindow(m_parent.m_hWnd);
        m_list.SetFocus();
        Pump();
    }
    void TearDown() override
    {
        m_list.DestroyWindow();
        m_parent.DestroyWindow();
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < m_list.GetItemCount(); ++i)
            texts.emplace_back(LPCSTR(m_list.GetItemText(i, 0)));
        return texts;
    }
    int RowNamed(const std::string& text) const
    {
        const std::vector<std::string> texts = Texts();
        for (size_t i = 0; i < texts.size(); ++i) {
            if (texts[i] == text)
                return int(i);
        }
        return -1;
    }
    POINT RowCentre(int nRow) const
    {
        CRect row;
        m_list.GetItemRect(nRow, &row, LVIR_LABEL);
        CPoint centre = row.CenterPoint();
        m_list.ClientToScreen(&centre);
        return centre;
    }
    // Each gesture waits out the double-click time first, so that it never
    // pairs with the click before it.
    void Click(int nRow)
    {
        Pump(GetDoubleClickTime() + 50);
        Press(nRow);
    }
    void DoubleClick(int nRow)
    {
        Click(nRow);
        Press(nRow);
        Pump();
    }
    void Press(int nRow)
    {
        MouseDown(RowCentre(nRow));
        MouseUp();
    }

    FolderTree m_tree;
    CParent m_parent;
    CFileListCtrl m_list;
};

TEST_F(FileListTest, ShowsFoldersFirstThenTheAudioFilesOfTheExtensionList)
{
    const CNameSpaceItem folder = ListOf(m_tree.Path());
    ASSERT_TRUE(m_list.DisplayFolder(folder.GetList()));
    const std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 4u);
    // The folders first, in the order the folder lists them; then the audio
    // files, y.txt left out.
    EXPECT_TRUE((texts[0] == "a" && texts[1] == "b") || (texts[0] == "b" && texts[1] == "a"));
    EXPECT_TRUE((texts[2].rfind("x", 0) == 0 && texts[3].rfind("z", 0) == 0) ||
                (texts[2].rfind("z", 0) == 0 && texts[3].rfind("x", 0) == 0));
    EXPECT_EQ(m_list.GetItemState(0, LVIS_SELECTED), UINT(LVIS_SELECTED));
    EXPECT_TRUE(m_parent.events.empty());
}

// Whether the icon the system draws for the path stands in the rectangle
// of the screen picture, somewhere (the list centres it as it likes).
bool ShowsSystemIcon(const testing_support::DibSurface& shown, const RECT& area, const std::string& path,
                     COLORREF background)
{
    SHFILEINFOA info = {};
    const auto list = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoA(path.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    testing_support::DibSurface icon(16, 16);
    icon.Fill(background);
    if (!list || !ImageList_Draw(list, info.iIcon, icon.Dc(), 0, 0, ILD_NORMAL))
        return false;
    for (int top = area.top; top + 16 <= area.bottom; ++top)
        for (int left = area.left; left + 16 <= area.right; ++left) {
            bool same = true;
            for (int y = 0; y < 16 && same; ++y)
                for (int x = 0; x < 16 && same; ++x)
                    same = shown.Pixel(left + x, top + y) == icon.Pixel(x, y);
            if (same)
                return true;
        }
    return false;
}

TEST_F(FileListTest, EveryRowShowsTheSystemIconOfItsItem)
{
    const CNameSpaceItem folder = ListOf(m_tree.Path());
    ASSERT_TRUE(m_list.DisplayFolder(folder.GetList()));
    m_list.SetItemState(-1, 0, LVIS_SELECTED);
    m_list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Pump();
    RECT client;
    m_list.GetClientRect(&client);
    testing_support::DibSurface shown(client.right, client.bottom);
    HDC screen = ::GetDC(m_list.m_hWnd);
    ::BitBlt(shown.Dc(), 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    ::ReleaseDC(m_list.m_hWnd, screen);

    const std::vector<std::string> texts = Texts();
    for (int row = 0; row < int(texts.size()); ++row) {
        SCOPED_TRACE(texts[row]);
        RECT icon;
        ASSERT_TRUE(m_list.GetItemRect(row, &icon, LVIR_ICON));
        InflateRect(&icon, 2, 2);
        IntersectRect(&icon, &icon, &client);
        const std::string name = texts[row].rfind("x", 0) == 0 ? "x.WAV" : texts[row].rfind("z", 0) == 0 ? "z.mp3" : texts[row];
        EXPECT_TRUE(ShowsSystemIcon(shown, icon, m_tree.Path(name), COLORREF(m_list.SendMessage(LVM_GETBKCOLOR))));
    }
}

TEST_F(FileListTest, AFolderThatCannotBeBoundLeavesTheListEmpty)
{
    const CNameSpaceItem folder = ListOf(m_tree.Path());
    ASSERT_TRUE(m_list.DisplayFolder(folder.GetList()));
    ASSERT_GT(m_list.GetItemCount(), 0);
    // A file binds to no folder. (The shell binds a list of unknown bytes to
    // an empty folder, so such a list would show an empty list that succeeded.)
    const CNameSpaceItem file = ListOf(m_tree.Path("y.txt"));
    EXPECT_FALSE(m_list.DisplayFolder(file.GetList()));
    EXPECT_EQ(m_list.GetItemCount(), 0);
}

TEST_F(FileListTest, ClicksAndDoubleClicksTellTheParentWhatHappened)
{
    const CNameSpaceItem folder = ListOf(m_tree.Path());
    ASSERT_TRUE(m_list.DisplayFolder(folder.GetList()));
    int wav = -1;
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        if (std::string(LPCSTR(m_list.GetItemText(i, 0))).rfind("x", 0) == 0)
            wav = i;
    }
    ASSERT_NE(wav, -1);

    // A click on a folder: clicked, with no path.
    Click(RowNamed("b"));
    ASSERT_EQ(m_parent.events, std::vector<WPARAM>({1001}));
    EXPECT_EQ(m_parent.sources.front(), m_list.m_hWnd);
    EXPECT_STREQ(m_list.GetCurrentPath(), "");

    // A click on a known file: clicked, with its path.
    m_parent.events.clear();
    Click(wav);
    EXPECT_EQ(m_parent.events, std::vector<WPARAM>({1001}));
    EXPECT_STREQ(m_list.GetCurrentPath(), m_tree.Path("x.WAV").c_str());

    // A double click on it: chosen, with its full path.
    m_parent.events.clear();
    DoubleClick(wav);
    ASSERT_FALSE(m_parent.events.empty());
    EXPECT_EQ(m_parent.events.back(), 1000u);
    EXPECT_STREQ(m_list.GetCurrentPath(), m_tree.Path("x.WAV").c_str());

    // A double click on a folder enters it; Enter on its first sub-folder too.
    m_parent.events.clear();
    DoubleClick(RowNamed("a"));
    ASSERT_FALSE(m_parent.events.empty());
    EXPECT_EQ(m_parent.events.back(), 1002u);
    EXPECT_STREQ(GetPathOfList(m_list.GetCurrentFolder()), m_tree.Path("a").c_str());
    EXPECT_EQ(Texts(), std::vector<std::string>({"one"}));

    m_parent.events.clear();
    m_list.SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    testing_support::PressChord({VK_RETURN});
    EXPECT_EQ(m_parent.events, std::vector<WPARAM>({1002}));
    EXPECT_EQ(Texts(), std::vector<std::string>({"two"}));

    // Up twice: back in the tree's folder.
    m_parent.events.clear();
    m_list.GoUp();
    m_list.GoUp();
    EXPECT_EQ(m_parent.events, std::vector<WPARAM>({1002, 1002}));
    EXPECT_TRUE(CNameSpaceItem::IsEqual(m_list.GetCurrentFolder(), folder.GetList()));
}

TEST_F(FileListTest, TheComputerFolderOnTheDesktopIsEnteredThoughItIsNoFileSystemItem)
{
    ASSERT_TRUE(m_list.DisplayFolder(nullptr));
    CNameSpaceItem computer;
    ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, computer.Receive()), S_OK);
    int row = -1;
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        const auto* item = reinterpret_cast<const CNameSpaceItem*>(m_list.GetItemData(i));
        if (CNameSpaceItem::IsEqual(item->GetList(), computer.GetList()))
            row = i;
    }
    ASSERT_NE(row, -1);
    DoubleClick(row);
    ASSERT_FALSE(m_parent.events.empty());
    EXPECT_EQ(m_parent.events.back(), 1002u);
    EXPECT_TRUE(CNameSpaceItem::IsEqual(m_list.GetCurrentFolder(), computer.GetList()));
    EXPECT_GT(m_list.GetItemCount(), 0);
}

TEST(FileListExtensionTest, OnlyTheTextAfterTheLastDotCountsInLowerCase)
{
    CFileListCtrl list;
    list.m_extensions.AddTail("wav");
    const struct { const char* path; BOOL known; } cases[] = {
        {"C:\\music\\take.WAV", TRUE}, {"C:\\music.wav\\take", FALSE}, {"C:\\take.wav.txt", FALSE},
        {".wav", FALSE},               {"C:\\take", FALSE},            {"C:\\take.wave", FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.IsKnownExtension(c.path), c.known) << c.path;
}

class FolderComboTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TheTestApp();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Folders", WS_POPUP | WS_VISIBLE,
                                      CRect(100, 100, 500, 500), nullptr, 0));
        ASSERT_TRUE(m_combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 380, 300), &m_parent, 1));
        ::SetForegroundWindow(m_parent.m_hWnd);
        Pump();
    }
    void TearDown() override
    {
        m_combo.DestroyWindow();
        m_parent.DestroyWindow();
    }

    struct Entry
    {
        std::string text;
        int indent;
        const CNameSpaceItem* item;
    };
    std::vector<Entry> Entries()
    {
        std::vector<Entry> entries;
        const int count = int(m_combo.SendMessage(CB_GETCOUNT));
        for (int i = 0; i < count; ++i) {
            char text[MAX_PATH] = {};
            COMBOBOXEXITEMA item = {};
            item.mask = CBEIF_TEXT | CBEIF_INDENT | CBEIF_LPARAM;
            item.iItem = i;
            item.pszText = text;
            item.cchTextMax = MAX_PATH;
            m_combo.GetItem(&item);
            entries.push_back({text, item.iIndent, reinterpret_cast<const CNameSpaceItem*>(item.lParam)});
        }
        return entries;
    }

    FolderTree m_tree;
    CParent m_parent;
    CFolderCombo m_combo;
};

TEST_F(FolderComboTest, ShowsDesktopDrivesAndTheChainDownToTheFolderWithGrowingIndents)
{
    const CNameSpaceItem target = ListOf(m_tree.Path("a\\one\\two"));
    ASSERT_TRUE(m_combo.SetFolder(target.GetList()));
    const std::vector<Entry> entries = Entries();
    ASSERT_GT(entries.size(), 4u);
    EXPECT_EQ(entries[0].indent, 0);
    EXPECT_EQ(GetItemIdListDepth(entries[0].item->GetList()), 0u);

    // The drives follow the computer folder, one level deeper.
    CNameSpaceItem computer;
    ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, computer.Receive()), S_OK);
    size_t nComputer = 0;
    while (nComputer < entries.size() && !CNameSpaceItem::IsEqual(entries[nComputer].item->GetList(), computer.GetList()))
        ++nComputer;
    ASSERT_LT(nComputer, entries.size());
    EXPECT_EQ(entries[nComputer].indent, 1);
    ASSERT_LT(nComputer + 1, entries.size());
    EXPECT_EQ(entries[nComputer + 1].indent, 2);

    // The selected entry is the target; above it its parents, each one level up.
    const int selected = int(m_combo.SendMessage(CB_GETCURSEL));
    ASSERT_GE(selected, 0);
    EXPECT_TRUE(CNameSpaceItem::IsEqual(entries[selected].item->GetList(), target.GetList()));
    EXPECT_EQ(entries[selected].text, "two");
    EXPECT_EQ(entries[selected - 1].text, "one");
    EXPECT_EQ(entries[selected - 2].text, "a");
    EXPECT_EQ(entries[selected].indent, int(GetItemIdListDepth(target.GetList())));
    EXPECT_EQ(entries[selected - 1].indent, entries[selected].indent - 1);
    EXPECT_EQ(entries[selected - 2].indent, entries[selected].indent - 2);
    EXPECT_TRUE(m_parent.events.empty());
}

TEST_F(FolderComboTest, ChoosingAnEntryMakesItTheFolderAndTellsTheParent)
{
    const CNameSpaceItem target = ListOf(m_tree.Path("a\\one"));
    ASSERT_TRUE(m_combo.SetFolder(target.GetList()));
    const int selected = int(m_combo.SendMessage(CB_GETCURSEL));
    ASSERT_GT(selected, 0);
    m_combo.SetFocus();
    Pump();
    testing_support::PressChord({VK_UP});
    Pump();
    ASSERT_EQ(m_parent.events, std::vector<WPARAM>({1000}));
    EXPECT_EQ(m_parent.sources.front(), m_combo.m_hWnd);
    EXPECT_STREQ(GetPathOfList(m_combo.GetCurrentFolder()), m_tree.Path("a").c_str());
}

TEST(FolderDialogTest, StatusPathsOverThirtyFiveCharactersAreShortened)
{
    const std::string exact(35, 'x');
    EXPECT_STREQ(ShortenStatusPath(exact.c_str()), exact.c_str());
    EXPECT_STREQ(ShortenStatusPath((exact + "y").c_str()), (exact + "...").c_str());
    EXPECT_STREQ(ShortenStatusPath(""), "");
}

// The browser's window of this thread, found by its status text.
HWND FindBrowser()
{
    struct Search
    {
        HWND found = nullptr;
    } search;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) {
            if (IsWindowVisible(hWnd) && GetDlgItem(hWnd, IDOK) && GetDlgItem(hWnd, IDCANCEL)) {
                reinterpret_cast<Search*>(lParam)->found = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<std::string> ChildTexts(HWND hWnd)
{
    std::vector<std::string> texts;
    EnumChildWindows(
        hWnd,
        [](HWND hChild, LPARAM lParam) {
            char text[512] = {};
            GetWindowTextA(hChild, text, sizeof text);
            reinterpret_cast<std::vector<std::string>*>(lParam)->emplace_back(text);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

// The text of the browser's selected folder.
std::string SelectedTreeText(HWND hBrowser)
{
    HWND hTree = FindWindowExA(hBrowser, nullptr, WC_TREEVIEWA, nullptr);
    char text[MAX_PATH] = {};
    TVITEMA item = {};
    item.mask = TVIF_TEXT;
    item.hItem = TreeView_GetSelection(hTree);
    item.pszText = text;
    item.cchTextMax = MAX_PATH;
    if (!hTree || !item.hItem || !TreeView_GetItem(hTree, &item))
        return std::string();
    return text;
}

TEST(FolderDialogTest, OpensOnTheInitialFolderShowsItShortenedAndAnswersIt)
{
    TheTestApp();
    const FolderTree tree;
    const std::string initial = tree.Path("a\\one\\two");
    const std::string status = std::string(ShortenStatusPath(initial.c_str()));
    std::vector<std::string> texts;
    std::string selected;
    int ticks = 0;
    const CScript script([&] {
        // OK once the browser has gone to the initial folder and says so
        // (the shell may fill its tree after it has shown).
        HWND hBrowser = FindBrowser();
        if (!hBrowser)
            return false;
        texts = ChildTexts(hBrowser);
        selected = SelectedTreeText(hBrowser);
        if ((std::find(texts.begin(), texts.end(), status) == texts.end() || selected != "two") && ++ticks < 60)
            return false;
        ::PostMessageA(hBrowser, WM_COMMAND, IDOK, 0);
        return true;
    });
    CFolderDialog dlg(initial.c_str());
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_NE(std::find(texts.begin(), texts.end(), status), texts.end()) << status;
    EXPECT_EQ(selected, "two");
    EXPECT_STREQ(dlg.GetFolderPath(), initial.c_str());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Select a new folder"), texts.end());
}

TEST(FolderDialogTest, CancelAnswersCancel)
{
    TheTestApp();
    const CScript script([&] {
        HWND hBrowser = FindBrowser();
        if (!hBrowser)
            return false;
        ::PostMessageA(hBrowser, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    CFolderDialog dlg(nullptr);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

} // namespace folder_controls_test
