#include "DialogInput.h"

#include "classlib/core/RegistryKey.h"
#include "TestSupport.h"

namespace dialog_input {

using testing_support::SendKey;
using testing_support::SendMouse;

namespace {
// Set when a step hands input to the system's queue.
bool g_bInputSent = false;
} // namespace

void ClickAt(POINT screen)
{
    g_bInputSent = true;
    SendMouse(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE, screen);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
}

void ClickControl(HWND hControl)
{
    RECT rect;
    GetWindowRect(hControl, &rect);
    ClickAt({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

void PressKey(WORD key)
{
    g_bInputSent = true;
    SendKey(key, 0);
    SendKey(key, KEYEVENTF_KEYUP);
}

void TypeText(const std::string& text)
{
    g_bInputSent = true;
    for (char c : text) {
        INPUT input[2] = {};
        for (INPUT& one : input) {
            one.type = INPUT_KEYBOARD;
            one.ki.wScan = static_cast<BYTE>(c);
            one.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        input[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, input, sizeof input[0]);
    }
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

DialogSteps::DialogSteps(std::string caption, std::vector<Step> steps)
    : m_caption(std::move(caption)), m_steps(std::move(steps)), m_script([this] {
          // Input reaches the windows only once this tick is over (a timer
          // tick comes after the queued input): the step after one that
          // sent input waits for the next tick, so that it sees its effect.
          g_bInputSent = false;
          while (m_next < m_steps.size() && !g_bInputSent && m_steps[m_next](FindDialog(m_caption.c_str())))
              ++m_next;
          return Finished();
      })
{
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
        if (!hDlg)
            return false;
        ClickControl(GetDlgItem(hDlg, nID));
        return true;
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
        TypeText(text);
        return true;
    };
}

DialogSteps::Step WaitFor(std::function<bool()> condition)
{
    return [condition](HWND) { return condition(); };
}

DialogSteps::Step Press(WORD key)
{
    return [key](HWND hDlg) {
        if (hDlg)
            PressKey(key);
        return hDlg != nullptr;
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
    // the combo box shows the entry.
    return [nID, index, pressed = false](HWND hDlg) mutable {
        if (!hDlg)
            return false;
        const HWND hCombo = GetDlgItem(hDlg, nID);
        if (!pressed) {
            SetFocus(hCombo);
            PressKey(VK_HOME);
            for (int i = 0; i < index; ++i)
                PressKey(VK_DOWN);
            pressed = true;
        }
        return SendMessageA(hCombo, CB_GETCURSEL, 0, 0) == index;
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
    return [&count, texts](HWND hDlg) {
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
        if (!hDlg || !search.hBox)
            return false;
        ++count;
        if (texts) {
            char text[512] = {};
            // A message box's text is its item 0xFFFF.
            ::GetDlgItemTextA(search.hBox, 0xFFFF, text, sizeof text);
            texts->push_back(text);
        }
        ClickControl(::GetDlgItem(search.hBox, IDOK));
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
