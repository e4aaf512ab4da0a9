#include "panes/TasksPaneToolBar.h"

#include <algorithm>

#include "classlib/windows/WindowMessageMap.h"
#include "commandbars/PopupMenuBar.h"
#include "panes/PanesResource.h"
#include "panes/TasksPane.h"
#include "panes/TasksPaneHistoryButton.h"
#include "panes/TasksPaneMenuButton.h"
#include "panes/TasksPaneNavigateButton.h"
#include "theme/GlobalData.h"
#include "theme/UiLibResources.h"

IMPLEMENT_SERIAL(CTasksPaneToolBar, CVaroToolBar, 1)

BEGIN_MESSAGE_MAP(CTasksPaneToolBar, CVaroToolBar)
    ON_MESSAGE(0x0363 /* WM_IDLEUPDATECMDUI */, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

constexpr DWORD toolBarStyle = 0x50402838;
constexpr int closeImage = 3;

std::string PaneString(UINT id)
{
    char text[128] = {};
    LoadStringA(AfxGetResourceHandle(), id, text, sizeof text);
    return text;
}

} // namespace

BOOL CTasksPaneToolBar::CreateFor(CVaroTasksPane* owner)
{
    pane = owner;
    if (!Create(owner, toolBarStyle, 1))
        return FALSE;
    SetBarStyle(GetBarStyle() & ~VARO_CBRS_GRIPPER);
    SetOwner(owner);
    locked = TRUE;
    const BOOL highColor = uiGlobals.CanUseHighColorImages();
    const SIZE libraryImage = highColor ? SIZE{16, 16} : SIZE{12, 12};
    UINT bitmap = highColor ? IDB_VARO_TASKS_PANE_IMAGES_24 : IDB_VARO_TASKS_PANE_IMAGES_4;
    SIZE image = libraryImage;
    SIZE button = {image.cx + 4, image.cy + 4};
    if (owner->toolbarBitmapId != 0) {
        bitmap = owner->toolbarBitmapId;
        if (owner->toolbarImageSize.cx != 0 || owner->toolbarImageSize.cy != 0)
            image = owner->toolbarImageSize;
        button = owner->toolbarButtonSize.cx != 0 || owner->toolbarButtonSize.cy != 0
                     ? owner->toolbarButtonSize
                     : SIZE{image.cx + 4, image.cy + 4};
    }
    SetLockedSizes(button, image);
    // Without its pictures the bar still works, its buttons showing their tooltips.
    LoadBitmap(bitmap, 0, 0, TRUE);
    RemoveAllButtons();
    std::vector<std::unique_ptr<CVaroToolbarButton>> made;
    const UINT history[] = {VARO_ID_TASKS_BACK, VARO_ID_TASKS_FORWARD};
    for (int i = 0; i < 2; ++i) {
        const std::string label = PaneString(history[i]);
        if (owner->IsHistoryMenuButtonsEnabled()) {
            auto button = std::make_unique<CTasksPaneHistoryButton>(history[i], i, label.c_str());
            button->pane = owner;
            made.push_back(std::move(button));
        } else {
            made.push_back(std::make_unique<CTasksPaneNavigateButton>(history[i], i, label.c_str()));
        }
    }
    made.push_back(std::make_unique<CTasksPaneNavigateButton>(VARO_ID_TASKS_HOME, 2,
                                                              PaneString(IDS_VARO_TASKS_HOME).c_str()));
    for (auto& button : made)
        InsertButton(button);
    InsertSeparator();
    std::unique_ptr<CVaroToolbarButton> menu = std::make_unique<CTasksPaneMenuButton>(owner);
    InsertButton(menu);
    std::unique_ptr<CVaroToolbarButton> close = std::make_unique<CTasksPaneNavigateButton>(
        VARO_ID_TASKS_CLOSE, closeImage, PaneString(IDS_VARO_TASKS_CLOSE).c_str());
    InsertButton(close);
    return TRUE;
}

void CTasksPaneToolBar::AdjustLocations()
{
    CVaroToolBar::AdjustLocations();
    if (!m_hWnd)
        return;
    RECT client;
    GetClientRect(&client);
    for (auto& button : buttons) {
        if (dynamic_cast<CTasksPaneMenuButton*>(button.get())) {
            const int height = button->rect.bottom - button->rect.top;
            button->rect.right = std::max<int>(client.right - 1, button->rect.left + 3 * height);
        } else if (button->id == VARO_ID_TASKS_CLOSE) {
            button->hidden = TRUE;
            SetRectEmpty(&button->rect);
        }
    }
}

void CTasksPaneToolBar::AdjustLayout()
{
    CVaroToolBar::AdjustLayout();
    if (pane && pane->m_hWnd) {
        pane->RecalcLayout(FALSE);
        pane->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

BOOL CTasksPaneToolBar::OnSendCommand(const CVaroToolbarButton*)
{
    CVaroPopupMenuBar::lastChosenItem = -1;
    return FALSE;
}

void CTasksPaneToolBar::UpdateHistoryButtons()
{
    for (auto& button : buttons)
        if (auto* history = dynamic_cast<CTasksPaneHistoryButton*>(button.get()))
            history->RebuildMenu();
}

void CTasksPaneToolBar::UpdateMenuButtonText(const std::string& label)
{
    for (auto& button : buttons)
        if (dynamic_cast<CTasksPaneMenuButton*>(button.get()))
            button->text = label;
    if (m_hWnd)
        AdjustLayout();
}

LRESULT CTasksPaneToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (!IsWindowVisible())
        return 0;
    // The buttons are updated through the pane, which is no frame.
    CWnd* target = GetOwner() ? GetOwner() : GetParent();
    COldToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount() && target; ++i) {
        const CVaroToolbarButton* button = buttons[i].get();
        if (button->IsSeparator() || button->id == 0)
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = button->id;
        state.DoUpdate(target, static_cast<BOOL>(wParam));
    }
    return 0;
}
