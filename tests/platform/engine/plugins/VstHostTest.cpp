// The VST 2 host over the project's test plug-ins: loading, processing,
// programs, program and bank files, the editor, and plug-ins that crash or
// hang.
#include "TestSupport.h"
#include "VstHostProbe.h"
#include "plugins/VstHost.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string BinFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::string PlugIn(const char* name)
{
    return BinFolder() + name + ".dll";
}

std::vector<std::uint8_t> FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string TempPath(const char* name)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

// Interleaved stereo: left 0.5, right -0.25 on every frame.
std::vector<float> Stereo(size_t frames)
{
    std::vector<float> samples(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        samples[2 * i] = 0.5f;
        samples[2 * i + 1] = -0.25f;
    }
    return samples;
}

class VstGainPanTest : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override { ASSERT_EQ(m_host.Load(PlugIn(GetParam())), S_OK) << m_host.Error(); }
    CVstHost m_host;
};

// Programs switch the gain and pan that processing applies, blocks longer
// than the prepared size included.
TEST_P(VstGainPanTest, ProcessesWithTheChosenProgram)
{
    EXPECT_EQ(m_host.EffectName(), "Test Gain/Pan");
    ASSERT_EQ(m_host.ProgramCount(), 3);
    EXPECT_EQ(m_host.ProgramName(1), "Half Left");
    ASSERT_EQ(m_host.Prepare(44100, 2, 256), S_OK);

    struct
    {
        int program;
        float left, right;
    } const cases[] = {{0, 0.5f, -0.25f}, {1, 0.25f, 0.0f}, {2, 0.0f, -0.5f}};
    for (const auto& c : cases) {
        ASSERT_EQ(m_host.SetProgram(c.program), S_OK);
        EXPECT_EQ(m_host.CurrentProgram(), c.program);
        auto samples = Stereo(1000);
        ASSERT_EQ(m_host.Process(samples.data(), 1000), S_OK);
        for (size_t i = 0; i < 1000; ++i) {
            ASSERT_FLOAT_EQ(samples[2 * i], c.left) << "program " << c.program;
            ASSERT_FLOAT_EQ(samples[2 * i + 1], c.right) << "program " << c.program;
        }
    }
}

// A program and a bank written, the plug-in changed, the files read back:
// the plug-in is as before and writes the same bytes again.
TEST_P(VstGainPanTest, ProgramAndBankFilesRoundTripByteExact)
{
    const std::string fxp = TempPath("tarnwick-test.fxp"), fxb = TempPath("tarnwick-test.fxb");
    ASSERT_EQ(m_host.SetProgram(1), S_OK);
    ASSERT_EQ(m_host.SetParameter(0, 0.75f), S_OK);
    ASSERT_EQ(m_host.SetProgramName("Mine"), S_OK);
    ASSERT_EQ(m_host.SaveProgramFile(fxp), S_OK);
    ASSERT_EQ(m_host.SaveBankFile(fxb), S_OK);
    const auto program = FileBytes(fxp), bank = FileBytes(fxb);
    ASSERT_GE(program.size(), 56u);
    EXPECT_EQ(std::string(program.begin(), program.begin() + 4), "CcnK");
    EXPECT_EQ(
        std::string(bank.begin() + 8, bank.begin() + 12), GetParam() == std::string("VstGainPan") ? "FBCh" : "FxBk");

    // Change everything, then load the bank, then the program into program 2.
    ASSERT_EQ(m_host.SetParameter(0, 0.1f), S_OK);
    ASSERT_EQ(m_host.SetProgramName("Other"), S_OK);
    ASSERT_EQ(m_host.SetProgram(0), S_OK);
    ASSERT_EQ(m_host.LoadBankFile(fxb), S_OK);
    EXPECT_EQ(m_host.CurrentProgram(), 1);
    EXPECT_EQ(m_host.ProgramName(1), "Mine");
    EXPECT_FLOAT_EQ(m_host.Parameter(0), 0.75f);
    ASSERT_EQ(m_host.SaveBankFile(fxb), S_OK);
    EXPECT_EQ(FileBytes(fxb), bank);

    ASSERT_EQ(m_host.SetProgram(2), S_OK);
    ASSERT_EQ(m_host.LoadProgramFile(fxp), S_OK);
    EXPECT_EQ(m_host.ProgramName(2), "Mine");
    ASSERT_EQ(m_host.SaveProgramFile(fxp), S_OK);
    EXPECT_EQ(FileBytes(fxp), program);
    DeleteFileA(fxp.c_str());
    DeleteFileA(fxb.c_str());
}

// Damaged or foreign presets are refused and change nothing.
TEST_P(VstGainPanTest, RefusesTruncatedAndForeignPresets)
{
    std::vector<std::uint8_t> program, bank;
    ASSERT_EQ(m_host.SaveProgram(program), S_OK);
    ASSERT_EQ(m_host.SaveBank(bank), S_OK);
    ASSERT_EQ(m_host.SetParameter(0, 0.2f), S_OK);

    auto truncated = program;
    truncated.pop_back();
    auto foreign = program;
    foreign[16] ^= 0xFF;   // the plug-in id
    EXPECT_EQ(m_host.LoadProgram(truncated), E_INVALIDARG);
    EXPECT_EQ(m_host.LoadProgram(foreign), E_INVALIDARG);
    EXPECT_EQ(m_host.LoadBank(program), E_INVALIDARG);
    EXPECT_EQ(m_host.LoadProgram(bank), E_INVALIDARG);
    EXPECT_EQ(m_host.LoadBankFile(TempPath("tarnwick-missing.fxb")), STG_E_READFAULT);
    EXPECT_FLOAT_EQ(m_host.Parameter(0), 0.2f);
}

// The editor opens inside the window given to it, sized as it asks, and a
// click on its gain bar changes the plug-in's gain.
TEST_P(VstGainPanTest, EditorOpensInTheGivenWindow)
{
    HWND parent = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_TRUE(parent);
    ASSERT_TRUE(m_host.HasEditor());
    SIZE size{};
    ASSERT_EQ(m_host.OpenEditor(parent, &size), S_OK);
    EXPECT_EQ(size.cx, 220);
    EXPECT_EQ(size.cy, 70);
    HWND editor = FindWindowExA(parent, nullptr, "TarnwickTestGainPanEditor", nullptr);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(GetWindowLongA(editor, GWL_STYLE) & WS_VISIBLE);
    HWND gainBar = FindWindowExA(editor, nullptr, "SCROLLBAR", "Gain");
    ASSERT_TRUE(gainBar);
    const float before = m_host.Parameter(0);
    SendMessageA(editor, WM_HSCROLL, MAKEWPARAM(SB_PAGERIGHT, 0), reinterpret_cast<LPARAM>(gainBar));
    EXPECT_FLOAT_EQ(m_host.Parameter(0), before + 0.1f);
    m_host.IdleEditor();
    m_host.CloseEditor();
    EXPECT_FALSE(IsWindow(editor));
    DestroyWindow(parent);
}

INSTANTIATE_TEST_SUITE_P(StateKinds, VstGainPanTest, testing::Values("VstGainPan", "VstGainPanParameters"),
                         [](const auto& info) { return std::string(info.param); });

// The host answers what plug-ins ask at load and when they start: its
// version, the sample rate and block size (defaults until it prepares the
// plug-in), the plug-in's id, what it can do, its names; automation and idle
// calls while processing.
TEST(VstHost, AnswersThePlugInsRequests)
{
    CVstHost host;
    ASSERT_EQ(host.Load(PlugIn("VstHostProbe")), S_OK) << host.Error();
    ASSERT_EQ(host.Prepare(48000, 2, 512), S_OK);
    auto samples = Stereo(10);
    ASSERT_EQ(host.Process(samples.data(), 10), S_OK);
    auto answersOf = reinterpret_cast<VstProbeAnswersProc>(
        GetProcAddress(GetModuleHandleA("VstHostProbe.dll"), "TarnwickProbeAnswers"));
    ASSERT_TRUE(answersOf);
    const VstProbeAnswers& answers = *answersOf();
    EXPECT_EQ(answers.version, 2400);
    EXPECT_EQ(answers.openRate, 44100);
    EXPECT_EQ(answers.openBlock, 4096);
    EXPECT_EQ(answers.currentId, vst::FourCC('T', 'w', 'P', 'r'));
    EXPECT_EQ(answers.canSupplyIdle, 1);
    EXPECT_EQ(answers.canNonsense, -1);
    EXPECT_STREQ(answers.vendor, "V-EKO");
    EXPECT_STREQ(answers.product, "Tarnwick 5");
    EXPECT_EQ(answers.startRate, 48000);
    EXPECT_EQ(answers.startBlock, 512);
    EXPECT_EQ(answers.automate, 1);
    EXPECT_EQ(answers.idle, 1);
}

// A crash inside processReplacing is caught: the call fails with a message,
// the plug-in is never called again, and this process goes on.
TEST(VstHost, PlugInThatCrashesWhileProcessingIsAbandoned)
{
    CVstHost host;
    ASSERT_EQ(host.Load(PlugIn("VstFaultyCrash")), S_OK) << host.Error();
    ASSERT_EQ(host.Prepare(44100, 2, 512), S_OK);
    auto samples = Stereo(100);
    EXPECT_EQ(host.Process(samples.data(), 100), E_ABORT);
    EXPECT_NE(host.Error().find("crashed"), std::string::npos) << host.Error();
    EXPECT_NE(host.Error().find("0xC0000005"), std::string::npos) << host.Error();
    EXPECT_FALSE(host.IsLoaded());
    EXPECT_EQ(host.Process(samples.data(), 100), E_ABORT);
    EXPECT_EQ(host.SetProgram(0), E_ABORT);
}

// A plug-in that never returns from its open request is given up after the
// time limit.
TEST(VstHost, PlugInThatHangsWhileLoadingTimesOut)
{
    CVstHost host;
    const DWORD started = GetTickCount();
    EXPECT_EQ(host.Load(PlugIn("VstFaultyHang"), 1000), E_ABORT);
    EXPECT_LT(GetTickCount() - started, 5000u);
    EXPECT_NE(host.Error().find("did not respond"), std::string::npos) << host.Error();
    EXPECT_FALSE(host.IsLoaded());
}

TEST(VstHost, RefusesWhatIsNoVstPlugIn)
{
    CVstHost notPlugIn, missing;
    EXPECT_EQ(notPlugIn.Load(PlugIn("TestGainFilter")), E_FAIL);
    EXPECT_NE(notPlugIn.Error().find("is not a VST plug-in"), std::string::npos) << notPlugIn.Error();
    EXPECT_EQ(missing.Load(PlugIn("NoSuchPlugIn")), E_FAIL);
    EXPECT_NE(missing.Error().find("could not be loaded"), std::string::npos) << missing.Error();
}

} // namespace
