// The tear-off caption of a popup menu: dragged off the menu, it turns the
// menu into a floating toolbar of the frame.
#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/Menu.h"
#include "commandbars/CommandManager.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "commandbars/TearOffManager.h"
#include "commandbars/ToolBar.h"
#include "docking/DockManager.h"
#include "docking/MiniFrameWnd.h"
#include "docking/DockSite.h"
#include "frames/FrameImpl.h"

namespace {

} // namespace

BOOL CVaroPopupMenu::HasTearOffCaption() const
{
    return parentButton && parentButton->tearOffId != 0 && !CVaroToolBar::IsCustomizeMode();
}

void CVaroPopupMenu::SetTearOffHighlight(BOOL on)
{
    if (tearOffHighlighted == on)
        return;
    tearOffHighlighted = on;
    InvalidateRect(&tearOffRect);
}

BOOL CVaroPopupMenu::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    if (!PtInRect(&tearOffRect, cursor))
        return CWnd::OnSetCursor(window, hitTest, message);
    static const HCURSOR sizeAll = LoadCursorA(nullptr, IDC_SIZEALL);
    SetCursor(sizeAll);
    return TRUE;
}

void CVaroPopupMenu::OnLButtonDown(UINT, CPoint point)
{
    if (CVaroToolBar::IsCustomizeMode() || !PtInRect(&tearOffRect, point)) {
        Default();
        return;
    }
    tearOffHighlighted = tearOffPressed = TRUE;
    InvalidateRect(&tearOffRect);
    SetCapture();
}

void CVaroPopupMenu::OnLButtonUp(UINT, CPoint)
{
    if (!tearOffPressed) {
        Default();
        return;
    }
    ReleaseCapture();
    tearOffPressed = FALSE;
    SetTearOffHighlight(FALSE);
}

BOOL CVaroPopupMenu::PreTranslateMessage(MSG* msg)
{
    if (tearOffTip.m_hWnd)
        tearOffTip.RelayEvent(msg);
    return CWnd::PreTranslateMessage(msg);
}

BOOL CVaroPopupMenu::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (tearOffTip.m_hWnd && header->hwndFrom == tearOffTip.m_hWnd &&
        (header->code == TTN_SHOW || header->code == TTN_POP))
        SetTearOffHighlight(header->code == TTN_SHOW);
    return CWnd::OnNotify(wParam, lParam, result);
}

CVaroToolBar* CVaroPopupMenu::CreateTearOffBar(CFrameWnd* frame, UINT id, const std::string& name)
{
    if (!menu || !frame)
        return nullptr;
    auto bar = std::make_unique<CVaroToolBar>();
    if (!bar->Create(frame, varoUserToolbarStyle, id))
        return nullptr;
    bar->SetWindowText(name.c_str());
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        std::string text = MenuItemString(menu, position, MF_BYPOSITION);
        const UINT command = GetMenuItemID(menu, position);
        std::unique_ptr<CVaroToolbarButton> button;
        if (HMENU subMenu = GetSubMenu(menu, position)) {
            text = text.substr(0, text.find('\t'));
            const UINT tearOff = GetTearOffManager() ? CVaroTearOffManager::ExtractTearOffId(text) : 0;
            auto item = std::make_unique<CVaroToolbarMenuButton>(static_cast<UINT>(-1), subMenu, -1, text.c_str());
            item->SetTearOffId(tearOff);
            button = std::move(item);
        } else if (command == 0) {
            if (position != count - 1)
                bar->InsertSeparator();
            continue;
        } else if (!CVaroToolbarButton::IsDynamicCommand(command)) {
            button = std::make_unique<CVaroToolbarButton>(command, GetCommandManager()->LookupImage(command, FALSE),
                                                          text.c_str());
        } else {
            continue;
        }
        if (button->GetImage() < 0) {
            button->showText = TRUE;
            button->showImage = FALSE;
        }
        bar->InsertButton(button);
    }
    bar->SetBarStyle(bar->GetBarStyle() | varoToolbarTooltipsFlyBySize);
    bar->EnableDocking(0xF000);
    // A palette floats in as many rows as it showed.
    if (parentButton && parentButton->palette && parentButton->paletteRows > 0)
        bar->recentFloatingLength = bar->GetColumnWidth() * (bar->GetCount() / parentButton->paletteRows + 1);
    return bar.release();
}

BOOL CVaroPopupMenu::TearOff(POINT point)
{
    CVaroDockSite* site = FrameSite();
    auto* frame = dynamic_cast<CFrameWnd*>(site);
    CVaroFrameImpl* impl = VaroGetFrameImpl(frame);
    if (!parentButton || parentButton->tearOffId == 0 || !impl)
        return FALSE;
    const UINT id = parentButton->tearOffId;
    CVaroToolBar* bar = impl->FindTearOffBar(id);
    const BOOL created = bar == nullptr;
    if (created) {
        std::string name = parentButton->text;
        std::erase(name, '&');
        bar = CreateTearOffBar(frame, id, name);
        if (!bar)
            return FALSE;
        impl->AddTearOffBar(bar);
        if (!site->OnTearOffMenu(this, bar)) {
            impl->RemoveTearOffBar(bar);
            return FALSE;
        }
        bar->OnUpdateCmdUI(frame, TRUE);
        // A bar floats from a dock row.
        site->GetDockManager()->DockControlBar(bar);
    }
    bar->ShowWindow(SW_SHOWNOACTIVATE);
    const SIZE size = bar->CalcFixedLayout(FALSE, TRUE);
    const RECT floating = {point.x, point.y, point.x + size.cx, point.y + size.cy};
    if (bar->IsDocked())
        bar->FloatBar(floating, 0, TRUE);
    else if (CVaroMiniFrameWnd* miniFrame = bar->GetParentMiniFrame())
        miniFrame->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    frame->RecalcLayout();
    // A new bar follows the mouse until the user drops or drops it.
    if (CVaroMiniFrameWnd* miniFrame = created ? bar->GetParentMiniFrame() : nullptr) {
        if (miniFrame->TrackTearOff(this))
            return TRUE;
        if (!bar->m_hWnd) {
            // Cancelled: the menu shows again and the bar is gone.
            impl->RemoveTearOffBar(bar);
            return FALSE;
        }
    }
    // The torn-off menu is kept as the toolbar: the menus close.
    CVaroPopupMenu* outermost = this;
    while (outermost->GetParentPopupMenu())
        outermost = outermost->GetParentPopupMenu();
    outermost->SendMessage(WM_CLOSE);
    return TRUE;
}
