#include "UiScript.h"

UiScript* UiScript::s_current = nullptr;

namespace {

const UINT kRunStep = WM_APP + 0x100;
const int kMaxTries = 500; // 5 s at 10 ms

} // namespace

UiScript::UiScript()
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "UiScriptWindow";
    RegisterClassA(&windowClass);
    m_hWnd = CreateWindowExA(0, "UiScriptWindow", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance,
                             nullptr);
    m_hHook = SetWindowsHookExA(WH_CBT, CbtHook, nullptr, GetCurrentThreadId());
    s_current = this;
}

UiScript::~UiScript()
{
    s_current = nullptr;
    if (m_hHook != nullptr)
        UnhookWindowsHookEx(m_hHook);
    DestroyWindow(m_hWnd);
}

UiScript& UiScript::Then(std::function<void()> step)
{
    m_steps.push_back(Step{std::move(step), nullptr});
    return *this;
}

UiScript& UiScript::WaitFor(std::function<bool()> condition)
{
    m_steps.push_back(Step{nullptr, std::move(condition)});
    return *this;
}

void UiScript::Start()
{
    PostMessageA(m_hWnd, kRunStep, 0, 0);
}

void UiScript::RunNext()
{
    if (m_steps.empty())
        return;
    Step& step = m_steps.front();
    if (step.condition && !step.condition() && ++step.tries < kMaxTries) {
        Sleep(10);
        PostMessageA(m_hWnd, kRunStep, 0, 0);
        return;
    }
    std::function<void()> action = std::move(step.action);
    m_steps.pop_front();
    if (action)
        action();
    if (!m_steps.empty())
        PostMessageA(m_hWnd, kRunStep, 0, 0);
}

LRESULT CALLBACK UiScript::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRunStep && s_current != nullptr) {
        s_current->RunNext();
        return 0;
    }
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

LRESULT CALLBACK UiScript::CbtHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_SETFOCUS && s_current != nullptr)
        s_current->m_hWndLastFocused = reinterpret_cast<HWND>(wParam);
    if (nCode == HCBT_ACTIVATE && s_current != nullptr) {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        char className[32] = {};
        GetClassNameA(hWnd, className, sizeof className);
        HWND hWndText = GetDlgItem(hWnd, 0xFFFF); // the text of a message box
        if (lstrcmpA(className, "#32770") == 0 && hWndText != nullptr) {
            char text[512] = {};
            GetWindowTextA(hWndText, text, sizeof text);
            s_current->m_messageBoxes.push_back(text);
            s_current->m_messageBoxOwners.push_back(GetWindow(hWnd, GW_OWNER));
            PostMessageA(hWnd, WM_COMMAND, IDOK, 0);
        }
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

void UiScript::Type(HWND hWndEdit, const char* text)
{
    PostMessageA(hWndEdit, EM_SETSEL, 0, -1);
    PostMessageA(hWndEdit, WM_CHAR, VK_BACK, 1);
    for (const char* p = text; *p != '\0'; ++p)
        PostMessageA(hWndEdit, WM_CHAR, static_cast<BYTE>(*p), 1);
}

void UiScript::Key(HWND hWnd, WPARAM virtualKey)
{
    PostMessageA(hWnd, WM_KEYDOWN, virtualKey, 1);
    PostMessageA(hWnd, WM_KEYUP, virtualKey, 0xC0000001);
}

void UiScript::Click(HWND hWndButton)
{
    PostMessageA(hWndButton, BM_CLICK, 0, 0);
}
