#include "RecordingConsole.h"

namespace scenario {

namespace {

const int kRecordState = 1187;
const int kTimerButton = 1165;
const int kTimerStartNow = 1172;
const int kTimerStopAfterLength = 1178;
const int kTimerMinutes = 1181;
const int kTimerSeconds = 1182;

bool Checked(HWND hDialog, int controlId)
{
    return SendDlgItemMessageA(hDialog, controlId, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The Timer Record dialog set to start now and stop after that length.
bool TimerShows(HWND hTimer, const std::string& minutes, const std::string& seconds)
{
    return Checked(hTimer, kTimerStartNow) && Checked(hTimer, kTimerStopAfterLength) &&
           ControlText(hTimer, kTimerMinutes) == minutes && ControlText(hTimer, kTimerSeconds) == seconds;
}

const char kRecordingKey[] = "Software\\V-EKO\\Tarnwick 5\\Recording";

} // namespace

UnfilteredRecording::UnfilteredRecording()
{
    const DWORD off = 0;
    for (const char* name : {"CorrectDC", "RIAA"})
        RegSetKeyValueA(HKEY_CURRENT_USER, kRecordingKey, name, REG_DWORD, &off, sizeof off);
}

UnfilteredRecording::~UnfilteredRecording()
{
    RegDeleteTreeA(HKEY_CURRENT_USER, kRecordingKey);
}

HWND OpenRecordingConsole(const RunningProgram& program)
{
    PressKeys({VK_CONTROL, 'R'});
    return program.WaitForWindow("Recording", 20000);
}

HWND RecordingPageOf(HWND hConsole)
{
    for (HWND hChild = GetWindow(hConsole, GW_CHILD); hChild; hChild = GetWindow(hChild, GW_HWNDNEXT))
        if (GetDlgItem(hChild, kRecordState))
            return hChild;
    return nullptr;
}

bool WaitForRecordingState(HWND hPage, const std::string& state, DWORD timeoutMs)
{
    return WaitFor([&] { return ControlText(hPage, kRecordState) == state; }, timeoutMs);
}

bool ArmTimerRecord(const RunningProgram& program, HWND hPage, int seconds)
{
    ClickWindow(GetDlgItem(hPage, kTimerButton));
    HWND hTimer = program.WaitForWindow("Timer Record", 10000);
    if (!hTimer)
        return false;
    // On a busy machine the dialog can miss a click or a key that arrives
    // while it is still settling, so the user looks before pressing OK.
    const std::string minutes = std::to_string(seconds / 60), secs = std::to_string(seconds % 60);
    for (int attempt = 0; attempt < 3 && !TimerShows(hTimer, minutes, secs); ++attempt) {
        ClickWindow(GetDlgItem(hTimer, kTimerStartNow));
        ClickWindow(GetDlgItem(hTimer, kTimerStopAfterLength));
        TypeInto(GetDlgItem(hTimer, kTimerMinutes), minutes);
        TypeInto(GetDlgItem(hTimer, kTimerSeconds), secs);
    }
    if (!TimerShows(hTimer, minutes, secs))
        return false;
    CloseByButton(hTimer, IDOK);
    return program.WaitUntilGone("Timer Record", 10000);
}

DWORD CloseAlongWithTheWizard(RunningProgram& program, HWND hMain)
{
    const int kMessageText = 0xFFFF;
    CloseWhenEnabled(hMain);
    if (HWND hQuestion = program.WaitForWindowWithControl(kMessageText, 10000))
        CloseByButton(hQuestion, IDYES);
    return program.WaitForExit(30000);
}

} // namespace scenario
