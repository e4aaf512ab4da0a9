// File dialogs: the name list of a multiple selection, the child template
// with its hooks, and the chosen paths.
#include <gtest/gtest.h>

#include "TestDialogs.h"
#include "UiScript.h"
#include "classlib/dialogs/FileDialog.h"

#include <string>
#include <vector>

namespace {

const int kTypeCombo = 0x470;    // the dialog's file type list
const int kFileNameBox = 0x47C; // the dialog's file name box

std::vector<std::string> AllPaths(const CFileDialog& dlg)
{
    std::vector<std::string> paths;
    for (POSITION pos = dlg.GetStartPosition(); pos != nullptr;)
        paths.push_back(static_cast<LPCSTR>(dlg.GetNextPathName(pos)));
    return paths;
}

// Puts a result into the dialog's buffer as the system would.
void SetResult(CFileDialog& dlg, const char* data, size_t size)
{
    memset(dlg.m_ofn.lpstrFile, 0, dlg.m_ofn.nMaxFile);
    memcpy(dlg.m_ofn.lpstrFile, data, size);
}

TEST(CFileDialogNames, ListsEverySelectedPath)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST);
    EXPECT_EQ(dlg.m_ofn.nMaxFile, 32768u);

    const char several[] = "C:\\audio\0b.wav\0a.wav\0";
    SetResult(dlg, several, sizeof several);
    EXPECT_EQ(AllPaths(dlg), (std::vector<std::string>{"C:\\audio\\b.wav", "C:\\audio\\a.wav"}));

    const char root[] = "C:\\\0x.wav\0y.wav\0";
    SetResult(dlg, root, sizeof root);
    EXPECT_EQ(AllPaths(dlg), (std::vector<std::string>{"C:\\x.wav", "C:\\y.wav"}));

    const char one[] = "C:\\audio\\take.wav\0";
    SetResult(dlg, one, sizeof one);
    EXPECT_EQ(AllPaths(dlg), (std::vector<std::string>{"C:\\audio\\take.wav"}));

    SetResult(dlg, "", 1);
    EXPECT_TRUE(AllPaths(dlg).empty());
}

TEST(CFileDialogNames, StopsAtTheEndOfAnUnterminatedBuffer)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT);
    char small[16];
    memcpy(small, "C:\\d\0aaaaaaaaaaa", 16); // the last name runs to the end of the buffer
    dlg.m_ofn.lpstrFile = small;
    dlg.m_ofn.nMaxFile = sizeof small;

    EXPECT_EQ(AllPaths(dlg), (std::vector<std::string>{"C:\\d\\aaaaaaaaaaa"}));
}

TEST(CFileDialogNames, ReadsNamePartsAfterTheRun)
{
    CFileDialog dlg(FALSE, "wav", "C:\\audio\\take.one.wav", OFN_OVERWRITEPROMPT, "Wave (*.wav)|*.wav||");
    const char* filter = dlg.m_ofn.lpstrFilter;
    EXPECT_STREQ(filter, "Wave (*.wav)");
    EXPECT_STREQ(filter + strlen(filter) + 1, "*.wav");
    dlg.m_ofn.nFileOffset = 9;

    EXPECT_STREQ(dlg.GetPathName(), "C:\\audio\\take.one.wav");
    EXPECT_STREQ(dlg.GetFileName(), "take.one.wav");
    EXPECT_STREQ(dlg.GetFileTitle(), "take.one");
    EXPECT_STREQ(dlg.GetFileExt(), "wav");
    EXPECT_STREQ(dlg.GetFolderPath(), "C:\\audio");
}

// A save dialog with an options button below the standard controls that
// follows the chosen file type.
class OptionsSaveDialog : public CFileDialog
{
public:
    OptionsSaveDialog()
        : CFileDialog(FALSE, "", "take", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                      "Wave (*.wav)|*.wav|MP3 (*.mp3)|*.mp3||")
    {
        m_ofn.Flags |= OFN_ENABLETEMPLATE;
        m_ofn.lpTemplateName = MAKEINTRESOURCEA(IDD_SAVE_OPTIONS);
    }

    std::vector<std::string> m_events;
    int m_refusals = 1;

protected:
    BOOL OnInitDialog() override
    {
        CFileDialog::OnInitDialog();
        m_events.push_back(GetDlgItem(IDC_OPTIONS) != nullptr ? "init with options" : "init");
        return TRUE;
    }
    void OnTypeChange() override
    {
        m_events.push_back("type " + std::to_string(m_ofn.nFilterIndex) + " " +
                           static_cast<LPCSTR>(GetFileTitle()));
    }
    BOOL OnFileNameOK() override
    {
        m_events.push_back("ok " + std::string(static_cast<LPCSTR>(GetPathName())));
        return m_refusals-- > 0; // refuse the first time
    }
};

std::string TemporaryFolder()
{
    char path[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, path);
    return path;
}

TEST(CFileDialogRun, ChildTemplateFollowsTypeChangesAndMayRefuseANames)
{
    OptionsSaveDialog dlg;
    std::string folder = TemporaryFolder();
    dlg.m_ofn.lpstrInitialDir = folder.c_str();
    std::string target = folder + "classlib-dialog-test.mp3";
    DeleteFileA(target.c_str());
    UiScript script;
    script.WaitFor([&] { return dlg.m_hWnd != nullptr && IsWindowVisible(GetParent(dlg.m_hWnd)); })
        .Then([&] {
            HWND dialog = GetParent(dlg.m_hWnd);
            HWND types = GetDlgItem(dialog, kTypeCombo);
            SendMessageA(types, CB_SETCURSEL, 1, 0);
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kTypeCombo, CBN_SELENDOK), reinterpret_cast<LPARAM>(types));
            dlg.SetControlText(kFileNameBox, "classlib-dialog-test.mp3");
            SendMessageA(dialog, WM_COMMAND, IDOK, 0); // refused by the hook
        })
        .Then([&] { PostMessageA(GetParent(dlg.m_hWnd), WM_COMMAND, IDOK, 0); });
    script.Start();

    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_GE(dlg.m_events.size(), 4u);
    EXPECT_EQ(dlg.m_events[0], "init with options");
    EXPECT_EQ(dlg.m_events[1], "type 2 take");
    EXPECT_EQ(dlg.m_events[2], "ok " + target);
    EXPECT_EQ(dlg.m_events.back(), "ok " + target);
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, 2u);
    EXPECT_STREQ(dlg.GetPathName(), target.c_str());
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST(CFileDialogRun, OpensSeveralFilesInTheOrderGiven)
{
    std::string folder = TemporaryFolder() + "classlib-dialog-open";
    CreateDirectoryA(folder.c_str(), nullptr);
    for (const char* name : {"\\a.wav", "\\b.wav"}) {
        HANDLE file = CreateFileA((folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        CloseHandle(file);
    }
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                    "Wave (*.wav)|*.wav||");
    dlg.m_ofn.lpstrInitialDir = folder.c_str();
    UiScript script;
    script.WaitFor([&] { return dlg.m_hWnd != nullptr && IsWindowVisible(GetParent(dlg.m_hWnd)); })
        .Then([&] {
            dlg.SetControlText(kFileNameBox, "\"b.wav\" \"a.wav\"");
            PostMessageA(GetParent(dlg.m_hWnd), WM_COMMAND, IDOK, 0);
        });
    script.Start();

    ASSERT_EQ(dlg.DoModal(), IDOK);
    std::vector<std::string> expected = {folder + "\\b.wav", folder + "\\a.wav"};
    EXPECT_EQ(AllPaths(dlg), expected);
}

} // namespace
