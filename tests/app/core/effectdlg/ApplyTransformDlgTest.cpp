// The effect dialog with real engine effects, the VST host over the test
// plug-in and a stand-in effect where a test needs pages of known sizes:
// tabs, layout, OK and Cancel, last settings, preview and bypass through the
// playback device.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>

#include "CoreResource.h"
#include "EffectDialogSupport.h"
#include "EngineServerSupport.h"
#include "StackDispatch.h"
#include "TestGain.h"
#include "TestSupport.h"
#include "effectdlg/ApplyTransformDlg.h"
#include "plugins/DirectXPlugIn.h"

namespace effectdlg_test {
namespace {

const char kLastSettingsKey[] = "Software\\V-EKO\\Tarnwick 5\\LastSettings\\";
const char kCaption[] = "Apply Transform";

const CLSID kSpecifiedPage = {0x6a1c0001, 0x3c1e, 0x4b7e, {0x9d, 0x11, 0x52, 0x0e, 0x7f, 0x10, 0x00, 0x01}};
const CLSID kWidePage = {0x6a1c0002, 0x3c1e, 0x4b7e, {0x9d, 0x11, 0x52, 0x0e, 0x7f, 0x10, 0x00, 0x02}};
const CLSID kTallPage = {0x6a1c0003, 0x3c1e, 0x4b7e, {0x9d, 0x11, 0x52, 0x0e, 0x7f, 0x10, 0x00, 0x03}};
const CLSID kStandInClsid = {0x6a1c00ff, 0x3c1e, 0x4b7e, {0x9d, 0x11, 0x52, 0x0e, 0x7f, 0x10, 0x00, 0xff}};

// Stereo frames of 0.5 on the left and -0.5 on the right.
std::vector<float> Constant(size_t frames)
{
    std::vector<float> samples(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        samples[2 * i] = 0.5f;
        samples[2 * i + 1] = -0.5f;
    }
    return samples;
}

RECT ControlRect(HWND hDlg, int nID)
{
    RECT rect = {};
    GetWindowRect(GetDlgItem(hDlg, nID), &rect);
    MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

using Pair = std::pair<long, long>;

struct Layout
{
    Pair window;
    RECT ok, cancel, preview, bypass, tabs, more, presets, placeholder;
    std::vector<std::string> tabTitles;
};

Layout ReadLayout(HWND hDlg)
{
    Layout layout = {};
    RECT window;
    GetWindowRect(hDlg, &window);
    layout.window = {window.right - window.left, window.bottom - window.top};
    layout.ok = ControlRect(hDlg, IDOK);
    layout.cancel = ControlRect(hDlg, IDCANCEL);
    layout.preview = ControlRect(hDlg, IDC_TRANSFORM_PREVIEW);
    layout.bypass = ControlRect(hDlg, IDC_TRANSFORM_BYPASS);
    layout.tabs = ControlRect(hDlg, IDC_TRANSFORM_TABS);
    layout.more = ControlRect(hDlg, IDC_TRANSFORM_MORE);
    layout.presets = ControlRect(hDlg, IDC_TRANSFORM_PRESETS);
    layout.placeholder = ControlRect(hDlg, IDC_TRANSFORM_PAGE_AREA);
    HWND hTabs = GetDlgItem(hDlg, IDC_TRANSFORM_TABS);
    const int count = static_cast<int>(SendMessageA(hTabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[64] = {};
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(hTabs, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
        layout.tabTitles.emplace_back(text);
    }
    return layout;
}

Pair Offset(const RECT& before, const RECT& after)
{
    return {after.left - before.left, after.top - before.top};
}

Pair Growth(const RECT& before, const RECT& after)
{
    return {(after.right - after.left) - (before.right - before.left),
            (after.bottom - after.top) - (before.bottom - before.top)};
}

// Collects what the playback device hands its analyzers.
class CHeard : public StackDispatch<IAnalyzer, &IID_IAnalyzer>
{
public:
    STDMETHODIMP SetFormat(LONG, SHORT) override { return S_OK; }
    STDMETHODIMP AddBlock(LONGLONG, SAFEARRAY* block) override
    {
        float* data = nullptr;
        if (FAILED(SafeArrayAccessData(block, reinterpret_cast<void**>(&data))))
            return S_OK;
        std::lock_guard guard(m_lock);
        m_last.assign(data, data + block->rgsabound[0].cElements);
        SafeArrayUnaccessData(block);
        return S_OK;
    }
    STDMETHODIMP GetPreferredSize(LONG*, LONG*) override { return E_NOTIMPL; }

    // True when the last block heard holds left samples near the value.
    bool LastLeftIs(float value)
    {
        std::lock_guard guard(m_lock);
        return m_last.size() >= 2 && std::fabs(m_last[0] - value) < 1e-3f;
    }
    void Forget()
    {
        std::lock_guard guard(m_lock);
        m_last.clear();
    }

private:
    std::mutex m_lock;
    std::vector<float> m_last;
};

class EffectDialogTest : public testing::Test
{
protected:
    EffectDialogTest()
    {
        App().m_messages.clear();
        App().m_buttons.clear();
        App().m_answer = IDOK;
        PageLog().clear();
        ForgetSettings();
    }
    ~EffectDialogTest() override
    {
        ForgetSettings();
        App().m_device.Release();
    }

    void ForgetSettings()
    {
        for (const CLSID* clsid : {&kStandInClsid, &CLSID_ClickFilterTransform, &CLSID_AdjustVolumeTransform,
                                   &CLSID_VstTransform, &CLSID_TestGainFilter, &CLSID_TestHangPageFilter})
            RegDeleteTreeA(HKEY_CURRENT_USER, (kLastSettingsKey + ClsidText(*clsid)).c_str());
    }

    void UsePlaybackDevice()
    {
        ASSERT_EQ(CoCreateInstance(CLSID_MmePlaybackDriver, nullptr, CLSCTX_ALL, IID_IAudioDevice,
                                   reinterpret_cast<void**>(&App().m_device)),
                  S_OK);
    }

    CComPtr<IUnknown> Recording(size_t frames = 44100)
    {
        return CComPtr<IUnknown>(engine_test::ObjectWith(Constant(frames), 2).p);
    }

    CComPtr<IUnknown> Engine(const CLSID& clsid)
    {
        CComPtr<IUnknown> effect;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&effect)), S_OK);
        return effect;
    }

    // Runs the dialog modally with the steps; false when they did not all run.
    bool RunModal(CApplyTransformDlg& dlg, std::vector<DialogSteps::Step> steps, INT_PTR expected)
    {
        DialogSteps script(kCaption, std::move(steps));
        const INT_PTR result = dlg.DoModal();
        EXPECT_EQ(result, expected);
        return script.Finished();
    }

    testing_support::ComApartment apartment;
};

float Parameter(IUnknown* effect, long index)
{
    CComQIPtr<IEffectParameters> parameters(effect);
    float value = NAN;
    parameters->GetParameter(index, &value);
    return value;
}

// Clicks the dialog's tab at the index.
DialogSteps::Step ClickTab(int index)
{
    return [index](HWND hDlg) {
        HWND hTabs = GetDlgItem(hDlg, IDC_TRANSFORM_TABS);
        RECT item;
        if (!SendMessageA(hTabs, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item)))
            return false;
        POINT centre = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        ClientToScreen(hTabs, &centre);
        ClickAt(centre);
        return true;
    };
}

// The layout of the dialog as the stand-in's pages make it.
Layout LayoutWith(CComPtr<IUnknown> effect, IUnknown* recording, std::vector<DialogSteps::Step> more = {})
{
    Layout layout;
    CApplyTransformDlg dlg(effect, recording, CSection(0, 44100), 3, FALSE, kStandInClsid);
    std::vector<DialogSteps::Step> steps = {[&](HWND hDlg) {
        if (hDlg)
            layout = ReadLayout(hDlg);
        return hDlg != nullptr;
    }};
    steps.insert(steps.end(), more.begin(), more.end());
    steps.push_back(Click(IDCANCEL));
    DialogSteps script(kCaption, std::move(steps));
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Finished());
    return layout;
}

TEST_F(EffectDialogTest, ShowsTheTransformsPagesInTabsAndGrowsToTheLargestPage)
{
    UsePlaybackDevice();
    TestPageClass specified(kSpecifiedPage, "Specified", {50, 50});
    TestPageClass wide(kWidePage, "Wide", {300, 200});
    TestPageClass tall(kTallPage, "Tall", {100, 250});
    CComPtr<IUnknown> recording = Recording();

    StandInEffect bare;
    const Layout before = LayoutWith(MakeStandIn(bare), recording);
    EXPECT_TRUE(before.tabTitles.empty());

    // The transform's own list wins over ISpecifyPropertyPages.
    StandInEffect paged;
    paged.specifiedPages = {kSpecifiedPage};
    paged.transformPages = {kWidePage, kTallPage};
    PageLog().clear();
    const Layout after = LayoutWith(MakeStandIn(paged), recording);
    EXPECT_EQ(after.tabTitles, (std::vector<std::string>{"Wide", "Tall"}));

    const int dx = std::max(0, 300 - int(before.placeholder.right - before.placeholder.left));
    const int dy = 250;
    EXPECT_EQ(after.window, Pair(before.window.first + dx, before.window.second + dy));
    EXPECT_EQ(Offset(before.ok, after.ok), Pair(0, dy));
    EXPECT_EQ(Offset(before.cancel, after.cancel), Pair(0, dy));
    EXPECT_EQ(Offset(before.preview, after.preview), Pair(dx, dy));
    EXPECT_EQ(Offset(before.bypass, after.bypass), Pair(dx, dy));
    EXPECT_EQ(Growth(before.tabs, after.tabs), Pair(dx, dy));
    EXPECT_EQ(Offset(before.more, after.more), Pair(dx, 0));
    EXPECT_EQ(Growth(before.presets, after.presets), Pair(dx, 0));

    // Created in order, the first shown; on the way out the shown page
    // goes first, then every page lets go of the effect, last page first.
    EXPECT_EQ(PageLog(), (std::vector<std::string>{"Wide:SetObjects(1)", "Tall:SetObjects(1)", "Wide:Activate",
                                                   "Wide:Show", "Wide:Deactivate", "Tall:SetObjects(0)",
                                                   "Wide:SetObjects(0)"}));
}

// The program's main window at a place of the screen, for the dialogs to
// open over.
class MainWindowAt
{
public:
    explicit MainWindowAt(const RECT& place)
    {
        m_hWnd = CreateWindowA("STATIC", "Main", WS_POPUP | WS_VISIBLE | WS_BORDER, place.left, place.top,
                               place.right - place.left, place.bottom - place.top, nullptr, nullptr, nullptr, nullptr);
        m_window.Attach(m_hWnd);
        TheTestApp().m_pMainWnd = &m_window;
    }
    ~MainWindowAt()
    {
        TheTestApp().m_pMainWnd = nullptr;
        m_window.Detach();
        DestroyWindow(m_hWnd);
    }

private:
    HWND m_hWnd = nullptr;
    CWnd m_window;
};

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

POINT Middle(const RECT& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Grown for a tall page, the dialog stays whole on the screen, its buttons
// too, as near its owner as that allows; the chain's editor, which has no
// parent, opens over the middle of the main window.
TEST_F(EffectDialogTest, TheGrownDialogAndTheEditorOpenWholeOnTheScreenOverTheMainWindow)
{
    UsePlaybackDevice();
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const RECT lowRight = {work.right - 300, work.bottom - 200, work.right, work.bottom};
    TestPageClass tall(kTallPage, "Tall", {200, (work.bottom - work.top) * 3 / 4});
    StandInEffect paged;
    paged.transformPages = {kTallPage};
    {
        MainWindowAt owner(lowRight);
        RECT shown = {}, ok = {};
        LayoutWith(MakeStandIn(paged), Recording(), {[&](HWND hDlg) {
                       GetWindowRect(hDlg, &shown);
                       GetWindowRect(GetDlgItem(hDlg, IDOK), &ok);
                       return true;
                   }});
        EXPECT_TRUE(Inside(shown, work));
        EXPECT_TRUE(Inside(ok, work));
        EXPECT_EQ(shown.right, work.right) << "pushed no further from its owner than the screen's edge";
        EXPECT_EQ(shown.bottom, work.bottom);
    }
    TestPageClass wide(kWidePage, "Wide", {300, 200});
    StandInEffect edited;
    edited.transformPages = {kWidePage};
    const RECT middle = {work.left + 100, work.top + 80, work.left + 800, work.top + 680};
    MainWindowAt owner(middle);
    CApplyTransformDlg editor(MakeStandIn(edited), nullptr, CSection(), 0, FALSE, kStandInClsid);
    ASSERT_TRUE(editor.Create(IDD_EDIT_TRANSFORM, nullptr));
    RECT shown = {};
    editor.GetWindowRect(&shown);
    EXPECT_TRUE(Inside(shown, work));
    EXPECT_NEAR(Middle(shown).x, Middle(middle).x, 1);
    EXPECT_NEAR(Middle(shown).y, Middle(middle).y, 1);
    editor.DestroyWindow();
}

TEST_F(EffectDialogTest, ClickingATabShowsItsPage)
{
    UsePlaybackDevice();
    TestPageClass wide(kWidePage, "Wide", {300, 200});
    TestPageClass tall(kTallPage, "Tall", {100, 250});
    StandInEffect paged;
    paged.transformPages = {kWidePage, kTallPage};
    CComPtr<IUnknown> recording = Recording();

    LayoutWith(MakeStandIn(paged), recording,
               {ClickTab(1), [](HWND) { return PageLog().back() == "Tall:Show"; },
                [](HWND hDlg) {
                    // The page stands where the placeholder is.
                    HWND hPage = FindWindowExA(hDlg, nullptr, "STATIC", "Tall");
                    RECT page = ControlRect(hDlg, GetDlgCtrlID(hPage));
                    RECT placeholder = ControlRect(hDlg, IDC_TRANSFORM_PAGE_AREA);
                    EXPECT_TRUE(hPage && IsWindowVisible(hPage));
                    EXPECT_EQ(page.top, placeholder.top);
                    EXPECT_EQ(page.left, placeholder.left);
                    return true;
                }});
    const std::vector<std::string> expected = {"Wide:SetObjects(1)", "Tall:SetObjects(1)", "Wide:Activate",
                                               "Wide:Show", "Wide:Deactivate", "Tall:Activate", "Tall:Show", "Tall:Deactivate",
                                               "Tall:SetObjects(0)", "Wide:SetObjects(0)"};
    EXPECT_EQ(PageLog(), expected);
}

TEST_F(EffectDialogTest, OkKeepsTheSettingsAndRemembersThemForTheNextTime)
{
    CComPtr<IUnknown> effect = Engine(CLSID_ClickFilterTransform);
    const float before = Parameter(effect, 0);
    CApplyTransformDlg dlg(effect, nullptr, CSection(), 0, TRUE, CLSID_ClickFilterTransform);
    float changed = before;
    EXPECT_TRUE(RunModal(dlg,
                         {[](HWND hDlg) {
                              // The effect's own page, changed on its first trackbar as a user would.
                              HWND hBar = hDlg ? FindWindowExA(hDlg, nullptr, nullptr, nullptr) : nullptr;
                              HWND hTrack = nullptr;
                              for (HWND hChild = hBar; hChild && !hTrack; hChild = GetWindow(hChild, GW_HWNDNEXT))
                                  hTrack = FindWindowExA(hChild, nullptr, TRACKBAR_CLASSA, nullptr);
                              if (!hTrack)
                                  return false;
                              SetFocus(hTrack);
                              PressKey(VK_END);
                              return true;
                          },
                          [&](HWND) {
                              changed = Parameter(effect, 0);
                              return changed != before;
                          },
                          Click(IDOK)},
                         IDOK));
    EXPECT_FLOAT_EQ(Parameter(effect, 0), changed);

    // The last settings are the effect's state bytes, read back into the next one.
    const RegistryValue stored = ReadValue(kLastSettingsKey + ClsidText(CLSID_ClickFilterTransform), "(def)");
    ASSERT_EQ(stored.type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(stored.bytes, StateOf(effect));
    CComPtr<IUnknown> next = Engine(CLSID_ClickFilterTransform);
    CApplyTransformDlg nextDlg(next, nullptr, CSection(), 0, TRUE, CLSID_ClickFilterTransform);
    EXPECT_FLOAT_EQ(Parameter(next, 0), changed);
    // Without the flag nothing is loaded.
    CComPtr<IUnknown> fresh = Engine(CLSID_ClickFilterTransform);
    CApplyTransformDlg freshDlg(fresh, nullptr, CSection(), 0, FALSE, CLSID_ClickFilterTransform);
    EXPECT_FLOAT_EQ(Parameter(fresh, 0), before);
}

TEST_F(EffectDialogTest, CancelLeavesTheEffectAndTheLastSettingsAsTheyWere)
{
    CComPtr<IUnknown> effect = Engine(CLSID_ClickFilterTransform);
    const float before = Parameter(effect, 0);
    CApplyTransformDlg dlg(effect, nullptr, CSection(), 0, TRUE, CLSID_ClickFilterTransform);
    EXPECT_TRUE(RunModal(dlg,
                         {[&](HWND hDlg) {
                              if (!hDlg)
                                  return false;
                              CComQIPtr<IEffectParameters>(effect.p)->SetParameter(0, before + 0.25f);
                              return true;
                          },
                          Click(IDCANCEL)},
                         IDCANCEL));
    EXPECT_FLOAT_EQ(Parameter(effect, 0), before);
    EXPECT_TRUE(ValueNames(kLastSettingsKey + ClsidText(CLSID_ClickFilterTransform)).empty());
}

TEST_F(EffectDialogTest, PreviewPlaysTheEffectThroughTheDeviceAndBypassPlaysTheRecording)
{
    UsePlaybackDevice();
    CHeard heard;
    ASSERT_EQ(App().m_device->AttachAnalyzer(&heard), S_OK);
    CComPtr<IUnknown> effect = Engine(CLSID_AdjustVolumeTransform);
    CComQIPtr<IEffectParameters> volume(effect.p);
    volume->SetParameter(0, -6.0206f);
    volume->SetParameter(1, -6.0206f);
    CComPtr<IUnknown> recording = Recording();
    CApplyTransformDlg dlg(effect, recording, CSection(0, 44100), 3, FALSE, CLSID_AdjustVolumeTransform);

    int64_t stoppedAt = -1;
    EXPECT_TRUE(RunModal(dlg,
                         {Click(IDC_TRANSFORM_PREVIEW), WaitForText(IDC_TRANSFORM_PREVIEW, "&Stop"),
                          [&](HWND) { return heard.LastLeftIs(0.25f); },
                          Click(IDC_TRANSFORM_BYPASS),
                          [&](HWND) { return heard.LastLeftIs(0.5f); },
                          Click(IDC_TRANSFORM_BYPASS),
                          [&](HWND) { return heard.LastLeftIs(0.25f); },
                          Click(IDC_TRANSFORM_PREVIEW), WaitForText(IDC_TRANSFORM_PREVIEW, "Preview"),
                          Click(IDC_TRANSFORM_PREVIEW), WaitForText(IDC_TRANSFORM_PREVIEW, "&Stop"),
                          [&](HWND) { return heard.LastLeftIs(0.25f); },
                          // OK while playing: the preview stops before the settings are kept.
                          Click(IDOK)},
                         IDOK));
    App().m_device->GetPlayPosition(&stoppedAt);
    heard.Forget();
    Sleep(300);
    int64_t later = -1;
    App().m_device->GetPlayPosition(&later);
    EXPECT_EQ(later, stoppedAt);
    EXPECT_FALSE(heard.LastLeftIs(0.25f));
    EXPECT_EQ(ReadValue(kLastSettingsKey + ClsidText(CLSID_AdjustVolumeTransform), "(def)").bytes, StateOf(effect));
}

TEST_F(EffectDialogTest, AnEffectThePreviewCannotPlayIsRefusedWithoutPages)
{
    UsePlaybackDevice();
    TestPageClass specified(kSpecifiedPage, "Specified", {50, 50});
    StandInEffect neither;
    neither.transform = false;
    neither.specifiedPages = {kSpecifiedPage};
    CComPtr<IUnknown> recording = Recording();
    CApplyTransformDlg dlg(MakeStandIn(neither), recording, CSection(0, 44100), 3, TRUE, kStandInClsid);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(App().m_messages.size(), 1u);
    EXPECT_EQ(App().m_messages[0], "The plug in could not be initialized with the current recording format.");
    EXPECT_TRUE(PageLog().empty());
    EXPECT_TRUE(dlg.GetPages().empty());
}

// A DirectX plug-in that crashes as the preview starts failed as a plug-in:
// it is named with the host's account, not taken for one that refused the
// recording's format, and the dialog ends without its pages.
TEST_F(EffectDialogTest, APlugInThatCrashesAsThePreviewStartsIsReportedAsFailed)
{
    UsePlaybackDevice();
    const CComPtr<IAudioTransform> effect = CreateDirectXPlugIn(CLSID_TestCrashStartFilter);
    ASSERT_TRUE(effect);
    CComPtr<IUnknown> recording = Recording();
    CApplyTransformDlg dlg(effect, recording, CSection(0, 44100), 3, TRUE, CLSID_TestCrashStartFilter);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(App().m_messages.size(), 1u);
    const std::string& message = App().m_messages[0];
    EXPECT_NE(message.find("The plug-in Tarnwick Test Crash When Started failed"), std::string::npos) << message;
    EXPECT_NE(message.find("crashed while starting"), std::string::npos) << message;
    EXPECT_TRUE(dlg.GetPages().empty());
}

// A DirectX plug-in that crashes or hangs on the first samples the preview
// plays (the watchdog made short here) stops the preview and ends the
// dialog with the plug-in failure message and the host's account.
TEST_F(EffectDialogTest, APlugInThatFailsWhileThePreviewPlaysIsReported)
{
    struct ShortWatchdog
    {
        ShortWatchdog() { SetEnvironmentVariableA("TARNWICK_PLUGIN_WATCHDOG_MS", "2000"); }
        ~ShortWatchdog() { SetEnvironmentVariableA("TARNWICK_PLUGIN_WATCHDOG_MS", nullptr); }
    } const shortWatchdog;
    UsePlaybackDevice();
    const struct
    {
        const CLSID* filter;
        const char* named;
        const char* reason;
    } faulty[] = {
        {&CLSID_TestCrashFilter, "The plug-in Tarnwick Test Crash failed", "crashed while"},
        {&CLSID_TestHangFilter, "The plug-in Tarnwick Test Hang failed", "did not respond within 2 seconds"},
    };
    for (const auto& [filter, named, reason] : faulty) {
        SCOPED_TRACE(named);
        App().m_messages.clear();
        const CComPtr<IAudioTransform> effect = CreateDirectXPlugIn(*filter);
        ASSERT_TRUE(effect);
        CComPtr<IUnknown> recording = Recording();
        CApplyTransformDlg dlg(effect, recording, CSection(0, 44100), 3, FALSE, *filter);
        EXPECT_TRUE(RunModal(dlg, {[](HWND hDlg) { return hDlg != nullptr; }, Click(IDC_TRANSFORM_PREVIEW)},
                             IDCANCEL));
        ASSERT_EQ(App().m_messages.size(), 1u);
        const std::string& message = App().m_messages[0];
        EXPECT_NE(message.find(named), std::string::npos) << message;
        EXPECT_NE(message.find(reason), std::string::npos) << message;
    }
}

TEST_F(EffectDialogTest, TheChainEditorFormHasNoPreviewAndNeverTouchesTheLastSettings)
{
    TestPageClass wide(kWidePage, "Wide", {300, 200});
    StandInEffect edited;
    edited.transformPages = {kWidePage};
    edited.state = {1, 2, 3};
    // The pages edit the object the effect names as their target.
    StandInEffect inner;
    edited.target = MakeStandIn(inner);
    {
        CApplyTransformDlg dlg(MakeStandIn(edited), nullptr, CSection(), 0, FALSE, kStandInClsid);
        ASSERT_TRUE(dlg.Create(IDD_EDIT_TRANSFORM, nullptr));
        EXPECT_EQ(LastPageObject(), edited.target.p);
        ASSERT_EQ(dlg.GetPages().size(), 1u);
        // Enter and Escape leave the editor open.
        dlg.SendMessage(WM_COMMAND, IDOK);
        dlg.SendMessage(WM_COMMAND, IDCANCEL);
        EXPECT_TRUE(IsWindow(dlg.m_hWnd));
        EXPECT_EQ(dlg.GetDlgItem(IDC_TRANSFORM_PREVIEW), nullptr);
        dlg.DestroyWindow();
    }
    EXPECT_TRUE(ValueNames(kLastSettingsKey + ClsidText(kStandInClsid)).empty());
}

using dialog_input::PlugInPageEdit;
using dialog_input::TextOf;

// The DirectX wrapper's state over the test gain filter: the filter's
// class, then "TGN1" and the gain.
std::vector<BYTE> GainState(float gain)
{
    const auto* clsid = reinterpret_cast<const BYTE*>(&CLSID_TestGainFilter);
    std::vector<BYTE> bytes(clsid, clsid + sizeof(CLSID));
    bytes.insert(bytes.end(), {'T', 'G', 'N', '1'});
    const auto* value = reinterpret_cast<const BYTE*>(&gain);
    bytes.insert(bytes.end(), value, value + sizeof gain);
    return bytes;
}

// The DirectX plug-in's page shows in the dialog from its host process and
// keeps what the user types until it is applied: OK applies it before the
// settings are kept and remembered.
TEST_F(EffectDialogTest, OkAppliesThePlugInsPageBeforeKeepingItsSettings)
{
    const CComPtr<IAudioTransform> effect = CreateDirectXPlugIn(CLSID_TestGainFilter);
    ASSERT_TRUE(effect);
    ASSERT_EQ(StateOf(effect), GainState(1.0f));
    CApplyTransformDlg dlg(effect, nullptr, CSection(), 0, FALSE, CLSID_TestGainFilter);
    HWND hEdit = nullptr;
    EXPECT_TRUE(RunModal(dlg,
                         {[&](HWND hDlg) {
                              hEdit = hDlg ? PlugInPageEdit(hDlg) : nullptr;
                              return hEdit && IsWindowVisible(hEdit) && TextOf(hEdit) == "1";
                          },
                          [&](HWND) {
                              // Typed keys do not reach the page's edit box
                              // inside the modal dialog under Wine (a click
                              // there leaves the focus in the dialog), so its
                              // text is set as typing would leave it.
                              SendMessageA(hEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("2"));
                              return true;
                          },
                          [&](HWND) { return TextOf(hEdit) == "2"; }, Click(IDOK)},
                         IDOK));
    EXPECT_EQ(StateOf(effect), GainState(2.0f));
    EXPECT_EQ(ReadValue(kLastSettingsKey + ClsidText(CLSID_TestGainFilter), "(def)").bytes, GainState(2.0f));
    EXPECT_TRUE(App().m_messages.empty());
}

// A DirectX plug-in whose second page never returns from being opened: once
// the watchdog (made short here) gives up on it, the dialog ends with the
// plug-in failure message and the host's reason, and nothing is remembered.
TEST_F(EffectDialogTest, APlugInPageThatHangsEndsTheDialogWithTheFailureMessage)
{
    struct ShortWatchdog
    {
        ShortWatchdog() { SetEnvironmentVariableA("TARNWICK_PLUGIN_WATCHDOG_MS", "2000"); }
        ~ShortWatchdog() { SetEnvironmentVariableA("TARNWICK_PLUGIN_WATCHDOG_MS", nullptr); }
    } const shortWatchdog;
    const CComPtr<IAudioTransform> effect = CreateDirectXPlugIn(CLSID_TestHangPageFilter);
    ASSERT_TRUE(effect);
    CApplyTransformDlg dlg(effect, nullptr, CSection(), 0, FALSE, CLSID_TestHangPageFilter);
    EXPECT_TRUE(RunModal(dlg, {[](HWND hDlg) { return hDlg && PlugInPageEdit(hDlg); }, ClickTab(1)}, IDCANCEL));
    ASSERT_EQ(App().m_messages.size(), 1u);
    const std::string& message = App().m_messages[0];
    EXPECT_NE(message.find("The plug-in Tarnwick Test Hanging Page failed"), std::string::npos) << message;
    EXPECT_NE(message.find("did not respond within 2 seconds"), std::string::npos) << message;
    EXPECT_TRUE(ValueNames(kLastSettingsKey + ClsidText(CLSID_TestHangPageFilter)).empty());
}

} // namespace
} // namespace effectdlg_test
