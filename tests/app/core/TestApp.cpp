#include "TestApp.h"

#include <utility>

const char kTestProfileKey[] = "Software\\Tarnwick Tests\\V-EKO Tarnwick 5";

CTestApp::CTestApp() : CWinApp("V-EKO Tarnwick 5")
{
    AfxWinInitState(GetModuleHandleA(nullptr), const_cast<LPSTR>(""), SW_SHOWNORMAL);
    SetRegistryKey("Tarnwick Tests");
}

int CTestApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT)
{
    m_messages.emplace_back(lpszPrompt);
    m_buttons.push_back(nType & MB_TYPEMASK);
    if (m_whileAsked)
        m_whileAsked();
    return m_answer;
}

CTestApp& TheTestApp()
{
    // A test program may make an application of its own, derived from this.
    if (auto* pApp = dynamic_cast<CTestApp*>(AfxGetApp()))
        return *pApp;
    static CTestApp app;
    return app;
}

namespace {
std::function<bool()> g_step;
}

CScript::CScript(std::function<bool()> step)
{
    g_step = std::move(step);
    m_timer = ::SetTimer(nullptr, 0, 50, &CScript::Tick);
}

CScript::~CScript()
{
    ::KillTimer(nullptr, m_timer);
    g_step = nullptr;
}

void CALLBACK CScript::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    // A step that moves the pointer pumps messages until the move has landed,
    // and the ticks that come meanwhile must not run the script inside itself
    // (the same step again, deeper and deeper, while the step being run is
    // still on the stack).
    static bool s_bRunning = false;
    if (s_bRunning || !g_step)
        return;
    s_bRunning = true;
    const bool bDone = g_step();
    s_bRunning = false;
    if (bDone)
        g_step = nullptr;
}

namespace {
std::string g_initCaption;
std::function<void()> g_initAction;
}

CBeforeDialogInit::CBeforeDialogInit(const char* caption, std::function<void()> action)
{
    g_initCaption = caption;
    g_initAction = std::move(action);
    m_hook = ::SetWindowsHookExA(WH_CALLWNDPROC, &CBeforeDialogInit::Hook, nullptr, ::GetCurrentThreadId());
}

CBeforeDialogInit::~CBeforeDialogInit()
{
    if (m_hook)
        ::UnhookWindowsHookEx(m_hook);
    g_initAction = nullptr;
}

LRESULT CALLBACK CBeforeDialogInit::Hook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_INITDIALOG && g_initAction) {
        char caption[256] = {};
        ::GetWindowTextA(call->hwnd, caption, sizeof caption);
        if (g_initCaption == caption)
            std::exchange(g_initAction, nullptr)();
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

HWND FindDialog(const char* caption)
{
    // Windows of the same caption that are hidden (a dialog being made) or
    // belong to another process are passed over.
    for (HWND hWnd = ::FindWindowExA(nullptr, nullptr, "#32770", caption); hWnd;
         hWnd = ::FindWindowExA(nullptr, hWnd, "#32770", caption)) {
        DWORD process = 0;
        ::GetWindowThreadProcessId(hWnd, &process);
        if (::IsWindowVisible(hWnd) && process == ::GetCurrentProcessId())
            return hWnd;
    }
    return nullptr;
}
