// Menu sounds: what the sound thread plays for menus and buttons, and that
// the user-interface thread never waits for a sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "BarsTestSupport.h"
#include "commandbars/MenuSound.h"
#include "commandbars/PopupMenu.h"
#include "theme/GlobalData.h"

using namespace bars_testing;

namespace {

// Hears the sound thread's aliases; while held, a sound "plays" until released.
class SoundRecorder
{
public:
    SoundRecorder()
    {
        active = this;
        CVaroMenuSounds::player = &Play;
    }
    ~SoundRecorder()
    {
        Release();
        WaitIdle();
        CVaroMenuSounds::player = nullptr;
        CVaroMenuSounds::enabled = TRUE;
        active = nullptr;
    }
    // What was heard once at least the expected number of sounds played (or
    // two seconds passed), with a moment more for any sound too many.
    std::vector<std::string> Heard(size_t expected)
    {
        for (DWORD start = GetTickCount(); Count() < expected && GetTickCount() - start < 2000;)
            Sleep(5);
        WaitIdle();
        const std::lock_guard<std::mutex> lock(mutex);
        return heard;
    }
    void Hold() { ResetEvent(released.get()); }
    void Release() { SetEvent(released.get()); }
    // Waits until a sound has started playing.
    bool WaitPlaying() { return WaitForSingleObject(playing.get(), 2000) == WAIT_OBJECT_0; }

private:
    static void Play(const char* alias)
    {
        SoundRecorder* recorder = active;
        if (!recorder)
            return;
        {
            const std::lock_guard<std::mutex> lock(recorder->mutex);
            recorder->heard.push_back(alias);
        }
        SetEvent(recorder->playing.get());
        WaitForSingleObject(recorder->released.get(), 5000);
    }
    size_t Count()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return heard.size();
    }
    // Gives the thread time to pick up a request (it polls every 5 ms).
    static void WaitIdle() { Sleep(60); }

    struct EventCloser
    {
        void operator()(HANDLE event) const { CloseHandle(event); }
    };
    using Event = std::unique_ptr<void, EventCloser>;
    static inline std::atomic<SoundRecorder*> active{nullptr};
    std::mutex mutex;
    std::vector<std::string> heard;
    Event playing{CreateEventA(nullptr, FALSE, FALSE, nullptr)};
    Event released{CreateEventA(nullptr, TRUE, TRUE, nullptr)};
};

TEST(MenuSoundTest, RequestsPlayTheirAliasAndNothingWhileSwitchedOff)
{
    SoundRecorder recorder;
    CVaroMenuSounds::enabled = FALSE;
    PlayMenuSound(MenuSoundStop);
    PlayMenuSound(MenuSoundPopup);
    EXPECT_TRUE(recorder.Heard(0).empty());

    CVaroMenuSounds::enabled = TRUE;
    PlayMenuSound(MenuSoundPopup);
    EXPECT_TRUE(CVaroMenuSounds::HasStarted());
    EXPECT_EQ(recorder.Heard(1), std::vector<std::string>{"MenuPopup"});
    PlayMenuSound(MenuSoundCommand);
    EXPECT_EQ(recorder.Heard(2), (std::vector<std::string>{"MenuPopup", "MenuCommand"}));
}

TEST(MenuSoundTest, ARequestWhileASoundPlaysIsDroppedWithoutWaiting)
{
    SoundRecorder recorder;
    recorder.Hold();
    PlayMenuSound(MenuSoundPopup);
    ASSERT_TRUE(recorder.WaitPlaying());
    const DWORD start = GetTickCount();
    PlayMenuSound(MenuSoundCommand);
    EXPECT_LT(GetTickCount() - start, 1000u);
    recorder.Release();
    EXPECT_EQ(recorder.Heard(1), std::vector<std::string>{"MenuPopup"});
}

class MenuSoundInputTest : public DemoFrameTest
{
};

TEST_F(MenuSoundInputTest, OpeningAMenuAndClickingAButtonPlayTheirSounds)
{
    SoundRecorder recorder;
    int file = 0;
    while (file < frame->menuBar.GetCount() && frame->menuBar.GetButton(file)->text != "&File")
        ++file;
    Click(ButtonCentre(frame->menuBar, file));
    ASSERT_NE(CVaroPopupMenu::GetActivePopup(), nullptr);
    EXPECT_EQ(recorder.Heard(1), std::vector<std::string>{"MenuPopup"});
    CloseMenus();

    Click(ButtonCentre(frame->fileBar, 1));
    ASSERT_EQ(frame->commands, std::vector<UINT>{ID_DEMO_OPEN});
    EXPECT_EQ(recorder.Heard(2), (std::vector<std::string>{"MenuPopup", "MenuCommand"}));
}

TEST_F(MenuSoundInputTest, EnterOnACommandOfTheMenuBarRunsItWithItsSound)
{
    SoundRecorder recorder;
    HMENU menu = CreateMenu();
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "&File");
    AppendMenuA(menu, MF_STRING, ID_DEMO_OPEN, "&Open");
    frame->menuBar.CreateFromMenu(menu, FALSE, TRUE);
    // Screen readers follow the highlight along the bar.
    static std::vector<LONG> focused;
    focused.clear();
    const HWINEVENTHOOK hook = SetWinEventHook(
        EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr,
        [](HWINEVENTHOOK, DWORD, HWND, LONG, LONG child, DWORD, DWORD) { focused.push_back(child); },
        GetCurrentProcessId(), GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT);
    frame->menuBar.SetFocus();
    Pump();
    PressKey(VK_RIGHT);
    PressKey(VK_RETURN);
    UnhookWinEvent(hook);
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_DEMO_OPEN});
    EXPECT_EQ(recorder.Heard(1), std::vector<std::string>{"MenuCommand"});
    EXPECT_NE(std::find(focused.begin(), focused.end(), 2), focused.end());
    frame->menuBar.CreateFromMenu(frame->menuBar.GetDefaultMenu(), FALSE, TRUE);
    DestroyMenu(menu);
}

// Set in the environment of the process that shuts the library down.
constexpr const char* shutdownChildVariable = "TARNWICK_MENU_SOUND_SHUTDOWN";

// Runs in a process of its own (the sound thread, once stopped, stays
// stopped): the library's shut-down ends the sound thread.
TEST(MenuSoundShutdownTest, ShutDownInThisProcess)
{
    if (!GetEnvironmentVariableA(shutdownChildVariable, nullptr, 0))
        GTEST_SKIP() << "runs in the process that the next test starts";
    static std::atomic<DWORD> soundThread{0};
    CVaroMenuSounds::player = [](const char*) { soundThread = GetCurrentThreadId(); };
    PlayMenuSound(MenuSoundPopup);
    // The deadlines only guard against a hang: a busy machine may take seconds.
    for (DWORD start = GetTickCount(); !soundThread && GetTickCount() - start < 30000;)
        Sleep(5);
    ASSERT_NE(soundThread.load(), 0u);
    const HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, soundThread);
    ASSERT_NE(thread, nullptr);
    VaroCleanUp();
    EXPECT_EQ(WaitForSingleObject(thread, 30000), WAIT_OBJECT_0);
    CloseHandle(thread);
}

TEST(MenuSoundShutdownTest, ShuttingTheLibraryDownEndsTheSoundThread)
{
    char exe[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameA(nullptr, exe, sizeof exe), 0u);
    std::string command = std::string("\"") + exe + "\" --gtest_filter=MenuSoundShutdownTest.ShutDownInThisProcess";
    ASSERT_TRUE(SetEnvironmentVariableA(shutdownChildVariable, "1"));
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION process = {};
    const BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                       &startup, &process);
    SetEnvironmentVariableA(shutdownChildVariable, nullptr);
    ASSERT_TRUE(started);
    CloseHandle(process.hThread);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    DWORD exitCode = STILL_ACTIVE;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    EXPECT_EQ(exitCode, 0u);
}

} // namespace
