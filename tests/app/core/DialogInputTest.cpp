// The dialog steps of the tests on a busy machine: input waits for its
// window, input that does not arrive is given again, and steps that cannot
// go on fail the test instead of leaving a modal dialog up.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "DialogInput.h"

namespace {

using dialog_input::DialogSteps;

// The box's OK button, enabled again by a thread timer a moment later.
HWND g_hDisabledButton = nullptr;

void CALLBACK EnableButtonAgain(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    EnableWindow(g_hDisabledButton, TRUE);
}

void DisableForAMoment(HWND hButton)
{
    g_hDisabledButton = hButton;
    EnableWindow(hButton, FALSE);
    SetTimer(nullptr, 0, 1000, EnableButtonAgain);
}

// A click that comes while its button is disabled is lost; the steps hold it
// back until the button takes it (a disabled control passes the click to its
// dialog, and the box would stay up).
TEST(DialogStepsTest, AClickWaitsForItsButtonToBeEnabled)
{
    const DialogSteps steps("Held Click", {[](HWND hBox) {
                                               if (hBox)
                                                   DisableForAMoment(GetDlgItem(hBox, IDOK));
                                               return hBox != nullptr;
                                           },
                                           dialog_input::Click(IDOK)});
    EXPECT_EQ(MessageBoxA(nullptr, "Click OK once it can be clicked.", "Held Click", MB_OKCANCEL), IDOK);
    EXPECT_TRUE(steps.Finished());
}

// A click that went out while the button was ready but was lost on its way
// (the button disabled before the click reached it) is given again.
TEST(DialogStepsTest, AClickThatDoesNotArriveIsGivenAgain)
{
    const DialogSteps steps("Lost Click", {[clicks = 0](HWND hBox) mutable {
                                if (!hBox || !dialog_input::Click(IDOK)(hBox))
                                    return false;
                                if (++clicks == 1)
                                    DisableForAMoment(GetDlgItem(hBox, IDOK));
                                return true;
                            }});
    EXPECT_EQ(MessageBoxA(nullptr, "The first click on OK is lost.", "Lost Click", MB_OKCANCEL), IDOK);
    EXPECT_TRUE(steps.Finished());
}

// Steps that make no progress fail the test with the step's number and what
// stood in its way, and the dialog is closed: the test goes on.
TEST(DialogStepsTest, StepsWithoutProgressFailNamingTheStepAndCloseTheDialog)
{
    testing::TestPartResultArray failures;
    int answer = 0;
    {
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        const DialogSteps steps("No Progress", {dialog_input::Press(VK_SHIFT), dialog_input::Click(12345)}, 2000);
        answer = MessageBoxA(nullptr, "There is no button 12345.", "No Progress", MB_OKCANCEL);
    }
    EXPECT_EQ(answer, IDCANCEL);
    ASSERT_EQ(failures.size(), 1);
    const std::string message = failures.GetTestPartResult(0).message();
    EXPECT_NE(message.find("Step 2 of 2 on \"No Progress\" made no progress: its input was held back: a click: there "
                           "is no such control."),
              std::string::npos)
        << message;
}

} // namespace
