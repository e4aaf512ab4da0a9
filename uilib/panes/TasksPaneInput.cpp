// The tasks pane under the mouse and its timers: hot and pressed tasks and
// captions, clicks, the collapse animation, scrolling by scroll bar, scroll
// buttons and wheel, and the command updates of the tasks.
#include <algorithm>
#include <cmath>

#include "classlib/docview/FrameWnd.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/UserToolsManager.h"
#include "frames/FrameImpl.h"
#include "panes/TaskCmdUI.h"
#include "panes/TasksPane.h"
#include "theme/GlobalData.h"

namespace {

constexpr UINT animationPeriod = 30;
constexpr UINT scrollRepeatPeriod = 80;
constexpr int wheelNotch = 120;

} // namespace

// --- Hit tests -------------------------------------------------------------------------

CVaroTasksPaneTask* CVaroTasksPane::TaskHitTest(POINT point) const
{
    if (!PtInRect(&tasksArea, point))
        return nullptr;
    const CVaroTasksPanePage* active = GetPage(GetActivePage());
    for (const auto& group : groups) {
        if (group->page != active)
            continue;
        for (const auto& task : group->tasks)
            if (task->visible && task->command != 0 && PtInRect(&task->rect, point))
                return task.get();
    }
    return nullptr;
}

CVaroTasksPaneGroup* CVaroTasksPane::GroupCaptionHitTest(POINT point) const
{
    if (!collapsibleCaptions || !PtInRect(&tasksArea, point))
        return nullptr;
    const CVaroTasksPanePage* active = GetPage(GetActivePage());
    for (const auto& group : groups)
        if (group->page == active && PtInRect(&group->captionRect, point))
            return group.get();
    return nullptr;
}

// --- Mouse -------------------------------------------------------------------------------

BOOL CVaroTasksPane::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    const CVaroTasksPaneTask* task = pressedTask ? pressedTask : TaskHitTest(point);
    const CVaroTasksPaneGroup* group = pressedCaption ? pressedCaption : GroupCaptionHitTest(point);
    if ((task && task->enabled) || (collapsibleCaptions && group)) {
        ::SetCursor(uiGlobals.GetHandCursor());
        return TRUE;
    }
    return CVaroDockingControlBar::OnSetCursor(window, hitTest, message);
}

void CVaroTasksPane::OnMouseMove(UINT flags, CPoint point)
{
    CVaroDockingControlBar::OnMouseMove(flags, point);
    if (scrollButtons) {
        int hover = 0;
        if (scrollPosition > 0 && PtInRect(&scrollUpRect, point))
            hover = -1;
        else if (!IsRectEmpty(&scrollDownRect) && PtInRect(&scrollDownRect, point))
            hover = +1;
        if (hover != 0) {
            if (hover != scrollHover) {
                scrollHover = hover;
                InvalidateRect(hover < 0 ? &scrollUpRect : &scrollDownRect);
                SetTimer(VARO_TIMER_TASKS_SCROLL, scrollRepeatPeriod, nullptr);
            }
            return;
        }
    }
    CVaroTasksPaneTask* task = TaskHitTest(point);
    CVaroTasksPaneGroup* group = GroupCaptionHitTest(point);
    if (task == hotTask && group == hotCaption)
        return;
    CVaroTasksPaneTask* oldTask = hotTask;
    CVaroTasksPaneGroup* oldCaption = hotCaption;
    if (task && !task->enabled) {
        ShowCommandPrompt(static_cast<UINT>(-1));
        return;
    }
    if (task) {
        hotTask = task;
        hotCaption = nullptr;
        if (!::GetCapture())
            SetCapture();
        ShowCommandPrompt(task->command);
    } else if (group) {
        hotCaption = group;
        hotTask = nullptr;
        if (!::GetCapture())
            SetCapture();
    } else {
        hotTask = nullptr;
        hotCaption = nullptr;
        if (!pressedTask && !pressedCaption && ::GetCapture() == m_hWnd)
            ReleaseCapture();
        ShowCommandPrompt(static_cast<UINT>(-1));
    }
    RedrawTask(oldTask);
    RedrawCaption(oldCaption);
    RedrawTask(hotTask);
    RedrawCaption(hotCaption);
}

void CVaroTasksPane::OnLButtonDown(UINT flags, CPoint point)
{
    pressedCaption = GroupCaptionHitTest(point);
    pressedTask = TaskHitTest(point);
    RECT client;
    GetClientRect(&client);
    if (!PtInRect(&client, point) || PtInRect(&navigationToolbarRect, point)) {
        CVaroDockingControlBar::OnLButtonDown(flags, point);
        return;
    }
    if (IsToolBox() && PtInRect(&tasksArea, point))
        SetFocus();
}

void CVaroTasksPane::OnLButtonUp(UINT flags, CPoint point)
{
    CVaroDockingControlBar::OnLButtonUp(flags, point);
    if (!hotTask && !pressedTask && !hotCaption && !pressedCaption)
        return;
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    CVaroTasksPaneGroup* pressed = pressedCaption;
    pressedCaption = nullptr;
    if (pressed && pressed == hotCaption && GroupCaptionHitTest(point) == pressed) {
        hotCaption = nullptr;
        pressed->collapsed = !pressed->collapsed;
        if (animation) {
            animatedGroup = pressed;
            animatedWidth = pressed->interiorRect.right - pressed->interiorRect.left;
            // A collapsed group's interior is an empty line: expanding grows from nothing.
            animatedHeight = pressed->interiorRect.bottom - pressed->interiorRect.top;
            SetTimer(VARO_TIMER_TASKS_ANIMATION, animationPeriod, nullptr);
            lastAnimationTick = GetTickCount();
        }
        RecalcLayout();
        ReposTasks();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        POINT cursor;
        GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cursor.x, cursor.y));
        return;
    }
    RedrawCaption(hotCaption);
    CVaroTasksPaneTask* clicked = pressedTask;
    const BOOL onIt = clicked && clicked == hotTask && TaskHitTest(point) == clicked;
    CVaroTasksPaneTask* oldHot = hotTask;
    hotTask = pressedTask = nullptr;
    RedrawTask(oldHot);
    RedrawTask(clicked);
    if (!onIt || !clicked->enabled)
        return;
    const int groupIndex = GetGroupIndex(clicked->group);
    int taskIndex = 0;
    for (const auto& task : clicked->group->tasks) {
        if (task.get() == clicked)
            break;
        ++taskIndex;
    }
    OnClickTask(groupIndex, taskIndex, clicked->command, clicked->userData);
}

void CVaroTasksPane::OnCancelMode()
{
    CVaroDockingControlBar::OnCancelMode();
    CVaroTasksPaneTask* tasks[] = {hotTask, pressedTask};
    CVaroTasksPaneGroup* captions[] = {hotCaption, pressedCaption};
    hotTask = pressedTask = nullptr;
    hotCaption = pressedCaption = nullptr;
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    for (CVaroTasksPaneTask* task : tasks)
        RedrawTask(task);
    for (CVaroTasksPaneGroup* group : captions)
        RedrawCaption(group);
}

BOOL CVaroTasksPane::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_LBUTTONDBLCLK && msg->hwnd == m_hWnd) {
        POINT point = {static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam))};
        RECT client;
        GetClientRect(&client);
        if (PtInRect(&client, point))
            return TRUE;
    }
    return CVaroDockingControlBar::PreTranslateMessage(msg);
}

// --- Scrolling ---------------------------------------------------------------------------

void CVaroTasksPane::ScrollTo(int code, int position)
{
    int target = scrollPosition;
    switch (code) {
    case SB_LINEUP:
        target -= 1;
        break;
    case SB_LINEDOWN:
        target += 1;
        break;
    case SB_PAGEUP:
        target -= scrollPage;
        break;
    case SB_PAGEDOWN:
        target += scrollPage;
        break;
    case SB_TOP:
        target = 0;
        break;
    case SB_BOTTOM:
        target = scrollMaximum;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        target = position;
        break;
    default:
        return;
    }
    target = std::clamp(target, 0, std::max(0, scrollMaximum - scrollPage + 1));
    if (target == scrollPosition)
        return;
    scrollPosition = target;
    if (scrollBar.m_hWnd && !scrollButtons)
        scrollBar.SetScrollPos(scrollPosition);
    RecalcLayout();
    ReposTasks();
    Invalidate();
}

void CVaroTasksPane::OnVScroll(UINT code, UINT position, CScrollBar*)
{
    ScrollTo(static_cast<int>(code), static_cast<int>(position));
}

BOOL CVaroTasksPane::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    if (CVaroPopupMenu::GetActivePopup())
        return TRUE;
    if (scrollMaximum > 0 && delta != 0) {
        const int steps = (std::abs(delta) + wheelNotch - 1) / wheelNotch;
        for (int i = 0; i < steps; ++i) {
            ScrollTo(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
            UpdateWindow();
        }
    }
    return CVaroDockingControlBar::OnMouseWheel(flags, delta, point);
}

// --- Timers ----------------------------------------------------------------------------------

void CVaroTasksPane::OnTimer(UINT_PTR id)
{
    if (id == VARO_TIMER_TASKS_ANIMATION)
        AnimationTick();
    else if (id == VARO_TIMER_TASKS_SCROLL)
        ScrollButtonTick();
    else
        CVaroDockingControlBar::OnTimer(id);
}

void CVaroTasksPane::AnimationTick()
{
    if (!animatedGroup || rowHeight == 0) {
        KillTimer(VARO_TIMER_TASKS_ANIMATION);
        animatedGroup = nullptr;
        return;
    }
    const DWORD now = GetTickCount();
    const int rows = static_cast<int>(std::lround(static_cast<double>(animatedHeight + hiddenHeight) / rowHeight));
    const int ticks = static_cast<int>(std::lround(static_cast<double>(now - lastAnimationTick) / animationPeriod));
    const int step = rows < 10 ? rowHeight * ticks : rowHeight * (ticks * rows / 9 + 1);
    const BOOL collapsing = animatedGroup->collapsed;
    animatedHeight += collapsing ? -step : step;
    const int oldTop = animatedGroup->captionRect.top;
    RECT band = {tasksArea.left, oldTop - 1, tasksArea.right, tasksArea.bottom};
    RedrawWindow(&band, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ReposTasks();
    band.top = std::min<LONG>(oldTop, animatedGroup->captionRect.top) - 1;
    RedrawWindow(&band, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    int fullHeight = 0;
    if (!collapsing) {
        // The interior's full height, as the layout gives it without the animation.
        CVaroTasksPaneGroup* group = animatedGroup;
        const int kept = animatedHeight;
        animatedGroup = nullptr;
        ReposTasks(TRUE);
        fullHeight = group->interiorRect.bottom - group->interiorRect.top;
        animatedGroup = group;
        animatedHeight = kept;
        ReposTasks(TRUE);
    }
    if ((collapsing && animatedHeight < 0) || (!collapsing && animatedHeight > fullHeight)) {
        animatedGroup = nullptr;
        animatedHeight = hiddenHeight = 0;
        RecalcLayout();
    }
    lastAnimationTick = now;
}

void CVaroTasksPane::ScrollButtonTick()
{
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    const RECT& hovered = scrollHover < 0 ? scrollUpRect : scrollDownRect;
    if (scrollHover != 0 && PtInRect(&hovered, cursor)) {
        ScrollTo(scrollHover < 0 ? SB_LINEUP : SB_LINEDOWN, 0);
        return;
    }
    KillTimer(VARO_TIMER_TASKS_SCROLL);
    scrollHover = 0;
    InvalidateRect(&scrollUpRect);
    InvalidateRect(&scrollDownRect);
}

// --- Command updates and accessibility ----------------------------------------------------------

void CVaroTasksPane::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    CTaskCmdUI state(*this);
    state.m_pOther = this;
    CVaroUserToolsManager* tools = GetUserToolsManager();
    for (int groupIndex = 0; groupIndex < GetGroupCount(); ++groupIndex) {
        for (const auto& task : groups[groupIndex]->tasks) {
            const UINT id = task->command;
            if (id == 0 || (id >= 0xF000 && id <= 0xF1EF) || id >= 0xFF00)
                continue;
            if (tools && tools->IsUserToolCmd(id))
                disableIfNoHandler = FALSE;
            state.m_nIndex = static_cast<UINT>(groupIndex);
            state.m_nID = id;
            state.DoUpdate(target ? static_cast<CCmdTarget*>(target) : GetOwner(), disableIfNoHandler);
        }
    }
    CVaroDockingControlBar::OnUpdateCmdUI(target, disableIfNoHandler);
}

LRESULT CVaroTasksPane::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    if (static_cast<LONG>(lParam) != OBJID_CLIENT || !uiGlobals.accessibilitySupport || focusedTask < 0)
        return 0;
    return uiGlobals.GetAccessibleObjectResult(wParam, lParam);
}
