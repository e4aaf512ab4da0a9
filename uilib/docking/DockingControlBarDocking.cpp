// Docking a pane: to a frame edge, next to another pane, as a tab, back to
// its recent place, into a mini frame or an MDI tabbed document.
#include "docking/DockingControlBar.h"

#include "classlib/controls/ToolTipCtrl.h"
#include "docking/AutoHideButton.h"
#include "docking/AutoHideToolBar.h"
#include "docking/BaseTabbedBar.h"
#include "docking/TabbedControlBar.h"







void CVaroDockingControlBar::GetTabAreas(RECT& top, RECT& bottom) const
{
    SetRectEmpty(&top);
    SetRectEmpty(&bottom);
}

BOOL CVaroDockingControlBar::CanAcceptMiniFrame(CWnd*) const { return FALSE; }
int CVaroDockingControlBar::GetDragHitArea(CPoint, int) { return VARO_DRAG_HIT_NONE; }

CVaroDockingControlBar* CVaroDockingControlBar::AttachToTabbedBar(CVaroDockingControlBar*, int, BOOL,
                                                                  CVaroDockingControlBar** tabbedBar)
{
    if (tabbedBar)
        *tabbedBar = nullptr;
    return nullptr;
}

CVaroBaseTabbedBar* CVaroDockingControlBar::CreateTabbedBar() { return nullptr; }
BOOL CVaroDockingControlBar::DockNextTo(CVaroDockingControlBar*, DWORD, const RECT*) { return FALSE; }
BOOL CVaroDockingControlBar::DockContainer(CVaroBarContainerManager&, DWORD, int) { return FALSE; }

CVaroAutoHideToolBar* CVaroDockingControlBar::SetAutoHideMode(BOOL, DWORD, CVaroAutoHideToolBar* strip, BOOL)
{
    return strip;
}

void CVaroDockingControlBar::CopyDockingState(CVaroDockingControlBar* source)
{
    rememberedRect = source->rememberedRect;
    animationKind = source->GetAnimationKind();
    rememberedPercent = source->rememberedPercent;
    canAutoHideAll = source->CanAutoHideAll();
}

void CVaroDockingControlBar::StoreRecentTabInfo() {}
void CVaroDockingControlBar::FitToSliderRect(CVaroSlider*) {}
BOOL CVaroDockingControlBar::IsReadyToHide() { return FALSE; }
BOOL CVaroDockingControlBar::IsSlideComplete(BOOL) const { return TRUE; }
void CVaroDockingControlBar::SlideStep(BOOL) {}
BOOL CVaroDockingControlBar::IsBarVisible() const { return CVaroControlBar::IsBarVisible(); }
BOOL CVaroDockingControlBar::CanAcceptBar(const CVaroBaseControlBar*) const { return FALSE; }
BOOL CVaroDockingControlBar::IsInMultiMiniFrame() const { return FALSE; }
BOOL CVaroDockingControlBar::CanAutoHide() const { return FALSE; }

BOOL CVaroDockingControlBar::DockToFrameWindow(DWORD, const RECT*, int, CVaroBaseControlBar*, int, BOOL)
{
    return FALSE;
}

void CVaroDockingControlBar::OnParentChanging(CWnd* newParent) { CVaroControlBar::OnParentChanging(newParent); }
void CVaroDockingControlBar::OnParentChanged(CWnd* oldParent) { CVaroControlBar::OnParentChanged(oldParent); }
void CVaroDockingControlBar::ShowBar(BOOL show, BOOL delay, BOOL activate)
{
    CVaroControlBar::ShowBar(show, delay, activate);
}
void CVaroDockingControlBar::Undock(BOOL) {}

SIZE CVaroDockingControlBar::CalcFixedLayout(BOOL, BOOL)
{
    RECT window = {};
    if (m_hWnd)
        GetWindowRect(&window);
    return {window.right - window.left, window.bottom - window.top};
}

BOOL CVaroDockingControlBar::DockToSite(CVaroDockBar*, const RECT*, int) { return FALSE; }
void CVaroDockingControlBar::OnAfterDock(CVaroDockBar*, const RECT*, int) {}
BOOL CVaroDockingControlBar::AttachToSite(CVaroBaseControlBar*, const RECT*, int) { return FALSE; }

CVaroBaseControlBar* CVaroDockingControlBar::GetDockTargetAtCursor(BOOL& decided)
{
    decided = FALSE;
    return nullptr;
}

int CVaroDockingControlBar::FindDockSiteAtCursor(int, CVaroBaseControlBar*& target)
{
    target = nullptr;
    return VARO_DRAG_HIT_NONE;
}

void CVaroDockingControlBar::ToggleAutoHide() {}
void CVaroDockingControlBar::OnCloseButtonClick() {}
void CVaroDockingControlBar::ConvertToMDIDocument(BOOL) {}
void CVaroDockingControlBar::DrawDragOutline(const RECT&, const RECT&) {}
void CVaroDockingControlBar::StoreRecentDockInfo() {}
void CVaroDockingControlBar::Serialize(CArchive& archive) { CVaroControlBar::Serialize(archive); }

CVaroCaptionButton* CVaroDockingControlBar::FindCaptionButton(int hitCode) const
{
    for (const auto& button : captionButtons)
        if (button->GetHitCode() == hitCode)
            return button.get();
    return nullptr;
}

void CVaroDockingControlBar::EnableCaptionButton(int hitCode, BOOL enable)
{
    if (CVaroCaptionButton* button = FindCaptionButton(hitCode))
        button->enabled = enable;
}

void CVaroDockingControlBar::RemoveCaptionButtons() { captionButtons.clear(); }
CVaroSlider* CVaroDockingControlBar::GetDefaultSlider() const { return nullptr; }
void CVaroDockingControlBar::SetDefaultSlider(HWND slider) { defaultSlider = slider; }
void CVaroDockingControlBar::ClearDefaultSlider() { defaultSlider = nullptr; }
CVaroSlider* CVaroDockingControlBar::CreateDefaultSlider(DWORD, CWnd*, CRuntimeClass*) { return nullptr; }
BOOL CVaroDockingControlBar::ReplaceControlBar(CVaroDockingControlBar*, int, BOOL) { return FALSE; }
BOOL CVaroDockingControlBar::IsTabbed() const { return GetParentTabbedBar() != nullptr; }
CVaroBaseTabbedBar* CVaroDockingControlBar::GetParentTabbedBar() const { return nullptr; }

void CVaroDockingControlBar::SetAutoHideButton(CVaroAutoHideToolBar* strip, CVaroAutoHideButton* button)
{
    autoHideStrip = strip;
    autoHideButton = button;
}

void CVaroDockingControlBar::Slide(BOOL, BOOL) {}
void CVaroDockingControlBar::RestoreFromAutoHide(CVaroDockingControlBar*) {}
