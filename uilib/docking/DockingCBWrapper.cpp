#include "docking/DockingCBWrapper.h"

#include "frames/VaroRegistry.h"

IMPLEMENT_DYNCREATE(CVaroDockingCBWrapper, CVaroDockingControlBar)

namespace {

std::string WrapperKey(const char* profile, int index, UINT id, int controlId)
{
    return CVaroBaseControlBar::StateKey("VornControlBars", "VaroDockingCBWrapper", profile,
                                         index == -1 ? controlId : index, id);
}

} // namespace

BOOL CVaroDockingCBWrapper::SetWrappedWnd(CWnd* window)
{
    ::SetParent(window->m_hWnd, m_hWnd);
    wrapped = window;
    auto* bar = dynamic_cast<CVaroBaseControlBar*>(window);
    if (!bar) {
        EnableDocking(plainWindowSides);
        return TRUE;
    }
    EnableDocking(bar->GetEnabledAlignment());
    recordedVisible = bar->GetRecordedVisibleState();
    SetStateLoaded(bar->WasStateLoaded());
    if (auto* controlBar = dynamic_cast<CVaroControlBar*>(bar))
        recentDockInfo.recentDockedRect = controlBar->recentDockInfo.recentDockedRect;
    return TRUE;
}

BOOL CVaroDockingCBWrapper::SaveState(const char* profile, int index, UINT id)
{
    CVaroRegistry registry(FALSE);
    if (registry.CreateKey(WrapperKey(profile, index, id, GetDlgCtrlID()))) {
        char name[256] = {};
        ::GetWindowTextA(m_hWnd, name, sizeof name);
        registry.Write("BarName", std::string(name));
    }
    return CVaroDockingControlBar::SaveState(profile, index, id);
}

BOOL CVaroDockingCBWrapper::LoadState(const char* profile, int index, UINT id)
{
    CVaroRegistry registry(TRUE);
    if (!registry.Open(WrapperKey(profile, index, id, GetDlgCtrlID())))
        return FALSE;
    std::string name;
    if (registry.Read("BarName", name) && !name.empty())
        ::SetWindowTextA(m_hWnd, name.c_str());
    return CVaroDockingControlBar::LoadState(profile, index, id);
}

LRESULT CVaroDockingCBWrapper::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CVaroDockingControlBar::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE && wrapped && wrapped->m_hWnd)
        ::SetWindowPos(wrapped->m_hWnd, nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER | SWP_NOACTIVATE);
    return result;
}
