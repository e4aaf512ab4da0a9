#include "classlib/core/ModuleState.h"

namespace {

AFX_MODULE_STATE g_moduleState;
thread_local AFX_MODULE_STATE* t_currentState = nullptr;

} // namespace

AFX_MODULE_STATE* AfxGetModuleState()
{
    return t_currentState ? t_currentState : &g_moduleState;
}

AFX_MODULE_STATE* AfxGetStaticModuleState()
{
    return &g_moduleState;
}

HINSTANCE AfxGetInstanceHandle()
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    if (!pState->m_hCurrentInstanceHandle)
        pState->m_hCurrentInstanceHandle = GetModuleHandleA(nullptr);
    return pState->m_hCurrentInstanceHandle;
}

void AfxSetInstanceHandle(HINSTANCE hInstance)
{
    AfxGetModuleState()->m_hCurrentInstanceHandle = hInstance;
}

HINSTANCE AfxGetResourceHandle()
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    return pState->m_hCurrentResourceHandle ? pState->m_hCurrentResourceHandle : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE hResource)
{
    AfxGetModuleState()->m_hCurrentResourceHandle = hResource;
}

HINSTANCE AfxFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType)
{
    HINSTANCE hResource = AfxGetResourceHandle();
    if (FindResourceA(hResource, lpszName, lpszType))
        return hResource;
    HINSTANCE hInstance = AfxGetInstanceHandle();
    if (hInstance != hResource && FindResourceA(hInstance, lpszName, lpszType))
        return hInstance;
    return hResource;
}

CWinApp* AfxGetApp()
{
    return AfxGetModuleState()->m_pCurrentWinApp;
}

void AfxSetApp(CWinApp* pApp)
{
    AfxGetModuleState()->m_pCurrentWinApp = pApp;
}

LPCSTR AfxGetAppName()
{
    return AfxGetModuleState()->m_lpszCurrentAppName;
}

AFX_MAINTAIN_STATE::AFX_MAINTAIN_STATE(AFX_MODULE_STATE* pNewState) : m_pPrevState(t_currentState)
{
    t_currentState = pNewState;
}

AFX_MAINTAIN_STATE::~AFX_MAINTAIN_STATE()
{
    t_currentState = m_pPrevState;
}
