// The dialogs of normalizing and noise analysis, answered as a user answers
// them: what they show and what they store.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CoreResource.h"
#include "TestApp.h"
#include "TestSupport.h"
#include "classlib/app/WinApp.h"
#include "classlib/com/ComPtr.h"
#include "dialogs/NormalizeDlg.h"
#include "document/AudioDoc.h"
#include "tasks/NoiseAnalysisTask.h"
#include "tasks/TaskFixtures.h"

namespace processing_dialogs_test {

int ProfileInt(const char* section, const char* entry)
{
    return static_cast<int>(AfxGetApp()->GetProfileInt(section, entry, -1));
}

void Press(HWND hDlg, int nID)
{
    ::SendMessageA(::GetDlgItem(hDlg, nID), BM_CLICK, 0, 0);
}

// Runs the steps one after the other, each on a timer tick once the window
// with its caption shows.
class Steps
{
public:
    struct Step
    {
        const char* caption;
        std::function<void(HWND)> action;
    };
    explicit Steps(std::vector<Step> steps)
        : m_steps(std::move(steps)), m_script([this] {
              if (m_next >= m_steps.size())
                  return true;
              const HWND hDlg = FindDialog(m_steps[m_next].caption);
              if (!hDlg)
                  return false;
              m_steps[m_next++].action(hDlg);
              return m_next >= m_steps.size();
          })
    {
    }
    bool Done() const { return m_next == m_steps.size(); }

private:
    std::vector<Step> m_steps;
    size_t m_next = 0;
    CScript m_script;
};

class ProcessingDialogs : public testing::Test
{
protected:
    void SetUp() override
    {
        TheTestApp().m_messages.clear();
        TheTestApp().m_answer = IDOK;
        RegDeleteTreeA(HKEY_CURRENT_USER, kTestProfileKey);
    }
    void TearDown() override
    {
        TheTestApp().m_answer = IDOK;
        RegDeleteTreeA(HKEY_CURRENT_USER, kTestProfileKey);
    }

    // The dialogs hold the engine's controls.
    testing_support::ComApartment m_com;
};

TEST_F(ProcessingDialogs, NormalizeShowsTheLastLevelAndStoresTheNewOne)
{
    TheTestApp().WriteProfileInt("LastSettings", "Normalize", -30);
    CNormalizeDlg dlg;
    long shown = 0;
    Steps steps({{"Normalize", [&](HWND hDlg) {
                      const HWND hLevel = ::GetDlgItem(hDlg, IDC_NORMALIZE_LEVEL);
                      CComQIPtr<ILevelControl>(dlg.m_levelControl.GetControlUnknown())->get_Value(&shown);
                      ::SendMessageA(hLevel, WM_KEYDOWN, VK_RIGHT, 0);   // one step up: 3 tenths
                      ::SendMessageA(hLevel, WM_KEYUP, VK_RIGHT, 0);
                      ::SendMessageA(::GetDlgItem(hDlg, IDOK), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
                      ::SendMessageA(::GetDlgItem(hDlg, IDOK), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
                  }}});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, -30);
    EXPECT_EQ(dlg.m_nLevel, -27);
    EXPECT_FLOAT_EQ(dlg.m_fGain, static_cast<float>(std::pow(10.0, -27 / 200.0)));
    EXPECT_EQ(ProfileInt("LastSettings", "Normalize"), -27);
}

TEST_F(ProcessingDialogs, TheHelpAfterANoiseAnalysisCanBeSwitchedOff)
{
    std::vector<float> noise(20000);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = 0.01f * static_cast<float>((i * 7919) % 101) - 0.5f;
    std::unique_ptr<CAudioDoc> doc(task_test::NewDocumentWith(noise, 1));
    {
        Steps steps({{"Noise Analysis Completed", [&](HWND hDlg) {
                          Press(hDlg, IDC_NOISE_DONT_SHOW);
                          Press(hDlg, IDOK);
                      }}});
        ASSERT_TRUE(task_test::RunOnDocument(*doc, new CNoiseAnalysisTask(CSection(0, 20000), doc.get(), 1, false)));
        EXPECT_TRUE(steps.Done());
    }
    EXPECT_EQ(ProfileInt("General", "ShowNoiseAnalysisDialog"), 0);
    // The next analysis ends without the dialog.
    doc->m_noiseProfile.Destroy();
    ASSERT_TRUE(task_test::RunOnDocument(*doc, new CNoiseAnalysisTask(CSection(0, 20000), doc.get(), 1, false)));
    EXPECT_NE(doc->m_noiseProfile.Get(), nullptr);
}

} // namespace processing_dialogs_test
