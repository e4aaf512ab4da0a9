#include "docking/DockingControlBar.h"

#include "classlib/controls/ToolTipCtrl.h"
#include "docking/AutoHideButton.h"
#include "docking/AutoHideToolBar.h"
#include "docking/BaseTabbedBar.h"
#include "docking/TabbedControlBar.h"

IMPLEMENT_SERIAL(CVaroDockingControlBar, CVaroControlBar, VERSIONABLE_SCHEMA | 2)

BEGIN_MESSAGE_MAP(CVaroDockingControlBar, CVaroControlBar)
END_MESSAGE_MAP()

CVaroDockingControlBar::CVaroDockingControlBar() : tabbedBarClass(RUNTIME_CLASS(CVaroTabbedControlBar)) {}

CVaroDockingControlBar::~CVaroDockingControlBar() = default;

BOOL CVaroDockingControlBar::CreateWithSize(const char* windowName, CWnd* parent, SIZE size, BOOL caption, UINT id,
                                            DWORD style, DWORD tabStyle, DWORD controlBarStyle)
{
    return CreateEx(0, windowName, parent, {0, 0, size.cx, size.cy}, caption, id, style, tabStyle, controlBarStyle);
}

BOOL CVaroDockingControlBar::Create(const char* windowName, CWnd* parent, const RECT& rect, BOOL caption, UINT id,
                                    DWORD style, DWORD tabStyle, DWORD controlBarStyle, CCreateContext* context)
{
    return CreateEx(0, windowName, parent, rect, caption, id, style, tabStyle, controlBarStyle, context);
}

BOOL CVaroDockingControlBar::CreateEx(DWORD, const char*, CWnd*, const RECT&, BOOL, UINT, DWORD, DWORD, DWORD,
                                      CCreateContext*)
{
    return FALSE;
}

void CVaroDockingControlBar::GetTabAreas(RECT& top, RECT& bottom) const
{
    SetRectEmpty(&top);
    SetRectEmpty(&bottom);
}

int CVaroDockingControlBar::HitTest(CPoint, BOOL) { return -2; }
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
void CVaroDockingControlBar::DrawCaption(HDC, RECT) {}
void CVaroDockingControlBar::FitToSliderRect(CVaroSlider*) {}
void CVaroDockingControlBar::TrackCaptionButtons(POINT) {}
void CVaroDockingControlBar::StopCaptionButtonsTracking() {}
void CVaroDockingControlBar::SetCaptionButtons() {}
BOOL CVaroDockingControlBar::IsReadyToHide() { return FALSE; }
BOOL CVaroDockingControlBar::IsSlideComplete(BOOL) const { return TRUE; }
void CVaroDockingControlBar::SlideStep(BOOL) {}
BOOL CVaroDockingControlBar::IsBarVisible() const { return CVaroControlBar::IsBarVisible(); }
BOOL CVaroDockingControlBar::CanAcceptBar(const CVaroBaseControlBar*) const { return FALSE; }
int CVaroDockingControlBar::GetCaptionHeight() const { return 0; }
BOOL CVaroDockingControlBar::IsInMultiMiniFrame() const { return FALSE; }
BOOL CVaroDockingControlBar::CanAutoHide() const { return FALSE; }
void CVaroDockingControlBar::ShowCaption(BOOL) {}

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
void CVaroDockingControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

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

BOOL CVaroDockingControlBar::OnBeforeFloat(RECT&, int) { return TRUE; }
void CVaroDockingControlBar::ToggleAutoHide() {}
void CVaroDockingControlBar::OnCloseButtonClick() {}
void CVaroDockingControlBar::ConvertToMDIDocument(BOOL) {}
void CVaroDockingControlBar::DrawDragOutline(const RECT&, const RECT&) {}
void CVaroDockingControlBar::EnterDragMode(BOOL) { CVaroControlBar::EnterDragMode(); }
void CVaroDockingControlBar::StoreRecentDockInfo() {}
void CVaroDockingControlBar::Serialize(CArchive& archive) { CVaroControlBar::Serialize(archive); }
BOOL CVaroDockingControlBar::PreTranslateMessage(MSG* msg) { return CVaroControlBar::PreTranslateMessage(msg); }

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

CVaroCaptionButton* CVaroDockingControlBar::CaptionButtonFromPoint(POINT) const { return nullptr; }
void CVaroDockingControlBar::RedrawCaptionButton(CVaroCaptionButton*) {}
void CVaroDockingControlBar::RemoveCaptionButtons() { captionButtons.clear(); }
void CVaroDockingControlBar::UpdateTooltipRects() {}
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
