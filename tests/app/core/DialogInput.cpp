#include "DialogInput.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "classlib/core/RegistryKey.h"
#include "InputReadiness.h"
#include "TestSupport.h"

namespace dialog_input {

using testing_support::SendKey;

namespace {

// A message whose arrival in this thread's queue shows that input given by a
// step was taken: a click's button going down on the window that was under
// the point, a key going down. (Where the button goes up is the window's
// business: a click that opens a box lets it go up on a disabled window.)
struct Awaited
{
    enum class Kind { Press, Key } kind;
    HWND hWindow = nullptr;
    WPARAM key = 0;
    bool bArrived = false;
};

// The input of the step being run, and what it waits for.
struct StepInput
{
    bool bInStep = false;
    // Why the step's input was held back (its window was not ready).
    std::string heldBack;
    // What the step gave, for a failure message.
    std::string given;
    std::vector<Awaited> awaited;
};
StepInput g_step;

// Inside a step: false, and the step held back, while the input's window is
// not ready; the first input of a step decides for the rest (the state of
// the windows does not change until the step is over).
bool MayGive(const std::string& notReady, const std::string& what)
{
    if (!g_step.bInStep)
        return true;
    if (!g_step.heldBack.empty())
        return false;
    if (g_step.awaited.empty() && !notReady.empty()) {
        g_step.heldBack = what + ": " + notReady;
        return false;
    }
    g_step.given += (g_step.given.empty() ? "" : ", ") + what;
    return true;
}

void Await(Awaited::Kind kind, HWND hWindow = nullptr, WPARAM key = 0)
{
    if (g_step.bInStep)
        g_step.awaited.push_back({kind, hWindow, key});
}

bool Matches(const Awaited& awaited, const MSG& msg)
{
    switch (awaited.kind) {
    case Awaited::Kind::Press:
        return (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK || msg.message == WM_NCLBUTTONDOWN ||
                msg.message == WM_NCLBUTTONDBLCLK) &&
               (msg.hwnd == awaited.hWindow || IsChild(awaited.hWindow, msg.hwnd));
    case Awaited::Kind::Key:
        return (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == awaited.key;
    }
    return false;
}

// Sees every message this thread takes from its queue, in order.
LRESULT CALLBACK WatchArrivals(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        const MSG& msg = *reinterpret_cast<const MSG*>(lParam);
        for (Awaited& awaited : g_step.awaited)
            if (!awaited.bArrived) {
                awaited.bArrived = Matches(awaited, msg);
                break;
            }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool AllArrived()
{
    for (const Awaited& awaited : g_step.awaited)
        if (!awaited.bArrived)
            return false;
    return true;
}

// Asks the dialogs of this thread to close, the message box over a dialog
// first: a step that gave up must not leave a modal loop running.
void CloseDialogs()
{
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hWnd, LPARAM) -> BOOL {
            char type[16] = {};
            GetClassNameA(hWnd, type, sizeof type);
            if (IsWindowVisible(hWnd) && IsWindowEnabled(hWnd) && lstrcmpA(type, "#32770") == 0)
                PostMessageA(hWnd, WM_CLOSE, 0, 0);
            return TRUE;
        },
        0);
}

// Time for given input to arrive before it is given again, and how often it
// is given.
const DWORD kArrivalMs = 3000;
const int kAttempts = 4;

} // namespace

bool ClickAt(POINT screen)
{
    return ClickAt(screen, nullptr);
}

bool ClickAt(POINT screen, HWND hTarget)
{
    const std::string what = "a click at " + std::to_string(screen.x) + "," + std::to_string(screen.y) +
                             (hTarget ? " on " + testing_support::DescribeWindow(hTarget) : "");
    if (!MayGive(testing_support::WhyClickNotTaken(screen, hTarget), what))
        return false;
    Await(Awaited::Kind::Press, WindowFromPoint(screen));
    testing_support::SendClick(screen);
    return true;
}

bool ClickControl(HWND hControl)
{
    RECT rect = {};
    if (!GetWindowRect(hControl, &rect)) {
        MayGive("there is no such control", "a click");
        return false;
    }
    return ClickAt({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, hControl);
}

bool PressKey(WORD key)
{
    char name[8] = {};
    std::snprintf(name, sizeof name, "0x%02X", key);
    if (!MayGive(testing_support::WhyKeysNotTaken(GetCurrentThreadId()), std::string("the key ") + name))
        return false;
    Await(Awaited::Kind::Key, nullptr, key);
    SendKey(key, 0);
    SendKey(key, KEYEVENTF_KEYUP);
    return true;
}

bool TypeText(const std::string& text)
{
    if (!MayGive(testing_support::WhyKeysNotTaken(GetCurrentThreadId()), "typing \"" + text + "\""))
        return false;
    for (char c : text) {
        INPUT input[2] = {};
        for (INPUT& one : input) {
            one.type = INPUT_KEYBOARD;
            one.ki.wScan = static_cast<BYTE>(c);
            one.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        input[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        Await(Awaited::Kind::Key, nullptr, VK_PACKET);
        SendInput(2, input, sizeof input[0]);
    }
    return true;
}

HWND PlugInPageEdit(HWND hWindow)
{
    HWND found = nullptr;
    EnumChildWindows(
        hWindow,
        [](HWND hWnd, LPARAM lParam) {
            char name[16] = {};
            DWORD process = 0;
            GetClassNameA(hWnd, name, sizeof name);
            GetWindowThreadProcessId(hWnd, &process);
            if (lstrcmpiA(name, "Edit") != 0 || process == GetCurrentProcessId())
                return TRUE;
            *reinterpret_cast<HWND*>(lParam) = hWnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string TextOf(HWND hWnd)
{
    char text[256] = {};
    SendMessageA(hWnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

HWND WaitForPlugInPageEdit(HWND hWindow, const std::string& shown)
{
    HWND hEdit = nullptr;
    const bool bShown = DispatchUntil(
        [&] {
            hEdit = PlugInPageEdit(hWindow);
            return hEdit && IsWindowVisible(hEdit) && TextOf(hEdit) == shown;
        },
        10000);
    return bShown ? hEdit : nullptr;
}

bool TypeIntoPlugInPage(HWND hEdit, const std::string& text)
{
    ClickControl(hEdit);
    DispatchUntil([] { return false; }, 60);
    // Under Wine a click leaves the focus in the dialog, not in the other
    // process's box: the focus is put there by hand.
    const DWORD pageThread = GetWindowThreadProcessId(hEdit, nullptr);
    AttachThreadInput(GetCurrentThreadId(), pageThread, TRUE);
    SetFocus(hEdit);
    AttachThreadInput(GetCurrentThreadId(), pageThread, FALSE);
    PressKey(VK_END);
    SendKey(VK_SHIFT);
    PressKey(VK_HOME);
    SendKey(VK_SHIFT, KEYEVENTF_KEYUP);
    TypeText(text);
    return DispatchUntil([&] { return TextOf(hEdit) == text; }, 5000);
}

DialogSteps::DialogSteps(std::string caption, std::vector<Step> steps, DWORD progressLimitMs)
    : m_caption(std::move(caption)), m_steps(std::move(steps)), m_progressLimitMs(progressLimitMs),
      m_progressAt(GetTickCount()),
      m_hook(SetWindowsHookExA(WH_GETMESSAGE, WatchArrivals, nullptr, GetCurrentThreadId())),
      m_script([this] { return Tick(); })
{
    g_step = {};
}

DialogSteps::~DialogSteps()
{
    if (m_hook)
        UnhookWindowsHookEx(m_hook);
    g_step = {};
}

bool DialogSteps::Tick()
{
    if (m_bGivenUp) {
        CloseDialogs();
        return false;
    }
    const DWORD now = GetTickCount();
    if (!g_step.awaited.empty()) {
        if (AllArrived()) {
            g_step = {};
            m_attempts = 0;
            m_progressAt = now;
        } else if (now - m_sentAt < kArrivalMs) {
            return false;
        } else if (++m_attempts < kAttempts) {
            std::fprintf(stderr, "Step %zu on \"%s\": %s did not arrive; given again.\n", m_inputStep + 1,
                         m_caption.c_str(), g_step.given.c_str());
            m_next = m_inputStep;
            g_step = {};
        } else {
            GiveUp(m_inputStep, g_step.given + " never arrived, given " + std::to_string(kAttempts) + " times");
            return false;
        }
    }
    // Input reaches the windows only once this tick is over (a timer tick
    // comes after the queued input): the step after one that gave input
    // runs once that input has arrived, so that it sees its effect.
    const HWND hDlg = FindDialog(m_caption.c_str());
    std::string heldBack;
    while (m_next < m_steps.size()) {
        g_step = {};
        g_step.bInStep = true;
        const bool bDone = m_steps[m_next](hDlg);
        g_step.bInStep = false;
        if (!g_step.heldBack.empty()) {
            heldBack = g_step.heldBack;
            break;
        }
        if (!g_step.awaited.empty()) {
            m_inputStep = m_next;
            m_sentAt = now;
        }
        if (!bDone || !g_step.awaited.empty()) {
            m_next += bDone ? 1 : 0;
            break;
        }
        ++m_next;
        m_progressAt = now;
    }
    if (!Finished() && now - m_progressAt > m_progressLimitMs)
        GiveUp(m_next, heldBack.empty() ? "it waited in vain" : "its input was held back: " + heldBack);
    return Finished() && g_step.awaited.empty() && !m_bGivenUp;
}

void DialogSteps::GiveUp(size_t step, const std::string& why)
{
    ADD_FAILURE() << "Step " << step + 1 << " of " << m_steps.size() << " on \"" << m_caption
                  << "\" made no progress: " << why << ".";
    m_bGivenUp = true;
    g_step = {};
    CloseDialogs();
}

DialogSteps::Step WaitForText(int nID, std::string text)
{
    return [nID, text](HWND hDlg) {
        char buffer[256] = {};
        return hDlg && GetDlgItemTextA(hDlg, nID, buffer, sizeof buffer) == text.size() && text == buffer;
    };
}

DialogSteps::Step Click(int nID)
{
    return [nID](HWND hDlg) {
        return hDlg && ClickControl(GetDlgItem(hDlg, nID));
    };
}

DialogSteps::Step TypeInto(int nID, std::string text)
{
    return [nID, text](HWND hDlg) {
        if (!hDlg)
            return false;
        const HWND hEdit = GetDlgItem(hDlg, nID);
        SetFocus(hEdit);
        SendMessageA(hEdit, EM_SETSEL, 0, -1);
        return TypeText(text);
    };
}

DialogSteps::Step WaitFor(std::function<bool()> condition)
{
    return [condition](HWND) { return condition(); };
}

DialogSteps::Step Press(WORD key)
{
    return [key](HWND hDlg) {
        return hDlg && PressKey(key);
    };
}

DialogSteps::Step Pause(DWORD ms)
{
    return [ms, start = DWORD(0)](HWND) mutable {
        start = start ? start : GetTickCount();
        return GetTickCount() - start >= ms;
    };
}

DialogSteps::Step InChildWith(int nControlID, DialogSteps::Step step)
{
    return [nControlID, step](HWND hDlg) {
        for (HWND hChild = hDlg ? GetWindow(hDlg, GW_CHILD) : nullptr; hChild; hChild = GetWindow(hChild, GW_HWNDNEXT))
            if (GetDlgItem(hChild, nControlID))
                return step(hChild);
        return false;
    };
}

DialogSteps::Step ChooseEntry(int nID, int index)
{
    // The keys arrive through the input queue later: the step is done once
    // the combo box shows the entry. Home and Down bring any entry to the
    // same one, so keys that did not arrive are simply given again.
    return [nID, index](HWND hDlg) {
        if (!hDlg)
            return false;
        const HWND hCombo = GetDlgItem(hDlg, nID);
        if (SendMessageA(hCombo, CB_GETCURSEL, 0, 0) == index)
            return true;
        SetFocus(hCombo);
        if (PressKey(VK_HOME))
            for (int i = 0; i < index; ++i)
                PressKey(VK_DOWN);
        return false;
    };
}

DialogSteps::Step ChooseEntryNamed(int nID, std::string text)
{
    return [nID, text, choose = DialogSteps::Step()](HWND hDlg) mutable {
        if (!hDlg)
            return false;
        if (!choose) {
            const LRESULT index =
                SendDlgItemMessageA(hDlg, nID, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text.c_str()));
            choose = ChooseEntry(nID, int(index));
        }
        return choose(hDlg);
    };
}

DialogSteps::Step CloseMessageBox(int& count, std::vector<std::string>* texts)
{
    // A box whose OK click did not arrive is clicked again, and counted once.
    return [&count, texts, hCounted = HWND()](HWND hDlg) mutable {
        struct Search
        {
            HWND hOwner;
            HWND hBox = nullptr;
        } search{hDlg};
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND hWnd, LPARAM lParam) -> BOOL {
                auto* pSearch = reinterpret_cast<Search*>(lParam);
                char type[16] = {};
                ::GetClassNameA(hWnd, type, sizeof type);
                if (::IsWindowVisible(hWnd) && ::GetWindow(hWnd, GW_OWNER) == pSearch->hOwner &&
                    lstrcmpA(type, "#32770") == 0)
                    pSearch->hBox = hWnd;
                return pSearch->hBox == nullptr;
            },
            reinterpret_cast<LPARAM>(&search));
        if (!hDlg || !search.hBox || !ClickControl(::GetDlgItem(search.hBox, IDOK)))
            return false;
        if (search.hBox != hCounted) {
            hCounted = search.hBox;
            ++count;
            if (texts) {
                char text[512] = {};
                // A message box's text is its item 0xFFFF.
                ::GetDlgItemTextA(search.hBox, 0xFFFF, text, sizeof text);
                texts->push_back(text);
            }
        }
        return true;
    };
}

RegistryValue ReadValue(const std::string& key, const std::string& name)
{
    RegistryValue value;
    DWORD size = 0;
    if (RegGetValueA(HKEY_CURRENT_USER, key.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &value.type, nullptr,
                     &size) != ERROR_SUCCESS)
        return {};
    value.bytes.resize(size);
    RegGetValueA(HKEY_CURRENT_USER, key.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &value.type,
                 value.bytes.data(), &size);
    value.bytes.resize(size);
    return value;
}

std::vector<std::string> ValueNames(const std::string& key)
{
    std::vector<std::string> names;
    RegistryKey hKey;
    if (hKey.Open(HKEY_CURRENT_USER, key.c_str(), KEY_READ) != ERROR_SUCCESS)
        return names;
    char name[512];
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof name;
        if (RegEnumValueA(hKey.Get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    return names;
}

} // namespace dialog_input
