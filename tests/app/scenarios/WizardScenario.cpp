#include "WizardScenario.h"

#include <algorithm>

#include "BatchWizardResource.h"
#include "UnixTools.h"

namespace scenario {

namespace {

// Waits until the window has kept its place on the screen for half a
// second: a wizard lays its page out again as its window takes its size.
void WaitUntilSettled(HWND hWnd)
{
    RECT last = {};
    int still = 0;
    WaitFor([&] {
        RECT now = {};
        GetWindowRect(hWnd, &now);
        still = EqualRect(&now, &last) ? still + 1 : 0;
        last = now;
        return still >= 5;
    }, 10000);
}

} // namespace

HWND FindWizardControl(DWORD processId, int id)
{
    struct Search
    {
        DWORD processId;
        int id;
        HWND found = nullptr;
    } search{processId, id};
    EnumWindows(
        [](HWND hTop, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(hTop, &owner);
            if (owner == s->processId && IsWindowVisible(hTop))
                EnumChildWindows(
                    hTop,
                    [](HWND hWnd, LPARAM data) -> BOOL {
                        auto* s = reinterpret_cast<Search*>(data);
                        if (GetDlgCtrlID(hWnd) != s->id || !IsWindowVisible(hWnd) || !WizardNextBeside(hWnd))
                            return TRUE;
                        s->found = hWnd;
                        return FALSE;
                    },
                    data);
            return s->found == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForWizardControl(DWORD processId, int id, DWORD timeoutMs)
{
    HWND hControl = nullptr;
    WaitFor([&] { return (hControl = FindWizardControl(processId, id)) != nullptr; }, timeoutMs);
    return hControl;
}

HWND OpenBatchWizard(DWORD processId)
{
    // Given again only while the menu did not take the letter: a command
    // taken but slow to show its wizard would open a second one.
    for (int attempt = 1; attempt <= 5; ++attempt) {
        if (attempt > 1)
            SayGivenAgain("OpenBatchWizard", MenuCommandKeys('F', {'B'}), attempt);
        PressFileMenuLetter(processId, 'B');
        if (WaitFor([&] { return ShownPopupMenus(processId).empty(); }, 10000))
            return WaitForWizardControl(processId, IDC_BATCH_ADD_FOLDER, 60000);
        CloseMenus(processId);
    }
    return nullptr;
}

HWND ClickForWizardControl(DWORD processId, HWND hButton, int id, HWND hOnPage, DWORD timeoutMs)
{
    if (!hOnPage)
        hOnPage = hButton;
    // The click was taken once the page has gone, or the wizard has disabled
    // the button while it works on the click (ending a take, finding its
    // tracks): a click given again then would land on the next page.
    const auto taken = [&] {
        return FindWizardControl(processId, id) || !IsWindowVisible(hOnPage) || !IsWindowEnabled(hButton);
    };
    WaitUntilSettled(hButton);
    // A button that the page has not enabled yet takes no click at all.
    WaitFor([&] { return IsWindowEnabled(hButton) != FALSE; }, 30000);
    ClickUntil(hButton, taken);
    return WaitForWizardControl(processId, id, timeoutMs);
}

HWND WizardNextBeside(HWND hPageControl)
{
    return GetDlgItem(WizardViewOf(hPageControl), kWizardNext);
}

std::string AnswerMessage(const RunningProgram& program, int button)
{
    HWND hBox = program.WaitForWindowWithControl(0xFFFF, 20000);
    if (!hBox)
        return "<no message>";
    const std::string text = ControlText(hBox, 0xFFFF);
    CloseByButton(hBox, button);
    return text;
}

HWND ClickForWindow(const RunningProgram& program, HWND hButton, const std::string& caption)
{
    HWND hWindow = nullptr;
    for (int attempt = 0; attempt < 5 && !hWindow; ++attempt) {
        ClickWindow(hButton);
        hWindow = program.WaitForWindow(caption, 10000);
    }
    // Its controls take input once it is the window in front.
    if (hWindow && !WaitFor([&] { return GetForegroundWindow() == hWindow; }, 20000))
        return nullptr;
    return hWindow;
}

DriveFolder::DriveFolder(const std::string& stem)
    : m_path("C:\\" + stem + "-" + std::to_string(GetCurrentProcessId()))
{
    CreateDirectoryA(m_path.c_str(), nullptr);
    using UnixName = char*(CDECL*)(LPCWSTR);
    const auto unixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    wchar_t wide[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, m_path.c_str(), -1, wide, MAX_PATH);
    if (char* name = unixName ? unixName(wide) : nullptr) {
        m_unixPath = name;
        HeapFree(GetProcessHeap(), 0, name);
    }
}

DriveFolder::~DriveFolder()
{
    if (!m_unixPath.empty())
        unix_tools::run("rm -rf '" + m_unixPath + "'");
}

std::string DriveFolder::path(const std::string& name) const
{
    std::string windowsName = name;
    std::replace(windowsName.begin(), windowsName.end(), '/', '\\');
    return m_path + "\\" + windowsName;
}

KeptValue::KeptValue(const char* key, const char* name) : m_name(name)
{
    RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr);
    DWORD size = sizeof m_data;
    m_hadValue = RegQueryValueExA(m_key, name, nullptr, &m_type, m_data, &size) == ERROR_SUCCESS;
    m_size = size;
}

KeptValue::~KeptValue()
{
    if (m_hadValue)
        RegSetValueExA(m_key, m_name.c_str(), 0, m_type, m_data, m_size);
    else
        RegDeleteValueA(m_key, m_name.c_str());
    RegCloseKey(m_key);
}

void KeptValue::Set(const std::string& text) const
{
    RegSetValueExA(m_key, m_name.c_str(), 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
        DWORD(text.size() + 1));
}

} // namespace scenario
