// The calculator: key sequences and their display (expected texts from
// Python floats formatted by the display rule), errors, memory, the
// keyboard, the layout of its keys, their painting, and the popup of an
// edit field driven with real keys and clicks.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "PanesTestSupport.h"
#include "TestSupport.h"
#include "commandbars/PopupMenu.h"
#include "panes/Calculator.h"
#include "panes/CalculatorButton.h"
#include "panes/CalculatorPopup.h"
#include "panes/Edit.h"
#include "theme/GlobalData.h"

using namespace panes_testing;

namespace {

// Records the additional commands it runs.
class CRecordingCalculator : public CVaroCalculator
{
public:
    std::vector<UINT> extraRun;
    void HandleExtraCommand(UINT command) override { extraRun.push_back(command); }
};

CCalculatorButton* FindKey(CVaroCalculator& calculator, const std::string& text)
{
    for (int index = 0; index < calculator.GetCount(); ++index) {
        auto* key = dynamic_cast<CCalculatorButton*>(calculator.GetButton(index));
        if (key && key->text == text)
            return key;
    }
    return nullptr;
}

// Presses the keys named in the text, separated by spaces.
void Press(CVaroCalculator& calculator, const std::string& keys)
{
    std::istringstream words(keys);
    std::string word;
    while (words >> word) {
        CCalculatorButton* key = FindKey(calculator, word);
        ASSERT_NE(key, nullptr) << word;
        calculator.ActivateMenuItem(key);
    }
}

struct Sequence
{
    const char* keys;
    const char* shown;
};

// Each sequence pressed on a fresh calculator shows its text.
void ExpectShown(const std::vector<Sequence>& sequences)
{
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.keys);
        CVaroCalculator calculator;
        calculator.BuildKeys();
        Press(calculator, sequence.keys);
        EXPECT_EQ(calculator.GetDisplayText(), sequence.shown);
    }
}

TEST(CalculatorTest, KeySequencesShowTheirResults)
{
    ExpectShown({
        {"7 + 3 =", "10"},
        {"7 + 3 = =", "13"},
        {"1 0 - 3 = =", "4"},
        {"2 * 3 + 4 =", "10"},
        {"2 . 5", "2.5"},
        {"2 . 5 . 1", "2.51"},
        {". 5", "0.5"},
        {"0 . 1 + 0 . 2 =", "0.3"},
        {"1 / 3 =", "0.3333333333333333"},
        {"2 / 3 =", "0.6666666666666666"},
        {"1 / 7 =", "0.1428571428571428"},
        {"2 Sqrt", "1.4142135623730951"},
        {"4 1/x", "0.25"},
        {"5 0 + 1 0 %", "5"},
        {"1 / 3 = +/-", "-0.3333333333333333"},
        {"1 2 3 <-", "12"},
        {"1 <-", "0"},
        {"5 M+ C MR", "5"},
        {"5 M+ MC MR", "0"},
        {"5 M+ C MR 4", "4"},
        {"9 CE", "0"},
        {"9 + 5 CE 1 =", "10"},
        {"9 + 5 C 1 =", "1"},
    });
}

TEST(CalculatorTest, ErrorsStopEveryKeyButClearAndClearEntry)
{
    ExpectShown({
        {"1 / 0 =", "Error"},
        {"9 +/- Sqrt", "Error"},
        {"0 1/x", "Error"},
        {"1 / 0 = 5 + 3 =", "Error"},
        {"1 / 0 = C", "0"},
        {"1 / 0 = CE 7", "7"},
    });
}

TEST(CalculatorTest, TheDisplayRuleAndTheRuntimesOwnFormatting)
{
    const struct
    {
        double value;
        const char* shown;
    } values[] = {
        {0.1 + 0.2, "0.3"},
        {1e22, "10000000000000000000000"},
        // Beyond 10^22 the runtime's exponent form.
        {1e23, "1.000000e+23"},
        {-2.5e30, "-2.500000e+30"},
        {1e-17, "0"},
        {123456789.0 * 987654321.0, "121932631112635264"},
    };
    for (const auto& row : values) {
        SCOPED_TRACE(row.shown);
        EXPECT_EQ(CVaroCalculator::FormatValue(row.value), row.shown);
        CVaroCalculator calculator(row.value, 0, nullptr);
        EXPECT_EQ(calculator.GetDisplayText(), row.shown);
    }
    // An overflow is an error, whatever the runtime writes for infinity.
    CVaroCalculator calculator(1e308, 0, nullptr);
    calculator.BuildKeys();
    Press(calculator, "* 1 0 =");
    EXPECT_EQ(calculator.GetDisplayText(), "Error");
}

TEST(CalculatorTest, KeysAndCharactersPressTheirKeys)
{
    CVaroCalculator calculator;
    calculator.BuildKeys();
    for (char c : std::string("12,5*2"))
        EXPECT_TRUE(calculator.HandleShortcutKey(static_cast<UINT>(c), FALSE)) << c;
    EXPECT_TRUE(calculator.HandleShortcutKey(VK_RETURN, TRUE));
    EXPECT_EQ(calculator.GetDisplayText(), "25");
    // A character is no virtual key: Delete (46) clears, the character 46 is the decimal mark.
    EXPECT_TRUE(calculator.HandleShortcutKey(VK_DELETE, TRUE));
    EXPECT_EQ(calculator.GetDisplayText(), "0");
    EXPECT_FALSE(calculator.HandleShortcutKey('a', FALSE));
    // Memory keys need Ctrl.
    EXPECT_FALSE(calculator.HandleShortcutKey('L', TRUE));
    // Outside a popup Escape is the C key.
    Press(calculator, "4");
    EXPECT_TRUE(calculator.HandleShortcutKey(VK_ESCAPE, TRUE));
    EXPECT_EQ(calculator.GetDisplayText(), "0");
}

TEST(CalculatorTest, AdditionalCommandsFollowTheKeysInExtraRows)
{
    CRecordingCalculator calculator;
    calculator.SetExtraCommands({"&Euro", "&Dollar"});
    calculator.BuildKeys();
    EXPECT_EQ(calculator.columns, 5);
    // 27 standard buttons and 2 more: 29 / 5 rounded.
    EXPECT_EQ(calculator.rows, 6);
    CCalculatorButton* euro = FindKey(calculator, "&Euro");
    ASSERT_NE(euro, nullptr);
    EXPECT_EQ(euro->id, 100u);
    EXPECT_EQ(FindKey(calculator, "&Dollar")->id, 101u);
    Press(calculator, "2 + 3");
    EXPECT_TRUE(calculator.HandleShortcutKey('D', FALSE));
    // The pending operation is applied before the command runs.
    EXPECT_EQ(calculator.GetDisplayText(), "5");
    EXPECT_EQ(calculator.extraRun, std::vector<UINT>{101});
    calculator.SetExtraCommands({});
    calculator.BuildKeys();
    EXPECT_EQ(calculator.rows, 5);
}

TEST(CalculatorTest, DigitsPaintBlueAndOperationsRedOverTheLooksFace)
{
    CVaroCalculator calculator;
    calculator.BuildKeys();
    auto colourCount = [&](const char* keyText, COLORREF colour) {
        testing_support::DibSurface surface(40, 30);
        surface.Fill(RGB(255, 255, 255));
        CCalculatorButton* key = FindKey(calculator, keyText);
        calculator.PaintKey(surface.Dc(), {0, 0, 40, 30}, key, 0, key->id);
        int count = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                count += surface.Pixel(x, y) == colour;
        return count;
    };
    EXPECT_GT(colourCount("8", RGB(0, 0, 255)), 0);
    EXPECT_EQ(colourCount("8", RGB(255, 0, 0)), 0);
    EXPECT_GT(colourCount(".", RGB(0, 0, 255)), 0);
    EXPECT_GT(colourCount("MC", RGB(255, 0, 0)), 0);
    EXPECT_EQ(colourCount("MC", RGB(0, 0, 255)), 0);
}

// Child calculators laid out in their hosts.
class CalculatorLayoutTest : public ::testing::Test
{
protected:
    int TextHeight()
    {
        HDC dc = GetDC(nullptr);
        const HGDIOBJ old = SelectObject(dc, uiGlobals.fontRegular.Get());
        TEXTMETRICA metrics = {};
        GetTextMetricsA(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        return metrics.tmHeight;
    }

    ControlHost host;
};

TEST_F(CalculatorLayoutTest, KeysFillTheGridBelowTheDisplayRow)
{
    CVaroCalculator calculator;
    ASSERT_TRUE(calculator.CreateAsChildControl(host.Window(), {10, 10, 310, 260}, 77));
    Pump();
    RECT client;
    calculator.GetClientRect(&client);
    ASSERT_EQ(client.right, 300);
    ASSERT_EQ(client.bottom, 250);
    const int m = 3, t = TextHeight();
    const int keyWidth = (300 - 2 * m) / 5;
    const RECT row = {2 * m, 2 * m, 300 - 2 * m, m + t + 4 * m + 2 - m};
    const RECT back = calculator.GetButton(1)->rect;
    EXPECT_EQ(back, (RECT{m + 4 * keyWidth + m, row.top, m + 5 * keyWidth - m, row.bottom}));
    EXPECT_EQ(calculator.GetButton(0)->rect, (RECT{row.left, row.top, back.left - 2 * m, row.bottom}));
    const int top = row.bottom + m;
    const int rowHeight = (250 - m - top) / 5;
    // "MC" first, "1/x" last.
    EXPECT_EQ(calculator.GetButton(2)->rect, (RECT{2 * m, top + m, m + keyWidth - m, top + rowHeight - m}));
    EXPECT_EQ(calculator.GetButton(26)->rect,
              (RECT{m + 4 * keyWidth + m, top + 4 * rowHeight + m, m + 5 * keyWidth - m, top + 5 * rowHeight - m}));

    // Narrower than 150 pixels: margins of 1, and keys at least 25 wide.
    calculator.SetWindowPos(nullptr, 0, 0, 100, 200, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    const RECT key = calculator.GetButton(2)->rect;
    EXPECT_EQ(key.left, 2);
    EXPECT_EQ(key.right - key.left, 25 - 2);
}

// An edit field with the calculator button in the host.
class CalculatorPopupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 210, 34),
                                host.Window(), 130));
        edit.EnableCalculatorButton();
        edit.SetWindowText("1,5");
        edit.SetFocus();
        Pump();
        host.TakeCommands();
    }

    void TearDown() override
    {
        if (CWnd* popup = edit.GetCalculatorPopup())
            popup->SendMessage(WM_CLOSE);
        Pump();
    }

    CVaroCalculatorPopup* OpenWithAltDown()
    {
        PressChord({VK_MENU, VK_DOWN});
        Pump(100);
        return dynamic_cast<CVaroCalculatorPopup*>(edit.GetCalculatorPopup());
    }

    ControlHost host;
    CVaroEdit edit;
};

TEST_F(CalculatorPopupTest, EqualsWritesTheResultIntoTheFieldAndClosesThePopup)
{
    CVaroCalculatorPopup* popup = OpenWithAltDown();
    ASSERT_NE(popup, nullptr);
    CVaroCalculator& calculator = popup->GetCalculator();
    EXPECT_EQ(calculator.GetDisplayText(), "1.5");
    // Below the field, at its left edge.
    RECT field, shown;
    edit.GetWindowRect(&field);
    popup->GetWindowRect(&shown);
    EXPECT_EQ(shown.left, field.left);
    EXPECT_EQ(shown.top, field.bottom);

    Type("*4");
    PressChord({VK_RETURN});
    Pump(100);
    EXPECT_EQ(TextOf(edit.m_hWnd), "6");
    EXPECT_EQ(edit.GetCalculatorPopup(), nullptr);
    EXPECT_EQ(::GetFocus(), edit.m_hWnd);
    EXPECT_TRUE(EndsWithChangeThenUpdate(host.TakeCommands(), edit));
}

TEST_F(CalculatorPopupTest, EscapeClosesThePopupWithoutWriting)
{
    CVaroCalculatorPopup* popup = OpenWithAltDown();
    ASSERT_NE(popup, nullptr);
    Type("9");
    PressChord({VK_ESCAPE});
    Pump(100);
    EXPECT_EQ(edit.GetCalculatorPopup(), nullptr);
    EXPECT_EQ(TextOf(edit.m_hWnd), "1,5");
    EXPECT_TRUE(ChangeNotifications(host.TakeCommands()).empty());
}

TEST_F(CalculatorPopupTest, ClickedKeysCalculateAndTheButtonClosesThePopupAgain)
{
    CVaroCalculatorPopup* popup = OpenWithAltDown();
    ASSERT_NE(popup, nullptr);
    CVaroCalculator& calculator = popup->GetCalculator();
    auto clickKey = [&](const char* text) {
        RECT key = FindKey(calculator, text)->rect;
        POINT centre = {(key.left + key.right) / 2, (key.top + key.bottom) / 2};
        calculator.ClientToScreen(&centre);
        MoveMouse(centre);
        Click(centre);
    };
    clickKey("+");
    clickKey("2");
    clickKey("=");
    Pump(100);
    EXPECT_EQ(TextOf(edit.m_hWnd), "3.5");
    EXPECT_EQ(edit.GetCalculatorPopup(), nullptr);

    // The field's button opens the popup and closes it again.
    ASSERT_NE(OpenWithAltDown(), nullptr);
    edit.RunBrowseAction();
    Pump(100);
    EXPECT_EQ(edit.GetCalculatorPopup(), nullptr);
}

} // namespace
