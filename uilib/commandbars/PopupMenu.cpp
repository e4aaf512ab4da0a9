#include "commandbars/PopupMenu.h"

#include "frames/VaroDialog.h"

#include "classlib/docview/FrameWnd.h"
#include "commandbars/PopupMenuBar.h"
#include "classlib/gdi/PaintDC.h"
#include "commandbars/MenuBar.h"
#include "commandbars/MenuSound.h"
#include "commandbars/ShowAllButton.h"
#include "docking/DockSite.h"
#include "frames/FrameImpl.h"
#include "frames/VaroDialog.h"
#include "theme/GlobalData.h"
#include "theme/MenuImages.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroPopupMenu, CWnd)

BEGIN_MESSAGE_MAP(CVaroPopupMenu, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEACTIVATE()
    ON_WM_KEYDOWN()
    ON_WM_ACTIVATEAPP()
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEWHEEL()
    ON_WM_VSCROLL()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_MESSAGE(showAllMessage, OnShowAllMessage)
END_MESSAGE_MAP()

namespace {

constexpr UINT menuBarId = 1;
// WS_CHILD | WS_VISIBLE, top alignment with a bottom border, gripper, hide in place, tooltips.
constexpr DWORD menuBarStyle = 0x50402838;

} // namespace

CVaroPopupMenu::CVaroPopupMenu() : CVaroPopupMenu(std::make_unique<CVaroPopupMenuBar>()) {}

CVaroPopupMenu::CVaroPopupMenu(std::unique_ptr<CVaroPopupMenuBar> bar) : menuBar(std::move(bar))
{
    if (uiGlobals.isRemoteSession)
        animationType = NoAnimation;
    if (ResolvedAnimation() == Fade && uiGlobals.bitsPerPixel <= 8)
        animationType = NoAnimation;
    animationDone = ResolvedAnimation() == NoAnimation;
    CVaroMenuImages::Initialize();
    scrollArrowHeight = CVaroToolBar::GetMenuImageSize().cy + 2 * GetVisualManager()->GetPopupMenuBorderSize();
}

CVaroPopupMenu::CVaroPopupMenu(CVaroPopupOwnerElement* page, const std::string& caption) : CVaroPopupMenu()
{
    customizationPage = page;
    title = caption;
}

CVaroPopupMenu::~CVaroPopupMenu()
{
    // A popup built but never shown has no OnDestroy to give the setting back.
    ResumeRecentlyUsedMenus();
    if (ownsMenu && menu)
        DestroyMenu(menu);
    if (activePopup == this)
        activePopup = nullptr;
}

BOOL CVaroPopupMenu::IsInCommand() const
{
    return GetMenuBar()->inCommand;
}

int CVaroPopupMenu::ResolvedAnimation()
{
    if (animationType != SystemDefaultAnimation)
        return animationType;
    if (!uiGlobals.menuAnimation)
        return NoAnimation;
    return uiGlobals.menuFade ? Fade : Slide;
}

int CVaroPopupMenu::GetBorderSize() const
{
    return GetVisualManager()->GetPopupMenuBorderSize();
}

CVaroPopupMenu* CVaroPopupMenu::GetParentPopupMenu() const
{
    if (!parentButton)
        return nullptr;
    auto* bar = dynamic_cast<CVaroPopupMenuBar*>(parentButton->parentBar);
    return bar ? bar->GetPopupMenu() : nullptr;
}

BOOL CVaroPopupMenu::Create(CWnd* parent, int x, int y, HMENU items, BOOL lockedBar, BOOL ownMessageWindow)
{
    PlayMenuSound(MenuSoundPopup);
    menu = items;
    if (x == -1 && y == -1) {
        POINT corner = {5, 5};
        if (parent && parent->m_hWnd)
            parent->ClientToScreen(&corner);
        else
            corner = {0, 0};
        x = corner.x;
        y = corner.y;
    }
    position = anchor = {x, y};
    // Commands go to the given window, the parent popup's target or the frame.
    if (CVaroPopupMenu* parentPopup = GetParentPopupMenu())
        trackMode = parentPopup->trackMode;
    if (CVaroPopupMenu* parentPopup = GetParentPopupMenu(); parentPopup && !ownMessageWindow)
        messageWindow = parentPopup->messageWindow;
    else if (ownMessageWindow || (parent && parent->IsFrameWnd()))
        messageWindow = parent;
    else
        messageWindow = VaroGetParentFrame(parent);
    shadowDepth = menuShadows && !CVaroToolBar::IsCustomizeMode() && uiGlobals.bitsPerPixel > 8
                      ? GetVisualManager()->GetMenuShadowDepth()
                      : 0;
    GetMenuBar()->locked = lockedBar;
    GetMenuBar()->listMode = listMode;
    noShadow = shadowDepth == 0;
    connectedSubmenu = GetVisualManager()->IsMenuConnectedToParentButton();
    opening = TRUE;

    const DWORD exStyle = parent && parent->m_hWnd ? parent->GetExStyle() & WS_EX_LAYOUTRTL : 0;
    rightToLeft = exStyle != 0;
    // Every popup of a chain belongs to the frame, so that closing one never
    // takes the others with it behind the library's back.
    HWND owner = parent && parent->m_hWnd ? ::GetAncestor(parent->m_hWnd, GA_ROOTOWNER) : nullptr;
    const std::string className = uiGlobals.RegisterWindowClass("VaroPopupMenu");
    const DWORD style = customizationPage ? WS_POPUP | WS_CAPTION | WS_SYSMENU : WS_POPUP;
    if (!CWnd::CreateEx(exStyle | WS_EX_TOOLWINDOW, className.c_str(), customizationPage ? title.c_str() : nullptr,
                        style, x, y, 0, 0, owner, nullptr))
        return FALSE;
    // On failure the window is gone, and the object with it.
    if (!InitMenuBar())
        return FALSE;
    AdjustShadowToParent();
    CaptureScreenBehind();
    if (!animationDone) {
        animationSize = GetMenuBar()->m_hWnd && ResolvedAnimation() == Unfold
                            ? SIZE{GetMenuBar()->GetColumnWidth(), GetMenuBar()->GetRowHeight()}
                            : SIZE{finalSize.cx + shadowDepth, GetMenuBar()->GetRowHeight()};
        if (ResolvedAnimation() == Fade)
            animationSize = {finalSize.cx + shadowDepth, finalSize.cy + shadowDepth};
        SetTimer(animationTimer, animationPeriod);
        lastAnimationTick = GetTickCount();
    }
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    opening = FALSE;
    // Keys and clicks reach a dialog first: it hands them to the popup.
    HWND top = parent && parent->m_hWnd ? ::GetAncestor(parent->m_hWnd, GA_ROOT) : nullptr;
    ownerDialog = dynamic_cast<CVaroDialog*>(CWnd::FromHandlePermanent(top));
    if (ownerDialog)
        ownerDialog->SetActiveMenu(this);
    return TRUE;
}

int CVaroPopupMenu::HitTest(POINT screen) const
{
    RECT window;
    if (!m_hWnd || !::GetWindowRect(m_hWnd, &window) || !PtInRect(&window, screen))
        return HitOutside;
    POINT client = screen;
    ScreenToClient(&client);
    if (HasTearOffCaption() && PtInRect(&tearOffRect, client))
        return HitTearOffCaption;
    if (const RECT logo = LogoRect(); PtInRect(&logo, client))
        return HitLogo;
    // The shadow lies at the right on the screen, mirrored popups included.
    if (shadowDepth > 0 && !CVaroToolBar::IsCustomizeMode()) {
        if (screen.x >= window.right - shadowDepth)
            return HitRightShadow;
        if (screen.y >= window.bottom - shadowDepth)
            return HitBottomShadow;
    }
    return HitItems;
}

int CVaroPopupMenu::OnCreate(LPCREATESTRUCTA create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    GetMenuBar()->trackMode = trackMode;
    if (parentButton && parentButton->palette) {
        GetMenuBar()->paletteMode = TRUE;
        GetMenuBar()->paletteRows = parentButton->paletteRows;
    }
    if (CVaroPopupMenu* parentPopup = GetParentPopupMenu())
        GetMenuBar()->maxWidth = parentPopup->GetMenuBar()->maxWidth;
    const DWORD style = animationDone || CVaroToolBar::IsCustomizeMode() ? menuBarStyle : menuBarStyle & ~WS_VISIBLE;
    if (!GetMenuBar()->Create(this, style, menuBarId))
        return -1;
    GetMenuBar()->SetOwner(messageWindow ? messageWindow : GetParent());
    GetMenuBar()->SetBarStyle(GetMenuBar()->GetBarStyle() & ~(VARO_CBRS_GRIPPER | VARO_CBRS_BORDER_ANY));
    GetMenuBar()->leftBorder = GetMenuBar()->topBorder = GetMenuBar()->rightBorder = GetMenuBar()->bottomBorder = 0;
    return 0;
}

BOOL CVaroPopupMenu::InitMenuBar()
{
    // Context menus always show every item.
    const BOOL showAll = CVaroMenuBar::showAllCommands || !CVaroMenuBar::recentlyUsedMenus ||
                         !CVaroToolBar::usageCount.HasEnoughInformation() || !parentButton;
    // A context menu comes back as the user left it on the Menu page.
    const BOOL restored = !parentButton && GetMenuBar()->RestoreFromMenuHash(menu);
    if (menu && !restored && !GetMenuBar()->ImportFromMenu(menu, showAll)) {
        DestroyWindow();
        return FALSE;
    }
    if (CFrameWnd* frame = VaroGetParentFrame(messageWindow))
        GetMenuBar()->OnUpdateCmdUI(frame, frame->m_bAutoMenuEnable);
    // A refusing frame has closed the popup.
    if (!ActivatePopupMenu(FrameSite(), this))
        return FALSE;
    RecalcLayout();
    return TRUE;
}

CVaroDockSite* CVaroPopupMenu::FrameSite() const
{
    // Every popup of a chain is owned by the frame.
    return dynamic_cast<CVaroDockSite*>(CWnd::FromHandlePermanent(::GetWindow(m_hWnd, GW_OWNER)));
}

BOOL CVaroPopupMenu::ActivatePopupMenu(CVaroDockSite* frame, CVaroPopupMenu* popup)
{
    if (frame && !frame->ShowPopupMenu(popup)) {
        if (popup && !popup->closing)
            popup->CloseMenu(FALSE);
        return FALSE;
    }
    if (!popup)
        return TRUE;
    CVaroPopupMenuBar* bar = popup->GetMenuBar();
    const int count = bar->GetCount();
    if (popup->parentButton && !bar->allShown &&
        !(count > 0 && dynamic_cast<CVaroShowAllButton*>(bar->GetButton(count - 1)))) {
        std::unique_ptr<CVaroToolbarButton> showAll = std::make_unique<CVaroShowAllButton>();
        bar->InsertButton(showAll);
    }
    activePopup = popup;
    return TRUE;
}

BOOL CVaroPopupMenu::ShowAllCommands()
{
    if (!parentButton || !m_hWnd)
        return FALSE;
    GetMenuBar()->SetHotButton(-1);
    GetMenuBar()->hotIndex = -1;
    CVaroMenuBar::showAllCommands = TRUE;
    PlayMenuSound(MenuSoundPopup);
    ShowWindow(SW_HIDE);
    shadowBottom.Reset();
    shadowRight.Reset();
    position = anchor;
    if (!InitMenuBar())
        return FALSE;
    if (scrollable) {
        AdjustScrollButtons(TRUE);
        SetupScrollBar();
    }
    AdjustShadowToParent();
    ShowWindow(SW_SHOWNOACTIVATE);
    if (auto* toolBar = dynamic_cast<CVaroToolBar*>(parentButton->parentBar); toolBar && toolBar->m_hWnd)
        toolBar->InvalidateButton(toolBar->ButtonToIndex(parentButton));
    return TRUE;
}

BOOL CVaroPopupMenu::PostCommand(UINT command)
{
    if (!messageWindow || !messageWindow->m_hWnd)
        return FALSE;
    const UINT message = command >= 0xF000 && command <= 0xF1EF ? WM_SYSCOMMAND : WM_COMMAND;
    return messageWindow->PostMessage(message, command);
}

void CVaroPopupMenu::UpdateParentMenu()
{
    if (!CVaroToolBar::IsCustomizeMode())
        return;
    // A palette keeps its own items; a button that is never stored (a
    // child's system menu, the chevron) holds no menu of the user's.
    if (parentButton && !parentButton->palette && parentButton->CanBeStored())
        if (HMENU edited = GetMenuBar()->ExportToMenu()) {
            parentButton->CreateFromMenu(edited);
            DestroyMenu(edited);
        }
    if (CVaroPopupMenu* parentPopup = GetParentPopupMenu())
        parentPopup->UpdateParentMenu();
}

void CVaroPopupMenu::CloseMenu(BOOL setFocus)
{
    if (!m_hWnd)
        return;
    closing = TRUE;
    UpdateParentMenu();
    if (CVaroPopupMenu* parentPopup = GetParentPopupMenu()) {
        closeParent = FALSE;
        ActivatePopupMenu(FrameSite(), parentPopup);
    } else {
        ActivatePopupMenu(FrameSite(), nullptr);
        if (setFocus && parentButton)
            if (auto* toolBar = dynamic_cast<CVaroToolBar*>(parentButton->parentBar); toolBar && toolBar->m_hWnd)
                toolBar->RestoreFocus();
    }
    SendMessage(WM_CLOSE);
}

void CVaroPopupMenu::OnActivateApp(BOOL active, DWORD)
{
    if (active || CVaroToolBar::IsCustomizeMode() || IsInCommand())
        return;
    if (trackMode)
        closing = TRUE;
    PostMessage(WM_CLOSE);
}

void CVaroPopupMenu::SuspendRecentlyUsedMenus()
{
    if (quickMode)
        return;
    suspendedRecentlyUsed = CVaroMenuBar::recentlyUsedMenus;
    CVaroMenuBar::recentlyUsedMenus = FALSE;
    quickMode = TRUE;
}

void CVaroPopupMenu::ResumeRecentlyUsedMenus()
{
    if (!quickMode)
        return;
    CVaroMenuBar::recentlyUsedMenus = suspendedRecentlyUsed;
    quickMode = FALSE;
}

void CVaroPopupMenu::OnDestroy()
{
    ResumeRecentlyUsedMenus();
    closing = TRUE;
    KillTimer(animationTimer);
    KillTimer(scrollTimer);
    if (!parentButton)
        CVaroMenuBar::showAllCommands = FALSE;
    // The frame lets go of this popup; a parent still open takes over from it.
    const BOOL wasActive = activePopup == this;
    if (CVaroDockSite* frame = FrameSite())
        frame->OnClosePopupMenu(this);
    CVaroPopupMenu* parentPopup = GetParentPopupMenu();
    if (wasActive) {
        activePopup = parentPopup && parentPopup->m_hWnd && !parentPopup->closing ? parentPopup : nullptr;
        // The dialog goes on serving the parent popup, or lets go.
        if (ownerDialog)
            ownerDialog->SetActiveMenu(activePopup);
    }
    if (parentButton) {
        UpdateParentMenu();
        parentButton->OnPopupDestroyed();
        if (auto* toolBar = dynamic_cast<CVaroToolBar*>(parentButton->parentBar); toolBar && toolBar->m_hWnd) {
            const int index = toolBar->ButtonToIndex(parentButton);
            toolBar->InvalidateButton(index);
        }
    }
    if (CVaroPopupOwnerElement* element = parentRibbonElement) {
        parentRibbonElement = nullptr;
        element->OnOwnedPopupClosed(this);
    }
    if (CVaroPopupOwnerElement* page = customizationPage) {
        customizationPage = nullptr;
        page->OnOwnedPopupClosed(this);
    }
    if (parentPopup && closeParent && !parentPopup->closing && !CVaroToolBar::IsCustomizeMode())
        parentPopup->SendMessage(WM_CLOSE);
    Default();
}

void CVaroPopupMenu::PostNcDestroy()
{
    if (parentButton)
        parentButton->OnPopupDestroyed();
    delete this;
}

void CVaroPopupMenu::OnPaint()
{
    CPaintDC paint(this);
    if (animationDone || CVaroToolBar::IsCustomizeMode())
        DrawFrame(paint.GetSafeHdc());
    else
        DrawAnimation(paint.GetSafeHdc());
}

void CVaroPopupMenu::OnKeyDown(UINT key, UINT, UINT)
{
    const BOOL mirrored = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (mirrored) {
        if (key == VK_LEFT)
            key = VK_RIGHT;
        else if (key == VK_RIGHT)
            key = VK_LEFT;
    }
    auto* ownerBar = parentButton ? dynamic_cast<CVaroToolBar*>(parentButton->parentBar) : nullptr;
    const BOOL fromToolBar = ownerBar && !dynamic_cast<CVaroPopupMenuBar*>(ownerBar);
    switch (key) {
    case VK_ESCAPE:
        escClosed = TRUE;
        CloseMenu(TRUE);
        return;
    case VK_LEFT:
        if (fromToolBar)
            ownerBar->OpenPreviousMenu();
        else if (GetParentPopupMenu())
            CloseMenu(FALSE);
        return;
    case VK_RIGHT: {
        const int saved = animationType;
        animationType = NoAnimation;
        auto* hot = dynamic_cast<CVaroToolbarMenuButton*>(GetMenuBar()->GetHotButton());
        // A sub-menu that is open already is the one passing the key up the chain.
        if (hot && (hot->IsSubMenu() || hot->HasOwnPopupContent()) && !hot->IsDisabled() && !hot->popupMenu &&
            hot->OpenPopupMenu(GetMenuBar())) {
            if (hot->popupMenu && GetMenuBar()->GetHotButton() == hot)
                hot->popupMenu->SendMessage(WM_KEYDOWN, VK_HOME);
        } else if (fromToolBar) {
            ownerBar->OpenNextMenu();
        } else if (CVaroPopupMenu* parentPopup = GetParentPopupMenu()) {
            // The parent mirrors the key as this popup did: it gets the key as pressed.
            parentPopup->SendMessage(WM_KEYDOWN, mirrored ? VK_LEFT : VK_RIGHT);
        }
        animationType = saved;
        return;
    }
    case VK_DOWN:
        if (GetKeyState(VK_CONTROL) < 0 && !GetMenuBar()->allShown) {
            ShowAllCommands();
            return;
        }
        [[fallthrough]];
    case VK_RETURN:
    case VK_UP:
    case VK_HOME:
    case VK_END:
        if (!CVaroToolBar::IsCustomizeMode())
            GetMenuBar()->OnNavigationKey(key);
        if (key != VK_RETURN)
            ScrollToHotItem();
        return;
    case VK_PRIOR:
    case VK_NEXT:
        if (listMode) {
            GetMenuBar()->OnNavigationKey(key);
            ScrollToHotItem();
            return;
        }
        [[fallthrough]];
    default:
        if (!GetMenuBar()->OnNavigationKey(key))
            Default();
    }
}
