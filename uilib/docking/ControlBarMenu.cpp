// A bar's own menu: float, dock, show as a tabbed document, auto-hide or hide it.
#include "docking/ControlBar.h"

#include "classlib/gdi/Menu.h"
#include "commandbars/ContextMenuManager.h"
#include "commandbars/CustomizeButton.h"
#include "docking/BaseTabbedBar.h"
#include "docking/DockingControlBar.h"
#include "docking/DockingResource.h"
#include "docking/MiniFrameWnd.h"
#include "frames/FramesResource.h"
#include "frames/MDIChildWnd.h"
#include "frames/MDIFrameWnd.h"

namespace {

void SetItem(CMenu& menu, UINT command, BOOL grey, BOOL check)
{
    if (grey)
        menu.EnableMenuItem(command, MF_BYCOMMAND | MF_GRAYED);
    if (check)
        menu.CheckMenuItem(command, MF_BYCOMMAND | MF_CHECKED);
}

} // namespace

void CVaroControlBar::BuildBarMenu(CMenu& menu) const
{
    const auto append = [&menu](UINT command, UINT text) {
        menu.AppendMenu(MF_STRING, command, CCustomizeButton::LibraryString(text).c_str());
    };
    append(VARO_ID_BAR_FLOATING, IDS_VARO_BAR_FLOATING);
    append(VARO_ID_BAR_DOCKING, IDS_VARO_BAR_DOCKING);
    append(VARO_ID_BAR_TABBED_DOCUMENT, IDS_VARO_TABBED_DOCUMENT);
    append(VARO_ID_BAR_AUTO_HIDE, IDS_VARO_BAR_AUTO_HIDE);
    append(VARO_ID_BAR_HIDE, IDS_VARO_BAR_HIDE);

    const BOOL autoHide = IsAutoHideMode();
    const BOOL inMiniFrame = GetParentMiniFrame() != nullptr;
    const BOOL inDocument = IsHostedInMDIChild();
    SetItem(menu, VARO_ID_BAR_FLOATING, !CanFloat(), FALSE);
    SetItem(menu, VARO_ID_BAR_AUTO_HIDE, !CanAutoHide() || inMiniFrame, FALSE);
    if (autoHide) {
        SetItem(menu, VARO_ID_BAR_FLOATING, TRUE, FALSE);
        SetItem(menu, VARO_ID_BAR_DOCKING, TRUE, FALSE);
        SetItem(menu, VARO_ID_BAR_AUTO_HIDE, FALSE, TRUE);
        SetItem(menu, VARO_ID_BAR_HIDE, TRUE, FALSE);
    }
    const auto* mdiFrame = dynamic_cast<const CVaroMDIFrameWnd*>(GetDockSiteFrame());
    SetItem(menu, VARO_ID_BAR_TABBED_DOCUMENT,
            !CanBeTabbedDocument() || (mdiFrame && mdiFrame->tabbedDocumentsBlocked), FALSE);
    if (inDocument) {
        SetItem(menu, VARO_ID_BAR_FLOATING, TRUE, FALSE);
        SetItem(menu, VARO_ID_BAR_DOCKING, TRUE, FALSE);
        SetItem(menu, VARO_ID_BAR_TABBED_DOCUMENT, FALSE, TRUE);
    }
    // A pane floating with others in one frame floats as much as one alone.
    if (inMiniFrame)
        SetItem(menu, VARO_ID_BAR_FLOATING, FALSE, TRUE);
    else if (!autoHide && !inDocument)
        SetItem(menu, VARO_ID_BAR_DOCKING, FALSE, TRUE);
    SetItem(menu, VARO_ID_BAR_DOCKING, (GetEnabledAlignment() & VARO_CBRS_ALIGN_ANY) == 0, FALSE);
    SetItem(menu, VARO_ID_BAR_HIDE, !CanBeClosed(), FALSE);
}

BOOL CVaroControlBar::ShowBarContextMenu(CPoint point)
{
    // Without the context-menu manager the frame's bars menu stands in for the bar's own.
    if (!GetContextMenuManager())
        return FALSE;
    return TrackBarMenu(point, FALSE);
}

BOOL CVaroControlBar::TrackBarMenu(CPoint point, BOOL rightAlign)
{
    if ((GetEnabledAlignment() & VARO_CBRS_ALIGN_ANY) == 0 && !CanFloat())
        return FALSE;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return FALSE;
    BuildBarMenu(menu);
    if (!OnShowBarMenu(menu))
        return FALSE;
    const HWND self = m_hWnd;
    UINT command = 0;
    if (CVaroContextMenuManager* menus = GetContextMenuManager())
        command = menus->TrackMenu(menu.GetSafeHmenu(), point.x, point.y, this, rightAlign);
    else
        command = static_cast<UINT>(::TrackPopupMenu(menu.GetSafeHmenu(),
                                                     TPM_RETURNCMD | TPM_NONOTIFY | (rightAlign ? TPM_RIGHTALIGN : 0),
                                                     point.x, point.y, 0, m_hWnd, nullptr));
    // The bar may have gone while its menu was open.
    if (command && ::IsWindow(self) && OnBarMenuCommand(command))
        RunBarMenuCommand(command);
    return TRUE;
}

void CVaroControlBar::RunBarMenuCommand(UINT command)
{
    auto* pane = dynamic_cast<CVaroDockingControlBar*>(this);
    switch (command) {
    case VARO_ID_BAR_TABBED_DOCUMENT:
        if (IsHostedInMDIChild()) {
            auto* mdiFrame = dynamic_cast<CVaroMDIFrameWnd*>(GetDockSiteFrame());
            auto* child = dynamic_cast<CVaroMDIChildWnd*>(GetParent());
            const HWND self = m_hWnd;
            // The pane docks again hidden; the user asked to see it as a pane.
            if (mdiFrame && child && mdiFrame->TabbedDocumentToControlBar(child) && ::IsWindow(self))
                ShowBar(TRUE, FALSE, TRUE);
        } else {
            ConvertToMDIDocument(TRUE);
        }
        break;
    case VARO_ID_BAR_HIDE:
        if (pane)
            pane->OnCloseButtonClick();
        else
            ShowBar(FALSE, FALSE, FALSE);
        break;
    case VARO_ID_BAR_AUTO_HIDE:
        if (pane)
            pane->ToggleAutoHide();
        break;
    case VARO_ID_BAR_DOCKING:
        if (CVaroMiniFrameWnd* miniFrame = GetParentMiniFrame())
            miniFrame->DockToRecentSite();
        break;
    case VARO_ID_BAR_FLOATING:
        if (!DetachActiveTab())
            FloatBar(recentDockInfo.recentFloatingRect, 0, TRUE);
        break;
    default:
        break;
    }
}

BOOL CVaroControlBar::DetachActiveTab()
{
    auto* tabbed = dynamic_cast<CVaroBaseTabbedBar*>(this);
    if (!tabbed)
        if (auto* pane = dynamic_cast<CVaroDockingControlBar*>(this))
            tabbed = pane->GetParentTabbedBar();
    CVaroBaseTabWnd* tabs = tabbed ? tabbed->GetTabWindow() : nullptr;
    const int active = tabs ? tabs->GetActiveTab() : -1;
    CWnd* window = active >= 0 ? tabs->GetTabWnd(active) : nullptr;
    if (!window || !window->m_hWnd || !tabs->IsTabDetachable(active))
        return FALSE;
    // Detaching the last tab ends the tabbed pane (and its object).
    const HWND tabbedWindow = tabbed->m_hWnd;
    if (tabbed->DetachControlBar(window, FALSE) && ::IsWindow(tabbedWindow) && tabbed->GetTabCount() > 0 &&
        tabbed->GetVisibleTabCount() == 0)
        tabbed->ShowBar(FALSE, FALSE, FALSE);
    return TRUE;
}
