// The mix paste and insert silence dialogs, answered as a user answers them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CoreResource.h"
#include "TestApp.h"
#include "TestSupport.h"
#include "classlib/com/ComPtr.h"
#include "dialogs/InsertSilenceDlg.h"
#include "dialogs/MixPasteDlg.h"

namespace paste_dialogs_test {

void Press(HWND hDlg, int nID)
{
    ::SendMessageA(::GetDlgItem(hDlg, nID), BM_CLICK, 0, 0);
}

// Runs the action once the dialog with the caption shows.
CScript WhenShown(const char* caption, std::function<void(HWND)> action)
{
    return CScript([=] {
        const HWND hDlg = FindDialog(caption);
        if (hDlg)
            action(hDlg);
        return hDlg != nullptr;
    });
}

// A visible window of this thread that the window owns (a message box).
HWND OwnedWindow(HWND hOwner)
{
    struct Search
    {
        HWND owner, found;
    } search{hOwner, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) {
            auto* pSearch = reinterpret_cast<Search*>(lParam);
            if (::GetWindow(hWnd, GW_OWNER) == pSearch->owner && ::IsWindowVisible(hWnd))
                pSearch->found = hWnd;
            return pSearch->found == nullptr ? TRUE : FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class PasteDialogs : public testing::Test
{
protected:
    void SetUp() override
    {
        TheTestApp().m_messages.clear();
        RegDeleteTreeA(HKEY_CURRENT_USER, kTestProfileKey);
    }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, kTestProfileKey); }

    testing_support::ComApartment m_com;
};

TEST_F(PasteDialogs, MixPasteTakesTheLevelsAsGainsAndTheTargetDuration)
{
    struct Case
    {
        long clipboardLevel, selectionLevel;
        int radio;
        float clipboardGain, selectionGain;
    };
    const Case cases[] = {
        {-481, 0, IDC_MIX_PASTE_MINIMUM, 0.0f, 1.0f},          // the lowest level is silence
        {-60, -60, IDC_MIX_PASTE_MAXIMUM, 0.501187f, 0.501187f},
        {-480, 60, IDC_MIX_PASTE_MINIMUM, static_cast<float>(std::pow(10.0, -2.4)), static_cast<float>(std::pow(10.0, 0.3))},
    };
    for (const auto& c : cases) {
        CMixPasteDlg dlg;
        OLE_COLOR headerColour = 0;
        const CScript answer = WhenShown("Mix Paste Settings", [&](HWND hDlg) {
            CComQIPtr<ICaptionControl>(dlg.m_header.GetControlUnknown())->get_BackColor(&headerColour);
            CComQIPtr<ILevelControl>(dlg.m_clipboardLevel.GetControlUnknown())->put_Value(c.clipboardLevel);
            CComQIPtr<ILevelControl>(dlg.m_selectionLevel.GetControlUnknown())->put_Value(c.selectionLevel);
            Press(hDlg, c.radio);
            Press(hDlg, IDOK);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(headerColour, ::GetSysColor(COLOR_BTNFACE));
        EXPECT_FLOAT_EQ(dlg.m_fClipboardGain, c.clipboardGain) << c.clipboardLevel;
        EXPECT_FLOAT_EQ(dlg.m_fSelectionGain, c.selectionGain) << c.selectionLevel;
        EXPECT_EQ(dlg.m_nTargetDuration, c.radio == IDC_MIX_PASTE_MAXIMUM ? 1 : 0);
    }
}

TEST_F(PasteDialogs, MixPasteLabelsAreWhiteOnBlue)
{
    CMixPasteDlg dlg;
    HBRUSH label = nullptr, other = nullptr;
    COLORREF text = 0;
    const CScript answer = WhenShown("Mix Paste Settings", [&](HWND hDlg) {
        HDC hDC = ::CreateCompatibleDC(nullptr);
        label = reinterpret_cast<HBRUSH>(::SendMessageA(hDlg, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hDC),
                                                        reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, IDC_MIX_PASTE_SELECTION_LABEL))));
        text = ::GetTextColor(hDC);
        other = reinterpret_cast<HBRUSH>(::SendMessageA(hDlg, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hDC),
                                                        reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, IDC_MIX_PASTE_MINIMUM))));
        ::DeleteDC(hDC);
        Press(hDlg, IDCANCEL);
    });
    ASSERT_EQ(dlg.DoModal(), IDCANCEL);
    LOGBRUSH brush{};
    ASSERT_TRUE(::GetObjectA(label, sizeof brush, &brush));
    EXPECT_EQ(brush.lbColor, RGB(52, 110, 167));
    EXPECT_EQ(text, RGB(255, 255, 255));
    EXPECT_NE(other, label);
}

TEST_F(PasteDialogs, InsertSilenceRemembersTheLengthInHundredths)
{
    struct Case
    {
        const char* typed;   // null: the shown length is kept
        int button;
        std::string shown;
        int stored;
    };
    const Case cases[] = {
        {"1.234", IDOK, "2.5", 123},
        {"7", IDCANCEL, "2.5", 250},          // cancelled: the length shown is stored again
        {nullptr, IDOK, "2.5", 250},
    };
    for (const auto& c : cases) {
        TheTestApp().WriteProfileInt("InsertSilence", "Length", 250);
        std::string shown;
        float length = -1;
        {
            CInsertSilenceDlg dlg;
            const CScript answer = WhenShown("Insert Silence", [&](HWND hDlg) {
                char text[64] = "";
                ::GetDlgItemTextA(hDlg, IDC_INSERT_SILENCE_LENGTH, text, sizeof text);
                shown = text;
                if (c.typed)
                    ::SetDlgItemTextA(hDlg, IDC_INSERT_SILENCE_LENGTH, c.typed);
                Press(hDlg, c.button);
            });
            ASSERT_EQ(dlg.DoModal(), c.button);
            length = dlg.m_fLength;
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_FLOAT_EQ(length, c.stored == 123 ? 1.234f : 2.5f);
        EXPECT_EQ(static_cast<int>(TheTestApp().GetProfileInt("InsertSilence", "Length", 0)), c.stored);
    }
    // Nothing stored yet: ten seconds.
    RegDeleteTreeA(HKEY_CURRENT_USER, kTestProfileKey);
    EXPECT_FLOAT_EQ(CInsertSilenceDlg().m_fLength, 10.0f);
}

TEST_F(PasteDialogs, InsertSilenceRefusesANegativeLength)
{
    TheTestApp().WriteProfileInt("InsertSilence", "Length", 250);
    std::string message;   // the refusal's box
    {
        CInsertSilenceDlg dlg;
        int step = 0;
        const CScript answer([&] {
            const HWND hDlg = FindDialog("Insert Silence");
            if (!hDlg)
                return false;
            if (step == 0) {
                ::SetDlgItemTextA(hDlg, IDC_INSERT_SILENCE_LENGTH, "-3");
                ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
                ++step;
            } else if (step == 1) {
                // The refusal's message box, owned by the dialog.
                const HWND hBox = OwnedWindow(hDlg);
                if (hBox) {
                    char caption[128] = "";
                    ::GetWindowTextA(hBox, caption, sizeof caption);
                    message = caption;
                    ::PostMessageA(hBox, WM_COMMAND, IDOK, 0);
                    ++step;
                }
            } else if (::IsWindowEnabled(hDlg)) {
                ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
                return true;
            }
            return false;
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(message, "V-EKO Tarnwick 5");
    EXPECT_EQ(TheTestApp().GetProfileInt("InsertSilence", "Length", 0), 250u);
}

} // namespace paste_dialogs_test
