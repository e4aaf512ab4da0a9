// Combo and edit boxes on toolbars: typed text and chosen items send the
// button's command once and show in every copy of the command; the items
// stay with the button when its window goes.
#include <gtest/gtest.h>

#include <algorithm>

#include "BarsTestSupport.h"
#include "commandbars/ToolbarComboBoxButton.h"
#include "commandbars/ToolbarEditBoxButton.h"
#include "customize/ButtonsTextList.h"
#include "theme/GlobalData.h"

using namespace bars_testing;

namespace {

constexpr UINT comboCommand = 501;

using testing_support::Type;

std::string WindowText(HWND window)
{
    char text[64] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// The pixels of one colour that the bar paints between the bottom of the
// button's window and the bottom of the button.
int PixelsBelowWindow(CVaroToolBar& bar, const CVaroToolbarButton& button, HWND window, COLORREF colour)
{
    RECT below;
    GetWindowRect(window, &below);
    MapWindowPoints(nullptr, bar.m_hWnd, reinterpret_cast<POINT*>(&below), 2);
    std::unique_ptr<testing_support::DibSurface> surface;
    PaintBar(bar, surface);
    int count = 0;
    for (int y = below.bottom + 1; y < button.rect.bottom; ++y)
        for (int x = button.rect.left; x < button.rect.right; ++x)
            count += surface->Pixel(x, y) == colour;
    return count;
}

// With text labels on, a hosted button's text shows below its window: in the
// colour given, grey while the button is disabled, and nothing without a text.
template <typename Button>
void CheckTextBelow(CVaroToolBar& bar, Button& button, COLORREF textColour, CFrameWnd* frame)
{
    button.text = "Find";
    bar.SetTextLabels(TRUE);
    frame->RecalcLayout();
    Pump(50);
    ASSERT_TRUE(button.textBelow);
    HWND window = button.GetHwnd();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(textColour, uiGlobals.colorGrayText);
    EXPECT_GT(PixelsBelowWindow(bar, button, window, textColour), 0);
    EXPECT_EQ(PixelsBelowWindow(bar, button, window, uiGlobals.colorGrayText), 0);
    const UINT style = button.style;
    button.SetStyle(style | VARO_TBBS_DISABLED);
    EXPECT_EQ(PixelsBelowWindow(bar, button, window, textColour), 0);
    EXPECT_GT(PixelsBelowWindow(bar, button, window, uiGlobals.colorGrayText), 0);
    button.SetStyle(style);
    button.text.clear();
    EXPECT_EQ(PixelsBelowWindow(bar, button, window, textColour), 0);
}

// The demonstration frame with a copy of one hosting button first on each toolbar.
template <typename Button>
class HostedButtonTest : public DemoFrameTest
{
protected:
    template <typename Make>
    void PutOnBothBars(Make make)
    {
        for (CVaroToolBar* bar : {&frame->fileBar, &frame->editBar}) {
            std::unique_ptr<Button> made = make();
            copies.push_back(made.get());
            std::unique_ptr<CVaroToolbarButton> button = std::move(made);
            ASSERT_EQ(bar->InsertButton(button, 0), 0);
            bar->AdjustLayout();
            bar->RecalcSizeIfChanged(TRUE);
        }
        frame->RecalcLayout();
        frame->SetForegroundWindow();
        Pump(100);
        frame->commands.clear();
    }

    std::vector<Button*> copies;
};

class ComboBoxButtonTest : public HostedButtonTest<CVaroToolbarComboBoxButton>
{
protected:
    void SetUp() override
    {
        DemoFrameTest::SetUp();
        PutOnBothBars([] {
            auto combo = std::make_unique<CVaroToolbarComboBoxButton>(comboCommand, -1, CBS_DROPDOWN, 120);
            for (const char* item : {"Mono", "Stereo", "Surround"})
                combo->AddItem(item);
            return combo;
        });
    }

    // The middle of the combo's text on the screen.
    static POINT TextArea(CVaroToolbarComboBoxButton& combo)
    {
        RECT rect;
        GetWindowRect(combo.GetEditCtrl()->m_hWnd, &rect);
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    std::vector<CVaroToolbarComboBoxButton*>& combos = copies;
};

TEST_F(ComboBoxButtonTest, TypedTextSendsTheCommandOnceAndShowsInEveryCopy)
{
    ASSERT_NE(combos[0]->GetEditCtrl(), nullptr);
    Click(TextArea(*combos[0]));
    ASSERT_EQ(GetFocus(), combos[0]->GetEditCtrl()->m_hWnd);
    SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
    Type("Quad");
    EXPECT_EQ(WindowText(combos[1]->GetEditCtrl()->m_hWnd), "Quad");
    EXPECT_TRUE(frame->commands.empty());
    PressChord({VK_RETURN});
    Pump(100);
    EXPECT_EQ(frame->commands, std::vector<UINT>{comboCommand});
    EXPECT_EQ(combos[0]->GetText(), "Quad");
    EXPECT_EQ(combos[1]->GetText(), "Quad");
}

TEST_F(ComboBoxButtonTest, AChosenItemIsChosenInEveryCopyWithOneCommand)
{
    combos[0]->SelectItem(0, FALSE);
    RECT rect = combos[0]->rect;
    POINT arrow = {rect.right - 6, (rect.top + rect.bottom) / 2};
    frame->fileBar.ClientToScreen(&arrow);
    Click(arrow);
    ASSERT_TRUE(combos[0]->GetComboBox()->GetDroppedState());
    PressChord({VK_DOWN});
    PressChord({VK_RETURN});
    Pump(100);
    EXPECT_EQ(combos[0]->GetCurSel(), 1);
    EXPECT_EQ(combos[1]->GetCurSel(), 1);
    EXPECT_EQ(WindowText(combos[1]->GetEditCtrl()->m_hWnd), "Stereo");
    // The list's moves and the choice are commands of the copy chosen in; the other copy sends none.
    ASSERT_FALSE(frame->commands.empty());
    EXPECT_EQ(std::count(frame->commands.begin(), frame->commands.end(), comboCommand),
              static_cast<std::ptrdiff_t>(frame->commands.size()));
}

TEST_F(ComboBoxButtonTest, TheButtonKeepsItsItemsWithoutItsWindows)
{
    CVaroToolbarComboBoxButton& combo = *combos[1];
    EXPECT_EQ(combo.AddItem("mono"), 2);
    EXPECT_EQ(combo.GetCount(), 3);
    ASSERT_TRUE(combo.SelectItem(2));
    EXPECT_FALSE(combo.SelectItem(3));
    EXPECT_EQ(combo.GetCurSel(), 2);

    // Dragged to another bar: a copy made from its saved form, in a bar of its own.
    std::unique_ptr<CVaroToolbarButton> moved = CVaroToolbarButton::CreateFromArchive(combo.ToArchive());
    auto* copy = dynamic_cast<CVaroToolbarComboBoxButton*>(moved.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(frame->editBar.RemoveButton(0));
    ASSERT_EQ(frame->fileBar.InsertButton(moved, 2), 2);
    frame->fileBar.AdjustLayout();
    ASSERT_NE(copy->GetComboBox(), nullptr);
    EXPECT_EQ(copy->GetComboBox()->GetCount(), 3);
    EXPECT_EQ(copy->GetComboBox()->GetCurSel(), 2);
    EXPECT_EQ(WindowText(copy->GetEditCtrl()->m_hWnd), "Surround");
    ASSERT_TRUE(copy->SelectItem(-1));
    EXPECT_EQ(copy->GetText(), "");
}

// A combo that draws its own items, and remembers what it was asked to draw.
class CRecordingCombo : public CComboBox
{
public:
    void DrawItem(LPDRAWITEMSTRUCT item) override { drawn.push_back(*item); }
    void MeasureItem(LPMEASUREITEMSTRUCT item) override { item->itemHeight = 16; }

    std::vector<DRAWITEMSTRUCT> drawn;
};

class COwnerDrawnComboButton : public CVaroToolbarComboBoxButton
{
public:
    using CVaroToolbarComboBoxButton::CVaroToolbarComboBoxButton;

    CRecordingCombo* made = nullptr;

protected:
    std::unique_ptr<CComboBox> CreateCombo(CWnd* parent, const RECT& area) override
    {
        auto recording = std::make_unique<CRecordingCombo>();
        if (!recording->Create(comboStyle, area, parent, id))
            return nullptr;
        made = recording.get();
        return recording;
    }
};

using OwnerDrawnComboTest = DemoFrameTest;

// The flat face of an owner-drawn combo shows the chosen item as the combo draws it.
TEST_F(OwnerDrawnComboTest, TheComboDrawsTheChosenItemOnTheFace)
{
    auto made = std::make_unique<COwnerDrawnComboButton>(comboCommand, -1,
                                                          CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 120);
    COwnerDrawnComboButton& combo = *made;
    combo.AddItem("Mono", 11);
    combo.AddItem("Stereo", 22);
    std::unique_ptr<CVaroToolbarButton> button = std::move(made);
    ASSERT_EQ(frame->fileBar.InsertButton(button, 0), 0);
    frame->fileBar.AdjustLayout();
    frame->RecalcLayout();
    Pump(50);
    ASSERT_NE(combo.made, nullptr);
    ASSERT_TRUE(combo.SelectItem(1, FALSE));
    for (const bool disabled : {false, true}) {
        SCOPED_TRACE(disabled ? "disabled" : "enabled");
        if (disabled)
            combo.SetStyle(combo.style | VARO_TBBS_DISABLED);
        combo.made->drawn.clear();
        std::unique_ptr<testing_support::DibSurface> surface;
        PaintBar(frame->fileBar, surface);
        ASSERT_EQ(combo.made->drawn.size(), 1u);
        const DRAWITEMSTRUCT& item = combo.made->drawn[0];
        EXPECT_EQ(item.CtlType, static_cast<UINT>(ODT_COMBOBOX));
        EXPECT_EQ(item.CtlID, comboCommand);
        EXPECT_EQ(item.itemID, 1u);
        EXPECT_EQ(item.itemData, 22u);
        EXPECT_EQ(item.hwndItem, combo.made->m_hWnd);
        EXPECT_TRUE(item.itemState & ODS_COMBOBOXEDIT);
        EXPECT_EQ((item.itemState & ODS_DISABLED) != 0, disabled);
        RECT inside;
        EXPECT_TRUE(IntersectRect(&inside, &item.rcItem, &combo.rect) && EqualRect(&inside, &item.rcItem));
    }
}

class CPromptComboButton : public CVaroToolbarComboBoxButton
{
public:
    using CVaroToolbarComboBoxButton::CVaroToolbarComboBoxButton;
    std::string GetPrompt() const override { return "Type a question"; }
};

// The pixels of one colour that the window shows.
int PixelsShown(HWND window, COLORREF colour)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT client;
    GetClientRect(window, &client);
    testing_support::DibSurface surface(client.right, client.bottom);
    HDC shown = GetDC(window);
    BitBlt(surface.Dc(), 0, 0, surface.Width(), surface.Height(), shown, 0, 0, SRCCOPY);
    ReleaseDC(window, shown);
    int count = 0;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            count += surface.Pixel(x, y) == colour;
    return count;
}

// An empty combo shows its prompt in grey until it has the focus or a text.
TEST_F(OwnerDrawnComboTest, AnEmptyComboShowsItsPromptUntilItIsUsed)
{
    auto made = std::make_unique<CPromptComboButton>(comboCommand, -1, CBS_DROPDOWN, 150);
    CPromptComboButton& combo = *made;
    std::unique_ptr<CVaroToolbarButton> button = std::move(made);
    ASSERT_EQ(frame->fileBar.InsertButton(button, 0), 0);
    frame->fileBar.AdjustLayout();
    frame->RecalcLayout();
    frame->SetForegroundWindow();
    Pump(50);
    ASSERT_NE(combo.GetEditCtrl(), nullptr);
    const HWND edit = combo.GetEditCtrl()->m_hWnd;
    EXPECT_GT(PixelsShown(edit, uiGlobals.colorGrayText), 0);
    RECT rect;
    GetWindowRect(edit, &rect);
    Click({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    ASSERT_EQ(GetFocus(), edit);
    EXPECT_EQ(PixelsShown(edit, uiGlobals.colorGrayText), 0);
    Type("hi");
    frame->SetFocus();
    Pump(50);
    EXPECT_EQ(PixelsShown(edit, uiGlobals.colorGrayText), 0);
    SetWindowTextA(edit, "");
    EXPECT_GT(PixelsShown(edit, uiGlobals.colorGrayText), 0);
}

TEST_F(ComboBoxButtonTest, TextLabelsShowTheButtonsTextBelowTheCombo)
{
    CheckTextBelow(frame->fileBar, *combos[0], uiGlobals.colorBarText, frame);
}

} // namespace

namespace {

constexpr UINT editCommand = 601;

class EditBoxButtonTest : public HostedButtonTest<CVaroToolbarEditBoxButton>
{
protected:
    void SetUp() override
    {
        DemoFrameTest::SetUp();
        PutOnBothBars([] { return std::make_unique<CVaroToolbarEditBoxButton>(editCommand, -1, ES_AUTOHSCROLL, 100); });
    }

    std::vector<CVaroToolbarEditBoxButton*>& edits = copies;
};

TEST_F(EditBoxButtonTest, TypingSendsTheCommandAndUpdatesEveryCopyOnce)
{
    RECT rect;
    GetWindowRect(edits[1]->GetHwnd(), &rect);
    Click({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    ASSERT_EQ(GetFocus(), edits[1]->GetHwnd());
    Type("ab");
    Pump(100);
    // One command per change, from the copy typed in only.
    EXPECT_EQ(frame->commands, (std::vector<UINT>{editCommand, editCommand}));
    EXPECT_EQ(WindowText(edits[0]->GetHwnd()), "ab");
    EXPECT_EQ(edits[0]->GetContents(), "ab");

    frame->commands.clear();
    edits[0]->SetContents("ab");
    Pump(100);
    EXPECT_TRUE(frame->commands.empty());
    // Saved with what the window shows; a button without a window saves nothing typed.
    EXPECT_EQ(edits[0]->ToArchive().controlText, "ab");
    EXPECT_EQ(CVaroToolbarEditBoxButton(editCommand, -1).ToArchive().controlText, "");
}

// An edit box with the calculator button whose calculator records the values it was opened on.
class CCalculatorEditButton : public CVaroToolbarEditBoxButton
{
public:
    class CRecordingEdit : public CVaroToolbarEditCtrl
    {
    public:
        using CVaroToolbarEditCtrl::CVaroToolbarEditCtrl;
        std::vector<double> opened;

    protected:
        CWnd* CreateCalculatorPopup(double value, const std::vector<std::string>&) override
        {
            opened.push_back(value);
            return nullptr;
        }
    };

    using CVaroToolbarEditBoxButton::CVaroToolbarEditBoxButton;
    CRecordingEdit* made = nullptr;

protected:
    std::unique_ptr<CVaroToolbarEditCtrl> CreateEdit(CWnd* parent, const RECT& area) override
    {
        auto recording = std::make_unique<CRecordingEdit>(*this);
        if (!recording->Create(editStyle, area, parent, id))
            return nullptr;
        if (calculator)
            recording->EnableCalculatorButton();
        made = recording.get();
        return recording;
    }
};

using CalculatorEditTest = DemoFrameTest;

TEST_F(CalculatorEditTest, TheFieldTakesANumberAndItsButtonOpensTheCalculatorOnIt)
{
    auto made = std::make_unique<CCalculatorEditButton>(editCommand, -1, ES_AUTOHSCROLL, 120);
    made->calculator = TRUE;
    CCalculatorEditButton& button = *made;
    std::unique_ptr<CVaroToolbarButton> owned = std::move(made);
    ASSERT_EQ(frame->fileBar.InsertButton(owned, 0), 0);
    frame->fileBar.AdjustLayout();
    frame->RecalcLayout();
    frame->SetForegroundWindow();
    Pump(100);
    ASSERT_NE(button.made, nullptr);
    CCalculatorEditButton::CRecordingEdit& edit = *button.made;
    ASSERT_EQ(edit.GetBrowseMode(), CVaroEdit::BrowseCalculator);
    // The button takes the right end of the window, outside the field's client area.
    RECT window, client;
    edit.GetWindowRect(&window);
    edit.GetClientRect(&client);
    const RECT browse = edit.GetBrowseButtonRect();
    // The 16-pixel calculator picture and 4 pixels on each side.
    EXPECT_EQ(browse.right - browse.left, 24);
    EXPECT_EQ(browse.left, client.right);
    EXPECT_LE(window.right - window.left - client.right, browse.right - browse.left + 4);
    // The picture's black keys in the middle of the button's face.
    {
        POINT corner = {browse.left, browse.top};
        edit.ClientToScreen(&corner);
        testing_support::DibSurface shown(browse.right - browse.left, browse.bottom - browse.top);
        HDC windowDc = GetWindowDC(edit.m_hWnd);
        BitBlt(shown.Dc(), 0, 0, shown.Width(), shown.Height(), windowDc, corner.x - window.left,
               corner.y - window.top, SRCCOPY);
        ReleaseDC(edit.m_hWnd, windowDc);
        int black = 0;
        for (int y = shown.Height() / 2 - 4; y < shown.Height() / 2 + 4; ++y)
            for (int x = shown.Width() / 2 - 4; x < shown.Width() / 2 + 4; ++x)
                black += shown.Pixel(x, y) == RGB(0, 0, 0);
        EXPECT_GT(black, 0);
    }

    Click({(window.left + client.right / 2), (window.top + window.bottom) / 2});
    ASSERT_EQ(GetFocus(), edit.m_hWnd);
    // Letters, a second decimal mark and a minus after the first digit are swallowed.
    Type("1,5a.-");
    EXPECT_EQ(WindowText(edit.m_hWnd), "1,5");

    POINT onButton = {(browse.left + browse.right) / 2, (browse.top + browse.bottom) / 2};
    edit.ClientToScreen(&onButton);
    MoveMouse(onButton);
    Click(onButton);
    EXPECT_EQ(edit.opened, std::vector<double>{1.5});
    // Pressed on the button and released beside it: nothing opens.
    MouseDown(onButton);
    MoveMouse({window.left + 5, onButton.y});
    MouseUp();
    EXPECT_EQ(edit.opened.size(), 1u);
    // The keyboard opens it too.
    edit.SetFocus();
    PressChord({VK_MENU, VK_DOWN});
    EXPECT_EQ(edit.opened, (std::vector<double>{1.5, 1.5}));
}

TEST_F(EditBoxButtonTest, TextLabelsShowTheButtonsTextBelowTheEditBox)
{
    CheckTextBelow(frame->fileBar, *edits[0], uiGlobals.colorButtonText, frame);
    // Repainting the button repaints its text, not the window above it.
    edits[0]->text = "Find";
    frame->fileBar.AdjustLayout();
    const RECT repainted = edits[0]->GetInvalidateRect();
    EXPECT_GT(repainted.bottom, edits[0]->rect.bottom);
    EXPECT_GT(repainted.left, edits[0]->rect.left);
    EXPECT_LT(repainted.right, edits[0]->rect.right);
}

} // namespace

namespace {

// A hosting button whose tooltip text may be its own.
template <typename Button>
class CTipButton : public Button
{
public:
    using Button::Button;
    BOOL GetCustomToolTipText(std::string& text) const override
    {
        if (custom.empty())
            return FALSE;
        text = custom;
        return TRUE;
    }
    std::string custom;
};

// The tooltip shown once the mouse, coming from below the bar, rests on the middle of the rectangle.
std::string TooltipOver(CVaroToolBar& bar, RECT screen)
{
    const POINT centre = {(screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2};
    MoveMouse({centre.x, screen.bottom + 80});
    Pump(300);
    MoveMouse({centre.x - 2, centre.y});
    MoveMouse(centre);
    Pump(1500);
    return VisibleTooltipText(bar);
}

RECT ScreenRect(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

class HostedToolTipTest : public DemoFrameTest
{
protected:
    template <typename Button>
    Button& Insert(std::unique_ptr<Button> made)
    {
        Button& button = *made;
        std::unique_ptr<CVaroToolbarButton> owned = std::move(made);
        EXPECT_EQ(frame->fileBar.InsertButton(owned, 0), 0);
        frame->fileBar.AdjustLayout();
        frame->RecalcLayout();
        frame->SetForegroundWindow();
        Pump(100);
        return button;
    }
};

TEST_F(HostedToolTipTest, AnEditBoxShowsItsCommandsTooltipOverItsWindow)
{
    auto& edit = Insert(std::make_unique<CTipButton<CVaroToolbarEditBoxButton>>(ID_DEMO_OPEN, -1, ES_AUTOHSCROLL, 100));
    ASSERT_NE(edit.GetHwnd(), nullptr);
    EXPECT_EQ(TooltipOver(frame->fileBar, ScreenRect(edit.GetHwnd())), "Open");
    // The button's own text replaces the command's from the next layout on.
    edit.custom = "Name of the recording";
    frame->fileBar.AdjustLayout();
    EXPECT_EQ(TooltipOver(frame->fileBar, ScreenRect(edit.GetHwnd())), "Name of the recording");
}

TEST_F(HostedToolTipTest, AComboShowsItsOwnTooltipWhereverTheMouseMeetsIt)
{
    // An editable flat combo: the mouse meets its edit window; a list: the bar, over the button.
    for (const DWORD comboStyle : {static_cast<DWORD>(CBS_DROPDOWN), static_cast<DWORD>(CBS_DROPDOWNLIST)}) {
        SCOPED_TRACE(comboStyle);
        using TipCombo = CTipButton<CVaroToolbarComboBoxButton>;
        auto& combo = Insert(std::make_unique<TipCombo>(ID_DEMO_OPEN, -1, comboStyle, 120));
        combo.custom = "Channels";
        frame->fileBar.AdjustLayout();
        RECT area = combo.rect;
        frame->fileBar.ClientToScreen(&area);
        if (combo.GetEditCtrl())
            area = ScreenRect(combo.GetEditCtrl()->m_hWnd);
        else
            area.right -= 30;
        EXPECT_EQ(TooltipOver(frame->fileBar, area), "Channels");
        ASSERT_TRUE(frame->fileBar.RemoveButton(0));
        frame->fileBar.AdjustLayout();
    }
}

// The hosted window's face at the right end of a command-list row: window colour in a frame of the bar's shadow.
TEST_F(HostedToolTipTest, CommandListRowsShowTheWindowsFace)
{
    struct Case
    {
        std::unique_ptr<CVaroToolbarButton> button;
        int minWidth, inset;
    };
    std::vector<Case> cases;
    cases.push_back({std::make_unique<CVaroToolbarEditBoxButton>(ID_DEMO_OPEN, -1), 8, 2});
    cases.push_back({std::make_unique<CVaroToolbarComboBoxButton>(ID_DEMO_OPEN, -1), 20, 1});
    for (Case& c : cases) {
        testing_support::DibSurface row(200, 24);
        CVaroToolbarButton plain(0, -1, "Find");
        const int used = plain.DrawInCustomizeList(row.Dc(), {0, 0, 200, 24}, FALSE);
        EXPECT_EQ(c.button->DrawInCustomizeList(row.Dc(), {0, 0, 200, 24}, FALSE), 200);
        row.Fill(RGB(1, 2, 3));
        CButtonsTextList::DrawButtonItem(row.Dc(), {0, 0, 200, 24}, *c.button, "Find", FALSE);
        const int left = 200 - std::max(c.minWidth, 200 - used - 10) + c.inset;
        EXPECT_EQ(row.Pixel(left, 12), uiGlobals.colorBarShadow) << c.inset;
        EXPECT_EQ(row.Pixel(left + 2, 12), uiGlobals.colorWindow) << c.inset;
        EXPECT_NE(row.Pixel(left - 1, 12), uiGlobals.colorBarShadow) << c.inset;
    }
}

TEST_F(HostedToolTipTest, CentredCombosSitInTheMiddleOfTallRows)
{
    struct Restore
    {
        ~Restore()
        {
            CVaroToolbarComboBoxButton::centerVertically = FALSE;
            CVaroToolBar::SetSizes({23, 22}, {16, 15});
        }
    } restore;
    // Rows taller than a combo: the buttons are 40 pixels high.
    CVaroToolBar::SetSizes({40, 40}, {16, 15});
    for (const BOOL centred : {FALSE, TRUE}) {
        // The switch is set before the combo is placed, as a program sets it once at its start.
        CVaroToolbarComboBoxButton::centerVertically = centred;
        auto& combo = Insert(std::make_unique<CVaroToolbarComboBoxButton>(ID_DEMO_OPEN, -1, CBS_DROPDOWNLIST, 120));
        RECT window = ScreenRect(combo.GetHwnd());
        MapWindowPoints(nullptr, frame->fileBar.m_hWnd, reinterpret_cast<POINT*>(&window), 2);
        const int rowTop = frame->fileBar.GetButton(1)->rect.top;
        const int room = frame->fileBar.GetRowHeight() - (window.bottom - window.top);
        ASSERT_GT(room, 4);
        EXPECT_EQ(window.top, rowTop + (centred ? room / 2 : 0)) << centred;
        // The painted face follows the window.
        EXPECT_EQ(combo.rect.top, window.top) << centred;
        ASSERT_TRUE(frame->fileBar.RemoveButton(0));
    }
}

} // namespace
