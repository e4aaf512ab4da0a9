// Normalizing and converting a recording as the program does it: the user
// answers the dialog, the task runs as the document's task, and the saved
// file is checked with sox.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "CoreResource.h"
#include "TestApp.h"
#include "CommandState.h"
#include "TestSupport.h"
#include "UnixTools.h"
#include "classlib/app/WinApp.h"
#include "document/AudioDoc.h"
#include "classlib/windows/CmdUI.h"
#include "tasks/NormalizeTask.h"
#include "tasks/TaskFixtures.h"

namespace doc_processing_test {

using unix_tools::ScratchFolder;

void ClickButton(HWND hDlg, int nID)
{
    const HWND hButton = ::GetDlgItem(hDlg, nID);
    ::SendMessageA(hButton, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageA(hButton, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

// Answers the dialog with that caption by clicking the button once it shows.
CScript Answer(const char* caption, int nButton)
{
    return CScript([=] {
        const HWND hDlg = FindDialog(caption);
        if (!hDlg)
            return false;
        ClickButton(hDlg, nButton);
        return true;
    });
}

// The conversion's last choice in the profile, which the dialog shows.
void ChooseConversion(int rate, int resolution, int channels, int dither)
{
    for (const auto& [entry, value] : {std::pair{"SampleRate", rate}, std::pair{"Resolution", resolution},
                                       std::pair{"Channels", channels}, std::pair{"DitherMode", dither}})
        TheTestApp().WriteProfileInt("ConvertFormatDlg", entry, value);
}

// Convert Sample Format as the menu sends it to the document.
void ConvertSampleFormat(CAudioDoc& doc)
{
    EXPECT_TRUE(doc.OnCmdMsg(ID_CONVERT_SAMPLE_FORMAT, CN_COMMAND, nullptr, nullptr));
}

void FinishRunningTask(CAudioDoc& doc)
{
    while (doc.m_pRunningTask && doc.m_pRunningTask->IsRunning())
        Sleep(5);
    doc.OnTaskFinished();
}

class AudioDocProcessing : public testing::Test
{
protected:
    // The engine's file filters are found through the registry.
    static void SetUpTestSuite() { ASSERT_EQ(testing_support::RegisterServer("AudioCore.dll"), 0); }
    void SetUp() override
    {
        TheTestApp().m_messages.clear();
        RegDeleteTreeA(HKEY_CURRENT_USER, kTestProfileKey);
    }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, kTestProfileKey); }

    // Opens a file that sox makes in the format with the effects into a new document.
    std::unique_ptr<CAudioDoc> OpenMadeBySox(const std::string& format, const std::string& effects)
    {
        const std::string command = "sox -n " + format + " " + m_folder.unixPath("in.wav") + " " + effects;
        EXPECT_EQ(unix_tools::run(command), 0) << command;
        auto doc = std::make_unique<CAudioDoc>();
        EXPECT_TRUE(doc->OnOpenDocument(m_folder.path("in.wav").c_str()));
        return doc;
    }

    // The maximum amplitude of one channel of the saved file, as sox sees it.
    double PeakOfChannel(int channel)
    {
        const std::string text = Sox("sox " + m_folder.unixPath("out.wav") + " -n remix " + std::to_string(channel) +
                                     " stat 2>&1 | sed -n 's/^Maximum amplitude: *//p'");
        return std::stod(text);
    }

    std::string Sox(const std::string& command)
    {
        EXPECT_EQ(unix_tools::run(command + " > " + m_folder.unixPath("answer.txt")), 0) << command;
        std::ifstream answer(m_folder.path("answer.txt"));
        std::string value;
        answer >> value;
        return value;
    }

    testing_support::ComApartment m_com;
    ScratchFolder m_folder;
};

TEST_F(AudioDocProcessing, NormalizeTakesTheSelectedChannelToTheLevelTheUserChose)
{
    TheTestApp().WriteProfileInt("LastSettings", "Normalize", -30);
    auto doc = OpenMadeBySox("-r 44100 -c 2 -b 16", "synth 2 sine 440 vol 0.5");
    const CSection all(0, doc->GetLength());
    {
        const CScript ok = Answer("Normalize", IDOK);
        ASSERT_TRUE(doc->Normalize(all, 1));
    }
    FinishRunningTask(*doc);

    ASSERT_TRUE(doc->SaveAudio(m_folder.path("out.wav").c_str(), nullptr, nullptr));
    EXPECT_NEAR(PeakOfChannel(1), 0.70795, 1e-3);   // -3.0 dB
    EXPECT_NEAR(PeakOfChannel(2), 0.5, 1e-3);       // not selected
    EXPECT_EQ(AfxGetApp()->GetProfileInt("LastSettings", "Normalize", 0), -30u);
}

TEST_F(AudioDocProcessing, CancelledNormalizeStartsNothing)
{
    auto doc = OpenMadeBySox("-r 8000 -c 1 -b 16", "synth 1 sine 440 vol 0.5");
    const CScript cancel = Answer("Normalize", IDCANCEL);
    EXPECT_FALSE(doc->Normalize(CSection(0, doc->GetLength()), 1));
    EXPECT_EQ(doc->m_pRunningTask, nullptr);
    EXPECT_EQ(AfxGetApp()->GetProfileInt("LastSettings", "Normalize", 99), 99u);
}

TEST_F(AudioDocProcessing, ConversionGivesTheRecordingTheChosenFormatAsOneUndoStep)
{
    ChooseConversion(48000, 24, 1, 2);
    auto doc = OpenMadeBySox("-r 44100 -c 2 -b 16", "synth 3 sine 1000 vol 0.5");
    const auto original = task_test::ReadAll(doc->m_pAudio);
    {
        const CScript ok = Answer("Convert Sample Format", IDOK);
        ConvertSampleFormat(*doc);
    }
    ASSERT_NE(doc->m_pRunningTask, nullptr);
    FinishRunningTask(*doc);
    EXPECT_EQ(doc->GetSampleRate(), 48000);
    EXPECT_EQ(doc->GetChannelCount(), 1);

    ASSERT_TRUE(doc->SaveAudio(m_folder.path("out.wav").c_str(), nullptr, nullptr));
    const std::string out = m_folder.unixPath("out.wav");
    EXPECT_EQ(Sox("soxi -r " + out), "48000");
    EXPECT_EQ(Sox("soxi -c " + out), "1");
    EXPECT_EQ(Sox("soxi -b " + out), "24");
    EXPECT_EQ(Sox("soxi -s " + out), "144000");
    // SoX's own conversion of the same input, and how far ours lies from it.
    ASSERT_EQ(unix_tools::run("sox " + m_folder.unixPath("in.wav") + " -b 24 " + m_folder.unixPath("sox.wav") +
                              " remix 1 rate -v 48k"),
              0);
    const double difference = std::stod(Sox("sox -m -v 1 " + out + " -v -1 " + m_folder.unixPath("sox.wav") +
                                             " -n stat 2>&1 | sed -n 's/^RMS *amplitude: *//p'"));
    EXPECT_LT(difference, 1e-3);

    ASSERT_EQ(doc->m_undoList.size(), 1u);
    EXPECT_STREQ(doc->m_undoList.back()->m_strName, "Converting sample format");
    ASSERT_TRUE(doc->UndoRedo(-1));
    EXPECT_EQ(doc->GetSampleRate(), 44100);
    EXPECT_EQ(doc->GetChannelCount(), 2);
    EXPECT_EQ(task_test::ReadAll(doc->m_pAudio), original);
}

TEST_F(AudioDocProcessing, ACancelledOrRefusedConversionChangesNothing)
{
    ChooseConversion(8000, 8, 1, 2);
    auto doc = OpenMadeBySox("-r 44100 -c 2 -b 16", "synth 1 sine 440 vol 0.5");
    const auto original = task_test::ReadAll(doc->m_pAudio);
    {
        const CScript cancel = Answer("Convert Sample Format", IDCANCEL);
        ConvertSampleFormat(*doc);
    }
    EXPECT_EQ(doc->m_pRunningTask, nullptr);

    // While another task holds the recording the command is off, and a
    // conversion asked for all the same is not started.
    task_test::FakeReader held(std::vector<float>(1000, 0.5f), 1);
    held.Hold();
    ASSERT_TRUE(doc->StartTask(new CNormalizeTask(&held, doc->GetTaskDestination(), 0, 1000, 1, 1.0f)));
    IAudioTask* pBusy = doc->m_pRunningTask.get();
    EXPECT_FALSE(testing_support::CommandEnabled(*doc, ID_CONVERT_SAMPLE_FORMAT));
    {
        const CScript ok = Answer("Convert Sample Format", IDOK);
        ConvertSampleFormat(*doc);
    }
    EXPECT_EQ(doc->m_pRunningTask.get(), pBusy);
    held.Resume();
    doc->OnAbortTask();
    FinishRunningTask(*doc);

    EXPECT_TRUE(testing_support::CommandEnabled(*doc, ID_CONVERT_SAMPLE_FORMAT));
    EXPECT_EQ(doc->GetSampleRate(), 44100);
    EXPECT_EQ(doc->GetChannelCount(), 2);
    EXPECT_EQ(task_test::ReadAll(doc->m_pAudio), original);
    EXPECT_TRUE(doc->m_undoList.empty());
    // The one conversion that got through the dialog changed nothing stored either.
    EXPECT_EQ(AfxGetApp()->GetProfileInt("ConvertFormatDlg", "SampleRate", 0), 8000u);
}

} // namespace doc_processing_test
