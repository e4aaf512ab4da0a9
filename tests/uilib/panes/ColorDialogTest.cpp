// The colour dialog: the values it opens with, typing into the Custom page,
// the clipboard text, and a double-click that chooses a colour.
#include <gtest/gtest.h>

#include "PickersTestSupport.h"
#include "TestSupport.h"
#include "WindowInput.h"
#include "panes/ColorDialog.h"
#include "panes/ColorDialogResource.h"
#include "panes/PropertySheetCtrl.h"

using namespace pickers_testing;

namespace {

// The dialog shown modeless, with the Custom page made.
struct OpenDialog
{
    CVaroColorDialog dialog;

    explicit OpenDialog(COLORREF colour) : dialog(colour)
    {
        dialog.Create(IDD_VARO_COLOR_DIALOG, nullptr);
        dialog.ShowWindow(SW_SHOW);
        if (dialog.GetSheet())
            dialog.GetSheet()->SetActivePage(1);
        testing_support::Pump(50);
    }
    ~OpenDialog()
    {
        if (dialog.m_hWnd)
            dialog.DestroyWindow();
    }
    int Value(int id) { return static_cast<int>(dialog.CustomPage().GetDlgItemInt(id, nullptr, FALSE)); }
};

std::string ClipboardText()
{
    std::string text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(CF_TEXT))
        if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
            text = bytes;
            GlobalUnlock(data);
        }
    CloseClipboard();
    return text;
}

} // namespace

TEST(ColorDialog, OpensWithRedInBothHalvesAndItsSixValues)
{
    OpenDialog open(RGB(255, 0, 0));
    ASSERT_TRUE(open.dialog.GetSheet());
    EXPECT_EQ(open.dialog.Preview().GetColor(), RGB(255, 0, 0));
    const struct
    {
        int id, value;
    } values[] = {{IDC_VARO_COLOR_RED, 255}, {IDC_VARO_COLOR_GREEN, 0}, {IDC_VARO_COLOR_BLUE, 0},
                  {IDC_VARO_COLOR_HUE, 0},   {IDC_VARO_COLOR_LUM, 128}, {IDC_VARO_COLOR_SAT, 255}};
    for (const auto& v : values)
        EXPECT_EQ(open.Value(v.id), v.value) << v.id;
    // After snapping, one cell of the hexagon holds pure red.
    const CCellObj* marked = open.dialog.StandardPage().hexagon.FindMarkedCell();
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->colour, RGB(255, 0, 0));
}

TEST(ColorDialog, RedAbove255IsTaken255)
{
    OpenDialog open(RGB(10, 20, 30));
    open.dialog.CustomPage().SetDlgItemText(IDC_VARO_COLOR_RED, "300");
    EXPECT_EQ(open.dialog.GetChosenColor(), RGB(255, 20, 30));
    EXPECT_EQ(open.Value(IDC_VARO_COLOR_RED), 255);
    EXPECT_EQ(open.dialog.StandardPage().hexagon.GetColor(), RGB(255, 20, 30));
}

TEST(ColorDialog, CtrlCAndCtrlInsertCopyTheNewColour)
{
    OpenDialog open(RGB(1, 2, 3));
    open.dialog.SetForegroundWindow();
    open.dialog.GetDlgItem(IDOK)->SetFocus();
    for (WORD key : {WORD('C'), WORD(VK_INSERT)}) {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
        testing_support::PressChord({VK_CONTROL, key});
        testing_support::Pump(60);
        EXPECT_EQ(ClipboardText(), "RGB (1, 2, 3)") << key;
    }
}

TEST(ColorDialog, DoubleClickOnAHexagonCellChoosesItsColour)
{
    CVaroColorDialog dialog(RGB(0, 0, 0));
    static CVaroColorDialog* running = nullptr;
    static COLORREF clicked = 0;
    running = &dialog;
    SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        CVaroColorPickerCtrl& hexagon = running->StandardPage().hexagon;
        const CCellObj& cell = *hexagon.GetCells()[20];
        clicked = cell.colour;
        POINT point = {cell.x, cell.y};
        ::ClientToScreen(hexagon.m_hWnd, &point);
        testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, point);
        for (int i = 0; i < 2; ++i) {
            testing_support::SendMouse(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE, point);
            testing_support::SendMouse(MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE, point);
        }
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetChosenColor(), clicked);
    EXPECT_NE(clicked, 0u);
}
