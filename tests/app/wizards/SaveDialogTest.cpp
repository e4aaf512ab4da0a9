// The save dialog: the extension of the chosen type, the path it completes,
// and, with the real common dialog driven by a script, the filter and the
// "Options..." button following the selected type.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CoreResource.h"
#include "ExSaveDialog.h"
#include "FakeFilters.h"
#include "PreviewTestApp.h"
#include "TestApp.h"
#include "TestSupport.h"
#include "classlib/com/ComBSTR.h"

#include <dlgs.h>

namespace {

const char kFilter[] = "Wave Audio (*.wav)|*.wav;*.wave|Test (*.tst)|*.tst|Options (*.tso)|*.tso|Bare|*|";

// A dialog that has not run, with the result buffer as the system leaves it.
struct Finished : CExSaveDialog
{
    Finished(const char* path, DWORD index) : CExSaveDialog(nullptr, kFilter)
    {
        lstrcpynA(m_ofn.lpstrFile, path, static_cast<int>(m_ofn.nMaxFile));
        m_ofn.nFilterIndex = index;
    }
};

TEST(SaveDialog, ExtensionOfTheSelectedTypeIsItsFirstPattern)
{
    const struct {
        DWORD index;
        const char* extension;
    } cases[] = {{1, "wav"}, {2, "tst"}, {3, "tso"}, {4, ""}, {0, ""}, {9, ""}};
    for (const auto& c : cases)
        EXPECT_STREQ(Finished("x", c.index).GetSelectedTypeExtension(), c.extension) << c.index;
}

TEST(SaveDialog, PathGetsTheTypeExtensionOnlyWhenTheNameHasNoDot)
{
    const struct {
        const char* path;
        DWORD index;
        const char* completed;
    } cases[] = {
        {"C:\\Music\\take1", 2, "C:\\Music\\take1.tst"},
        {"C:\\Music\\take1.wav", 2, "C:\\Music\\take1.wav"},
        // A dot in a folder's name is not the file's extension.
        {"C:\\My.Music\\take1", 2, "C:\\My.Music\\take1.tst"},
        {"take1", 2, "take1.tst"},
        // A type without an extension leaves the name as typed.
        {"C:\\Music\\take1", 4, "C:\\Music\\take1"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(Finished(c.path, c.index).GetPathNameWithExt(), c.completed) << c.path << " " << c.index;
}

HWND FileNameBox(HWND dialog)
{
    HWND box = GetDlgItem(dialog, edt1);
    return box ? box : GetDlgItem(dialog, cmb13);
}

std::string TextOf(HWND hWnd)
{
    char text[MAX_PATH] = "";
    GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

void SelectType(HWND dialog, int index)
{
    HWND types = GetDlgItem(dialog, cmb1);
    SendMessageA(types, CB_SETCURSEL, index, 0);
    // The dialog takes the new type when the choice is final, as a user's
    // click in the list makes it.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELENDOK), reinterpret_cast<LPARAM>(types));
}

class SaveDialogRun : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ThePreviewTestApp();
        ASSERT_EQ(testing_support::RegisterServer("AudioCore.dll"), 0);
        RemoveLeftoverFakeValues();
    }
    void SetUp() override
    {
        TheFakeFilterLog() = {};
        m_list.Add({"Test (*.tst)|*.tst|", "*.tst", 100, S_OK, VARIANT_TRUE, S_OK, VARIANT_FALSE});
        m_list.Add({"Options (*.tso)|*.tso|", "*.tso", 100, S_OK, VARIANT_TRUE, S_OK, VARIANT_TRUE});
        char folder[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        m_folder = folder;
    }

    testing_support::ComApartment m_com;
    FakeFilterList m_list{true};
    std::string m_folder;
};

TEST_F(SaveDialogRun, FilterAndOptionsFollowTheTypeAndTheNameGetsItsExtension)
{
    CExSaveDialog dlg("song", kFilter);
    dlg.m_ofn.lpstrInitialDir = m_folder.c_str();
    dlg.m_ofn.nFilterIndex = 2;
    dlg.m_nSampleFormat = 24;

    // Each step waits for the effect of the one before: on a loaded machine
    // the timer may tick before the dialog has settled. The bound only keeps
    // a broken dialog from hanging the test.
    const int kPatienceTicks = 400;
    int step = 0, waited = 0;
    auto settled = [&](bool ready) { return ready || ++waited > kPatienceTicks; };
    bool initialOptions = true, optionsAfterChange = false;
    std::string nameAfterChange;
    CScript script([&] {
        HWND dialog = FindDialog("Save As");
        if (!dialog)
            return false;
        HWND options = nullptr;
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (HWND button = GetDlgItem(child, IDC_SAVE_OPTIONS))
                options = button;
        if (!options)
            return false;
        switch (step) {
        case 0:
            // The initial type (Test, no options) already has its filter.
            if (!settled(TheFakeFilterLog().sampleFormats.size() >= 1))
                return false;
            initialOptions = IsWindowEnabled(options);
            SetWindowTextA(FileNameBox(dialog), "song.tst");
            SelectType(dialog, 2);   // Options (*.tso)
            break;
        case 1:
            if (!settled(TextOf(FileNameBox(dialog)) == "song.tso" && IsWindowEnabled(options)
                    && TheFakeFilterLog().sampleFormats.size() >= 2))
                return false;
            nameAfterChange = TextOf(FileNameBox(dialog));
            optionsAfterChange = IsWindowEnabled(options);
            SendMessageA(options, BM_CLICK, 0, 0);
            SetWindowTextA(FileNameBox(dialog), "take1");
            break;
        default:
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
            return true;
        }
        ++step;
        waited = 0;
        return false;
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);

    EXPECT_FALSE(initialOptions);
    EXPECT_EQ(nameAfterChange, "song.tso");
    EXPECT_TRUE(optionsAfterChange);
    EXPECT_EQ(TheFakeFilterLog().optionsShown, 1);
    EXPECT_EQ(TheFakeFilterLog().sampleFormats, (std::vector<long>{24, 24}));
    EXPECT_EQ(std::string(dlg.GetPathNameWithExt()), m_folder + "take1.tso");
    ASSERT_NE(dlg.GetExportFilter(), nullptr);
    CComBSTR entry, pattern;
    ASSERT_EQ(dlg.GetExportFilter()->GetFilterString(&entry, &pattern), S_OK);
    EXPECT_EQ(entry.ToAnsi(), "Options (*.tso)|*.tso|");
}

// A typed extension of another listed type (in any case) takes that type
// and its filter, so the file holds what its name says; an extension that no
// type lists leaves the choice as it was.
TEST_F(SaveDialogRun, ATypedExtensionOfAnotherTypeTakesThatType)
{
    const struct {
        const char* typed;
        DWORD index;
        const char* entry;
    } cases[] = {
        {"take1.TSO", 3, "Options (*.tso)|*.tso|"},
        {"take1.xyz", 2, "Test (*.tst)|*.tst|"},
    };
    for (const auto& c : cases) {
        TheFakeFilterLog() = {};
        CExSaveDialog dlg("song", kFilter);
        dlg.m_ofn.lpstrInitialDir = m_folder.c_str();
        dlg.m_ofn.nFilterIndex = 2;
        dlg.m_nSampleFormat = 24;
        CScript script([&] {
            HWND dialog = FindDialog("Save As");
            if (!dialog || TheFakeFilterLog().sampleFormats.empty())
                return false;
            SetWindowTextA(FileNameBox(dialog), c.typed);
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
            return true;
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_ofn.nFilterIndex, c.index) << c.typed;
        EXPECT_EQ(std::string(dlg.GetPathNameWithExt()), m_folder + c.typed);
        ASSERT_NE(dlg.GetExportFilter(), nullptr);
        CComBSTR entry, pattern;
        ASSERT_EQ(dlg.GetExportFilter()->GetFilterString(&entry, &pattern), S_OK);
        EXPECT_EQ(entry.ToAnsi(), c.entry) << c.typed;
        EXPECT_EQ(TheFakeFilterLog().sampleFormats.back(), 24) << "the filter knows the sample format";
    }
}

// A type that no export filter writes leaves the dialog without a filter;
// "Options..." keeps the state the type before gave it.
TEST_F(SaveDialogRun, ATypeWithoutAFilterLeavesNoneAndTheOptionsButtonAsItWas)
{
    CExSaveDialog dlg("song", kFilter);
    dlg.m_ofn.lpstrInitialDir = m_folder.c_str();
    dlg.m_ofn.nFilterIndex = 3;   // Options (*.tso)
    bool optionsBefore = false, optionsAfter = false;
    std::string nameAfter;
    int step = 0;
    DWORD changed = 0;
    CScript script([&] {
        HWND dialog = FindDialog("Save As");
        HWND options = nullptr;
        for (HWND child = dialog ? GetWindow(dialog, GW_CHILD) : nullptr; child; child = GetWindow(child, GW_HWNDNEXT))
            if (HWND button = GetDlgItem(child, IDC_SAVE_OPTIONS))
                options = button;
        if (!options || TheFakeFilterLog().sampleFormats.empty())
            return false;
        if (step == 0) {
            optionsBefore = IsWindowEnabled(options);
            SetWindowTextA(FileNameBox(dialog), "song.tso");
            SelectType(dialog, 3);   // Bare
            changed = GetTickCount();
            ++step;
            return false;
        }
        // Nothing is there to wait for: give the change a moment.
        if (GetTickCount() - changed < 300)
            return false;
        optionsAfter = IsWindowEnabled(options);
        nameAfter = TextOf(FileNameBox(dialog));
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    ASSERT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(optionsBefore);
    EXPECT_TRUE(optionsAfter);
    EXPECT_EQ(nameAfter, "song.tso");
    EXPECT_EQ(dlg.GetExportFilter(), nullptr);
}

} // namespace
