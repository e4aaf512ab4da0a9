// The visual manager core: the global instance, choosing and exchanging the
// look, and the manager's own options.
#include "docking/TabbedControlBar.h"
#include "theme/VisualManager.h"

#include "classlib/app/WinThread.h"
#include "commandbars/ToolBar.h"
#include "docking/DockManager.h"
#include "docking/MiniFrameWnd.h"
#include "frames/FrameImpl.h"
#include "panes/Panes.h"
#include "theme/GlobalData.h"

IMPLEMENT_DYNCREATE(CVaroVisualManager, CObject)

namespace {

CVaroVisualManager* instance = nullptr;
CRuntimeClass* chosenLook = nullptr;

const UINT redrawFrame = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME;

} // namespace

UINT CVaroVisualManager::ChangeVisualManagerMessage()
{
    static const UINT message = RegisterWindowMessageA("VornM_CHANGEVISUALMANAGER");
    return message;
}

CVaroVisualManager::CVaroVisualManager(BOOL temporary) : m_temporary(temporary)
{
    if (!temporary) {
        if (!instance)
            instance = this;
        lookColorsInitialized = TRUE;
        lookInitialized[0] = lookInitialized[1] = TRUE;
        uiGlobals.UpdateSysColors();
    }
    showCaptionMenuButton = FALSE;
    limitAutoHideText = TRUE;
    UpdatePlannerColors();
}

CVaroVisualManager::~CVaroVisualManager()
{
    if (!m_temporary && instance == this)
        instance = nullptr;
}

void CVaroVisualManager::UpdatePlannerColors()
{
    m_plannerDefaultColor = RGB(255, 255, 0);
    m_plannerGray = RGB(128, 128, 128);
}

void CVaroVisualManager::OnUpdateSystemColors()
{
    UpdatePlannerColors();
}

COLORREF CVaroVisualManager::GetToolbarDisabledColor() const
{
    return uiGlobals.colorBarFace;
}

COLORREF CVaroVisualManager::GetToolbarDisabledTextColor()
{
    return uiGlobals.colorGrayText;
}

void CVaroVisualManager::SetLook2000(BOOL look2000)
{
    m_look2000 = look2000;
    if (CWnd* mainWindow = AfxGetMainWnd()) {
        RedrawWindow(mainWindow->m_hWnd, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASENOW | RDW_UPDATENOW | RDW_FRAME | RDW_ALLCHILDREN);
        RedrawAllBars();
    }
}

CVaroVisualManager* GetVisualManager()
{
    if (instance)
        return instance;
    CVaroVisualManager* created = chosenLook ? static_cast<CVaroVisualManager*>(chosenLook->CreateObject())
                                             : new CVaroVisualManager(FALSE);
    instance = created;
    created->SetAutoDestroy(TRUE);
    created->OnUpdateSystemColors();
    return instance;
}

void SetDefaultVisualManager(CRuntimeClass* lookClass)
{
    if (lookClass && !lookClass->IsDerivedFrom(RUNTIME_CLASS(CVaroVisualManager)))
        return;
    chosenLook = lookClass;
    DestroyVisualManager(FALSE);
    uiGlobals.UpdateSysColors();
    CVaroDockManager::SetDockMode(VARO_DOCK_MODE_OUTLINE);
    CVaroTabbedControlBar::ApplyTabSettingsToAll();
    NotifyFramesOfLookChange();
    NotifyToolbarsOfLookChange();
    RedrawAllBars();
    CVaroTooltipManager::UpdateTooltips();
}

void DestroyVisualManager(BOOL onlyAutoCreated)
{
    if (!instance || (onlyAutoCreated && !instance->IsAutoDestroy()))
        return;
    CVaroVisualManager* doomed = instance;
    instance = nullptr;
    delete doomed;
}

void RedrawAllBars()
{
    for (CWnd* frame : CVaroFrameImpl::GetFrameList())
        if (CVaroFrameImpl::IsLive(frame))
            RedrawWindow(frame->m_hWnd, nullptr, nullptr, redrawFrame);
    if (CWnd* mainWindow = AfxGetMainWnd(); CVaroFrameImpl::IsLive(mainWindow))
        RedrawWindow(mainWindow->m_hWnd, nullptr, nullptr, redrawFrame);
    for (CVaroToolBar* toolBar : CVaroToolBar::GetAllToolbars())
        if (toolBar->IsKindOf(RUNTIME_CLASS(CVaroControlBar)) && toolBar->HasLiveWindow())
            RedrawWindow(toolBar->m_hWnd, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    CVaroMiniFrameWnd::RedrawAll();
}

void NotifyFramesOfLookChange()
{
    // A copy: a frame may leave the list while it handles the message.
    const std::vector<CWnd*> frames = CVaroFrameImpl::GetFrameList();
    for (CWnd* frame : frames)
        if (CVaroFrameImpl::IsLive(frame))
            frame->SendMessage(CVaroVisualManager::ChangeVisualManagerMessage());
}

void NotifyToolbarsOfLookChange()
{
    const std::vector<CVaroToolBar*> toolBars = CVaroToolBar::GetAllToolbars();
    for (CVaroToolBar* toolBar : toolBars)
        if (toolBar->HasLiveWindow())
            toolBar->OnChangeVisualManager();
}
