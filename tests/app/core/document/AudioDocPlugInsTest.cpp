// DirectX and VST plug-ins applied through the document as the Plug-Ins menu
// does: the effect dialog answered, the selection and channel mask rendered
// as the running task, one undo step named after the plug-in (a DirectX
// plug-in by its entry in the Plug-Ins tree); commands and identifiers that
// name no plug-in, a plug-in that crashes or hangs, and the search through the tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "CoreResource.h"
#include "DocumentFixture.h"
#include "EngineServerSupport.h"
#include "PlugInsTestApp.h"
#include "TaskFixtures.h"
#include "TestGain.h"
#include "TestSupport.h"
#include "classlib/com/GuidString.h"
#include "classlib/gdi/Menu.h"

namespace doc_plugins_test {

using namespace document_test;

using plugin_test::App;
using task_test::FinishRunningTask;

class AudioDocPlugInsTest : public DocumentTest
{
protected:
    AudioDocPlugInsTest()
    {
        App().m_pDevice = plugin_test::MakeNullDevice();
        EXPECT_TRUE(engine_calls::ListVstFolders({testing_support::BinaryPath("")}));
    }
    ~AudioDocPlugInsTest() override { App().m_pDevice.Release(); }

    // The Plug-Ins menu command of the plug-in with the identifier.
    UINT CommandOf(const std::string& id)
    {
        CMenu popup;
        EXPECT_TRUE(popup.CreatePopupMenu());
        doc->BuildPlugInMenu(&popup);
        const std::vector<std::string> ids = Names(doc->m_plugInIds);
        const auto found = std::find(ids.begin(), ids.end(), id);
        EXPECT_NE(found, ids.end()) << id;
        return static_cast<UINT>(5000 + (found - ids.begin()));
    }

    OwnedKey plugIns{kPlugInsKey};
    OwnedKey gainSettings{LastSettingsKey(CLSID_TestGainFilter)};
    OwnedKey vstSettings{LastSettingsKey(CLSID_VstTransform)};
};

// The settings of the test DirectX plug-in at the gain, as the effect dialog
// keeps them: the engine wrapper's state, which names the filter's class
// first.
std::vector<BYTE> GainState(float gain)
{
    CComPtr<IBaseFilter> filter = engine_test::Create<IBaseFilter>(CLSID_TestGainFilter);
    CComPtr<ITestGain> setup;
    CComQIPtr<IPersistStream> persist(filter);
    CComPtr<IStream> stream;
    if (!filter || FAILED(filter->QueryInterface(IID_ITestGain, reinterpret_cast<void**>(&setup))) || !persist ||
        FAILED(setup->SetGain(gain)) || FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) ||
        FAILED(persist->Save(stream, TRUE)))
        return {};
    STATSTG status = {};
    stream->Stat(&status, STATFLAG_NONAME);
    const auto* clsid = reinterpret_cast<const BYTE*>(&CLSID_TestGainFilter);
    std::vector<BYTE> bytes(clsid, clsid + sizeof(CLSID));
    bytes.resize(sizeof(CLSID) + static_cast<size_t>(status.cbSize.QuadPart));
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    ULONG read = 0;
    stream->Read(bytes.data() + sizeof(CLSID), static_cast<ULONG>(status.cbSize.QuadPart), &read);
    return bytes;
}

TEST_F(AudioDocPlugInsTest, ADirectXPlugInRendersTheSelectedChannelsWithItsLastSettings)
{
    const std::vector<BYTE> halfGain = GainState(0.5f);
    ASSERT_FALSE(halfGain.empty());
    ASSERT_TRUE(gainSettings.Set("", "(def)", halfGain.data(), static_cast<DWORD>(halfGain.size()), REG_BINARY));
    ASSERT_TRUE(plugIns.SetText("DirectX\\Tests", "Half Gain", GuidToString(CLSID_TestGainFilter)));
    const Samples original = Ramp(44100, 2);
    Load(original, 44100, 2);
    const CSection selection(10000, 30000);
    {
        const EffectDialogAnswer ok(IDOK);
        ASSERT_TRUE(doc->ApplyPlugIn(CommandOf(GuidToString(CLSID_TestGainFilter)), selection, 0b10));
        EXPECT_TRUE(ok.Answered());
    }
    ASSERT_TRUE(FinishRunningTask(*doc));

    ExpectAppliedTo(original, ReadAll(Audio()), 2, selection, 0b10, [&](int64_t frame, int channel, float sample) {
        return sample == 0.5f * original[2 * frame + channel];
    });
    EXPECT_TRUE(TheTestApp().m_messages.empty());
    ExpectUndoRestores("Half Gain", original);
}

TEST_F(AudioDocPlugInsTest, AVstPlugInRendersTheSelectedChannelsWithTheProgramTheUserChose)
{
    const std::string path = testing_support::BinaryPath("VstGainPan.dll");
    ASSERT_TRUE(plugIns.SetText("VST", "Gain and Pan", path));
    const Samples original = Ramp(44100, 2);
    Load(original, 44100, 2);
    const CSection selection(5000, 40000);
    {
        // "Half Left": half the gain on the left, silence on the right,
        // which is not selected.
        const EffectDialogAnswer ok(IDOK, [](HWND hDlg) {
            const HWND hPrograms = GetDlgItem(hDlg, IDC_TRANSFORM_PRESETS);
            SendMessageA(hPrograms, WM_KEYDOWN, VK_HOME, 0);
            SendMessageA(hPrograms, WM_KEYDOWN, VK_DOWN, 0);
        });
        ASSERT_TRUE(doc->ApplyPlugIn(CommandOf(path), selection, 0b01));
        EXPECT_TRUE(ok.Answered());
    }
    ASSERT_TRUE(FinishRunningTask(*doc));

    ExpectAppliedTo(original, ReadAll(Audio()), 2, selection, 0b01, [&](int64_t frame, int channel, float sample) {
        return std::fabs(sample - 0.5f * original[2 * frame + channel]) < 1e-6f;
    });
    ExpectUndoRestores("Test Gain/Pan", original);
}

// Commands outside the menu, identifiers that name no plug-in and libraries
// that do not load end at once: no dialog, no message, nothing changed.
TEST_F(AudioDocPlugInsTest, PlugInsThatCannotBeMadeChangeNothing)
{
    const std::string unregistered = "{6E1F0D2A-3B4C-4D5E-8F90-A1B2C3D4E5FF}";
    const std::string ids[] = {"{not a class}", unregistered, "C:\\Plug-Ins\\missing.dll",
                               testing_support::BinaryPath("TestGainFilter.dll")};
    for (const std::string& id : ids)
        ASSERT_TRUE(plugIns.SetText("", id.c_str(), id));
    const Samples original = Ramp(20000, 2);
    Load(original, 44100, 2);

    std::vector<UINT> commands;
    for (const std::string& id : ids)
        commands.push_back(CommandOf(id));
    commands.push_back(4999);
    commands.push_back(static_cast<UINT>(5000 + doc->m_nPlugInCount));
    for (const UINT command : commands) {
        SCOPED_TRACE(command);
        const EffectDialogAnswer cancel(IDCANCEL);
        EXPECT_FALSE(doc->ApplyPlugIn(command, CSection(0, 20000), 0b11));
        EXPECT_FALSE(cancel.Answered());
        EXPECT_EQ(doc->m_pRunningTask, nullptr);
    }
    EXPECT_TRUE(TheTestApp().m_messages.empty());
    EXPECT_EQ(ReadAll(Audio()), original);
    EXPECT_TRUE(doc->m_undoList.empty());
}

// A plug-in that crashes or hangs while it renders is named to the user
// (a hang once the watchdog, made short here, gave up on it), the
// recording keeps what it had, and the program goes on.
TEST_F(AudioDocPlugInsTest, APlugInThatCrashesOrHangsIsReportedAndChangesNothing)
{
    // A short limit for this case alone, also when an assertion ends it.
    struct ShortWatchdog
    {
        ShortWatchdog() { SetEnvironmentVariableA("TARNWICK_PLUGIN_WATCHDOG_MS", "2000"); }
        ~ShortWatchdog() { SetEnvironmentVariableA("TARNWICK_PLUGIN_WATCHDOG_MS", nullptr); }
    } const shortWatchdog;
    // DirectX plug-ins by their names in the tree, the VST plug-in (which
    // tells no name) by its library.
    const struct
    {
        std::string id;
        const char* named;
        const char* reason;
    } faulty[] = {
        {GuidToString(CLSID_TestCrashFilter), "The plug-in Crashes failed", "crashed while processing"},
        {GuidToString(CLSID_TestHangFilter), "The plug-in Hangs failed", "did not respond within 2 seconds"},
        {testing_support::BinaryPath("VstFaultyCrash.dll"), "VstFaultyCrash.dll crashed", "crashed"},
    };
    ASSERT_TRUE(plugIns.SetText("DirectX", "Crashes", faulty[0].id));
    ASSERT_TRUE(plugIns.SetText("DirectX", "Hangs", faulty[1].id));
    ASSERT_TRUE(plugIns.SetText("VST", "Faulty VST", faulty[2].id));
    const Samples original = Ramp(44100, 2);
    Load(original, 44100, 2);
    for (const auto& [id, named, reason] : faulty) {
        SCOPED_TRACE(id);
        TheTestApp().m_messages.clear();
        {
            const EffectDialogAnswer ok(IDOK);
            ASSERT_TRUE(doc->ApplyPlugIn(CommandOf(id), CSection(0, 44100), 0b11));
            EXPECT_TRUE(ok.Answered());
        }
        ASSERT_TRUE(FinishRunningTask(*doc));
        ASSERT_EQ(TheTestApp().m_messages.size(), 1u);
        EXPECT_NE(TheTestApp().m_messages[0].find(named), std::string::npos) << TheTestApp().m_messages[0];
        EXPECT_NE(TheTestApp().m_messages[0].find(reason), std::string::npos) << TheTestApp().m_messages[0];
        EXPECT_EQ(ReadAll(Audio()), original);
        EXPECT_TRUE(doc->m_undoList.empty());
    }
}

// A DirectX plug-in that crashes or hangs as it is made fails in the plug-in
// host: it is named to the user at once, without its dialog, and the
// recording keeps what it had.
TEST_F(AudioDocPlugInsTest, APlugInThatFailsAsItIsMadeIsReportedWithoutItsDialog)
{
    struct ShortWatchdog
    {
        ShortWatchdog() { SetEnvironmentVariableA("TARNWICK_PLUGIN_WATCHDOG_MS", "2000"); }
        ~ShortWatchdog() { SetEnvironmentVariableA("TARNWICK_PLUGIN_WATCHDOG_MS", nullptr); }
    } const shortWatchdog;
    const struct
    {
        const char* name;
        std::string id;
        const char* reason;
    } faulty[] = {
        {"Crashes When Made", GuidToString(CLSID_TestCrashMakeFilter), "crashed while it was made"},
        {"Hangs When Made", GuidToString(CLSID_TestHangMakeFilter), "did not respond within 2 seconds"},
    };
    for (const auto& [name, id, reason] : faulty)
        ASSERT_TRUE(plugIns.SetText("DirectX", name, id));
    const Samples original = Ramp(20000, 2);
    Load(original, 44100, 2);
    for (const auto& [name, id, reason] : faulty) {
        SCOPED_TRACE(name);
        TheTestApp().m_messages.clear();
        const EffectDialogAnswer cancel(IDCANCEL);
        EXPECT_FALSE(doc->ApplyPlugIn(CommandOf(id), CSection(0, 20000), 0b11));
        EXPECT_FALSE(cancel.Answered());
        EXPECT_EQ(doc->m_pRunningTask, nullptr);
        ASSERT_EQ(TheTestApp().m_messages.size(), 1u);
        const std::string& message = TheTestApp().m_messages[0];
        EXPECT_NE(message.find(std::string("The plug-in ") + name + " failed"), std::string::npos) << message;
        EXPECT_NE(message.find(reason), std::string::npos) << message;
    }
    EXPECT_EQ(ReadAll(Audio()), original);
    EXPECT_TRUE(doc->m_undoList.empty());
}

// The name is the first entry with the identifier: the key's own values
// first, then each sub-key in turn, to any depth; paths of VST plug-ins are
// no identifiers.
TEST_F(AudioDocPlugInsTest, FindPlugInNameSearchesTheTreeDepthFirst)
{
    const std::string a = "{6E1F0D2A-3B4C-4D5E-8F90-A1B2C3D4E501}";
    const std::string b = "{6E1F0D2A-3B4C-4D5E-8F90-A1B2C3D4E502}";
    const std::string c = "{6E1F0D2A-3B4C-4D5E-8F90-A1B2C3D4E503}";
    ASSERT_TRUE(plugIns.SetText("", "Echo", "C:\\Plug-Ins\\Echo.dll"));
    ASSERT_TRUE(plugIns.SetText("", "Gain", a));
    ASSERT_TRUE(plugIns.SetText("A Dynamics", "Compressor", b));
    ASSERT_TRUE(plugIns.SetText("A Dynamics\\Vintage", "Tube", c));
    ASSERT_TRUE(plugIns.SetText("B Filters", "Also Tube", c));
    ASSERT_TRUE(plugIns.SetText("B Filters", "Gain Again", a));

    const struct
    {
        std::string clsid;
        const char* name;
    } cases[] = {{a, "Gain"}, {b, "Compressor"}, {c, "Tube"}, {"{6E1F0D2A-3B4C-4D5E-8F90-A1B2C3D4E504}", ""}};
    for (const auto& entry : cases) {
        const std::optional<GUID> clsid = GuidFromString(entry.clsid);
        ASSERT_TRUE(clsid);
        EXPECT_EQ(std::string(CAudioDoc::FindPlugInName(kPlugInsKey, *clsid)), entry.name) << entry.clsid;
    }
}

} // namespace doc_plugins_test
