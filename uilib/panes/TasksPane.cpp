#include "panes/TasksPane.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "classlib/gdi/PaintDC.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/files/Archive.h"
#include "classlib/files/MemFile.h"
#include "classlib/gdi/DC.h"
#include "classlib/windows/WindowMessageMap.h"
#include "frames/FrameImpl.h"
#include "frames/VaroRegistry.h"
#include "frames/Workspace.h"
#include "panes/PanesResource.h"
#include "panes/TaskPaneMiniFrameWnd.h"
#include "panes/TasksPaneArchive.h"
#include "theme/GlobalData.h"
#include "theme/MemDC.h"
#include "theme/MenuImages.h"
#include "theme/PaintHelpers.h"
#include "theme/VisualManager.h"

IMPLEMENT_SERIAL(CVaroTasksPane, CVaroDockingControlBar, 1)

BEGIN_MESSAGE_MAP(CVaroTasksPane, CVaroDockingControlBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SETTINGCHANGE()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_TIMER()
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
END_MESSAGE_MAP()

namespace {

// The look's metric indexes, in the saved order of the pane's metrics.
enum Metric
{
    VerticalMargin,
    HorizontalMargin,
    GroupSpacing,
    GroupCaptionHeight,
    CaptionOffsetX,
    CaptionOffsetY,
    TaskOffsetX,
    IconGap,
    TaskSpacing
};

std::string PaneString(UINT id)
{
    char text[128] = {};
    LoadStringA(AfxGetResourceHandle(), id, text, sizeof text);
    return text;
}


std::int32_t WorkspaceDataVersion()
{
    const CVaroWorkspace* workspace = GetWorkspace();
    return workspace ? workspace->GetDataVersion() : -1;
}

} // namespace

CVaroTasksPane::CVaroTasksPane()
{
    floatingFrameClass = RUNTIME_CLASS(CVaroTaskPaneMiniFrameWnd);
    animation = !uiGlobals.isRemoteSession;
    scrollButtonHeight = CVaroMenuImages::Size().cy + 2;
    toolBar.pane = this;
}

CVaroTasksPane::~CVaroTasksPane()
{
    if (pageMenu)
        DestroyMenu(pageMenu);
}

// --- Filling the pane --------------------------------------------------------------

CVaroTasksPanePage* CVaroTasksPane::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? pages[index].get() : nullptr;
}

CVaroTasksPaneGroup* CVaroTasksPane::GetGroup(int index) const
{
    return index >= 0 && index < GetGroupCount() ? groups[index].get() : nullptr;
}

CVaroTasksPaneTask* CVaroTasksPane::GetTask(int group, int task) const
{
    const CVaroTasksPaneGroup* found = GetGroup(group);
    return found && task >= 0 && task < static_cast<int>(found->tasks.size()) ? found->tasks[task].get() : nullptr;
}

int CVaroTasksPane::GetGroupIndex(const CVaroTasksPaneGroup* group) const
{
    for (int i = 0; i < GetGroupCount(); ++i)
        if (groups[i].get() == group)
            return i;
    return -1;
}

int CVaroTasksPane::AddPage(const std::string& name)
{
    pages.push_back(std::make_unique<CVaroTasksPanePage>(name, this));
    RebuildMenus();
    if (m_hWnd) {
        UpdateCaption();
    }
    return GetPageCount() - 1;
}

int CVaroTasksPane::AddGroup(int page, const std::string& groupCaption, BOOL bottom, BOOL special, HICON icon)
{
    CVaroTasksPanePage* owner = GetPage(page);
    if (!owner)
        return -1;
    groups.push_back(std::make_unique<CVaroTasksPaneGroup>(groupCaption, owner, this, bottom, special, icon));
    RecalcLayout();
    return GetGroupCount() - 1;
}

namespace {

CVaroTasksPaneTask* AppendTask(CVaroTasksPaneGroup& group, std::unique_ptr<CVaroTasksPaneTask> task,
                               CVaroTasksPane* pane)
{
    task->pane = pane;
    group.tasks.push_back(std::move(task));
    return group.tasks.back().get();
}

} // namespace

int CVaroTasksPane::AddTask(int group, const std::string& text, int icon, UINT command, DWORD_PTR userData)
{
    CVaroTasksPaneGroup* owner = GetGroup(group);
    if (!owner)
        return -1;
    AppendTask(*owner, std::make_unique<CVaroTasksPaneTask>(owner, text, icon, command, userData), this);
    RecalcLayout();
    return static_cast<int>(owner->tasks.size()) - 1;
}

int CVaroTasksPane::AddLabel(int group, const std::string& text, int icon, BOOL bold)
{
    const int index = AddTask(group, text, icon, 0);
    if (CVaroTasksPaneTask* task = GetTask(group, index))
        task->bold = bold;
    return index;
}

int CVaroTasksPane::AddSeparator(int group)
{
    const int index = AddTask(group, "", -1, 0);
    if (CVaroTasksPaneTask* task = GetTask(group, index))
        task->separator = TRUE;
    RecalcLayout();
    return index;
}

int CVaroTasksPane::AddWindow(int group, HWND window, int height)
{
    CVaroTasksPaneGroup* owner = GetGroup(group);
    if (!owner || !window)
        return -1;
    AppendTask(*owner, std::make_unique<CVaroTasksPaneTask>(owner, "", -1, 0, 0, window, height), this);
    RecalcLayout();
    return static_cast<int>(owner->tasks.size()) - 1;
}

void CVaroTasksPane::ShowTask(int group, int task, BOOL show)
{
    if (CVaroTasksPaneTask* found = GetTask(group, task)) {
        found->visible = show;
        RecalcLayout();
    }
}

void CVaroTasksPane::SetGroupCollapsed(int group, BOOL collapsed)
{
    if (CVaroTasksPaneGroup* found = GetGroup(group)) {
        found->collapsed = collapsed;
        RecalcLayout();
    }
}

BOOL CVaroTasksPane::SetIconsList(UINT bitmapId, int imageWidth, COLORREF transparent)
{
    taskImages.DeleteImageList();
    if (!taskImages.Create(bitmapId, imageWidth, 0, transparent))
        return FALSE;
    int cx = 0, cy = 0;
    taskImages.GetIconSize(&cx, &cy);
    taskIconSize = {cx, cy};
    RecalcLayout();
    return TRUE;
}

void CVaroTasksPane::EnableNavigationToolbar(BOOL enable)
{
    showNavigationToolbar = enable;
    if (m_hWnd)
        UpdateCaption();
}

void CVaroTasksPane::SetCaption(const std::string& text)
{
    caption = text;
    if (m_hWnd)
        DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(caption.c_str()));
    UpdateCaption();
}

// --- Creation ------------------------------------------------------------------------

int CVaroTasksPane::OnCreate(LPCREATESTRUCTA create)
{
    if (CVaroDockingControlBar::OnCreate(create) == -1)
        return -1;
    const char* title = create && create->lpszName ? create->lpszName : "";
    caption = title[0] ? title : PaneString(IDS_VARO_TASKS_PANE);
    if (pages.empty())
        pages.push_back(std::make_unique<CVaroTasksPanePage>(caption, this));
    SetCaption(caption);
    if (toolBar.CreateFor(this)) {
        RebuildFonts();
        scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, 1);
    }
    RebuildMenus();
    return 0;
}

void CVaroTasksPane::OnDestroy()
{
    pages.clear();
    groups.clear();
    hotTask = pressedTask = nullptr;
    hotCaption = pressedCaption = nullptr;
    animatedGroup = nullptr;
    CVaroDockingControlBar::OnDestroy();
}

HFONT CVaroTasksPane::PaneFont() const
{
    return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void CVaroTasksPane::RebuildFonts()
{
    LOGFONTA base = {};
    GetObject(PaneFont(), sizeof base, &base);
    LOGFONTA made = base;
    made.lfWeight = FW_BOLD;
    boldFont.Reset(CreateFontIndirectA(&made));
    made.lfUnderline = TRUE;
    boldUnderlineFont.Reset(CreateFontIndirectA(&made));
    made.lfWeight = FW_NORMAL;
    underlineFont.Reset(CreateFontIndirectA(&made));
}

LRESULT CVaroTasksPane::OnSetFont(WPARAM wParam, LPARAM)
{
    font = reinterpret_cast<HFONT>(wParam);
    RebuildFonts();
    RecalcLayout();
    return 0;
}

LRESULT CVaroTasksPane::OnGetFont(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(PaneFont());
}

LRESULT CVaroTasksPane::OnSetText(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CVaroDockingControlBar::OnSetText(wParam, lParam);
    if (lParam && !menuOpen)
        caption = reinterpret_cast<LPCSTR>(lParam);
    return result;
}

// --- Pages and history ------------------------------------------------------------------

void CVaroTasksPane::AddToHistory(int page)
{
    if (history[historyPosition] == page)
        return;
    history.erase(history.begin() + historyPosition + 1, history.end());
    if (static_cast<int>(history.size()) == maxHistory) {
        history.erase(history.begin());
        historyPosition = std::max(0, historyPosition - 1);
    }
    history.push_back(page);
    historyPosition = static_cast<int>(history.size()) - 1;
}

void CVaroTasksPane::SetActivePage(int page)
{
    if (!GetPage(page) || page == GetActivePage())
        return;
    const int from = historyPosition;
    AddToHistory(page);
    ChangePage(from, historyPosition);
}

void CVaroTasksPane::ChangePage(int fromPosition, int toPosition)
{
    (void)fromPosition;
    const int newPage = history[toPosition];
    if (!m_hWnd) {
        OnActivePageChanging();
        RebuildMenus();
        return;
    }
    for (auto& group : groups)
        if (group->page != GetPage(newPage))
            for (auto& task : group->tasks)
                if (task->window)
                    ::ShowWindow(task->window, SW_HIDE);
    UpdateCaptionText();
    OnActivePageChanging();
    RebuildMenus();
    scrollPosition = 0;
    RecalcLayout(FALSE);
    ReposTasks();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void CVaroTasksPane::MoveInHistory(int steps)
{
    const int target = historyPosition + steps;
    if (target < 0 || target >= static_cast<int>(history.size()) || steps == 0)
        return;
    const int from = historyPosition;
    historyPosition = target;
    if (history[from] != history[target])
        ChangePage(from, target);
    else
        RebuildMenus();
}

void CVaroTasksPane::GoBack()
{
    MoveInHistory(-1);
}

void CVaroTasksPane::GoForward()
{
    MoveInHistory(+1);
}

void CVaroTasksPane::GoHome()
{
    SetActivePage(0);
}

void CVaroTasksPane::RebuildMenus()
{
    if (pageMenu)
        DestroyMenu(pageMenu);
    pageMenu = CreatePopupMenu();
    for (int page = 0; page < GetPageCount(); ++page)
        AppendMenuA(pageMenu, MF_STRING | (page == GetActivePage() ? MF_CHECKED : 0), VARO_ID_TASKS_OTHER,
                    pages[page]->name.c_str());
    if (toolBar.m_hWnd)
        toolBar.UpdateHistoryButtons();
}

void CVaroTasksPane::ShowPageMenu(CVaroCaptionButton* button, CWnd* receiver)
{
    if (!pageMenu || !receiver || !receiver->m_hWnd)
        return;
    // The items carry their positions + 1 here, so that the one chosen is known.
    HMENU menu = CreatePopupMenu();
    for (int page = 0; page < GetPageCount(); ++page)
        AppendMenuA(menu, MF_STRING | (page == GetActivePage() ? MF_CHECKED : 0), static_cast<UINT_PTR>(page + 1),
                    pages[page]->name.c_str());
    POINT at = {};
    if (button) {
        RECT rect = button->GetRect();
        RECT window;
        receiver->GetWindowRect(&window);
        at = {window.left + rect.left, window.top + rect.bottom};
    } else {
        GetCursorPos(&at);
    }
    menuOpen = TRUE;
    const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0,
                                      receiver->m_hWnd, nullptr);
    menuOpen = FALSE;
    DestroyMenu(menu);
    if (chosen > 0)
        SetActivePage(chosen - 1);
}

void CVaroTasksPane::UpdateCaptionText()
{
    const CVaroTasksPanePage* active = GetPage(GetActivePage());
    const std::string activeName = active ? active->name : caption;
    const std::string title = showNavigationToolbar || GetPageCount() > 1 ? caption : activeName;
    if (m_hWnd)
        DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()));
    if (toolBar.m_hWnd)
        toolBar.UpdateMenuButtonText(activeName);
    if (!m_hWnd)
        return;
    CWnd* framed = GetParentMiniFrame() ? static_cast<CWnd*>(GetParentMiniFrame()) : this;
    framed->SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CVaroTasksPane::UpdateCaption()
{
    UpdateCaptionText();
    RecalcLayout();
}

// --- Layout ------------------------------------------------------------------------

int CVaroTasksPane::Metric(int own, int index) const
{
    return own != -1 ? own : GetVisualManager()->TasksPaneMetrics()[index];
}

BOOL CVaroTasksPane::ShowsNavigationToolbar() const
{
    const BOOL elsewhere =
        IsTabbed() || (GetParentMiniFrame() && !GetParentMiniFrame()->IsKindOf(RUNTIME_CLASS(CVaroTaskPaneMiniFrameWnd)));
    return (showNavigationToolbar || elsewhere) && GetPageCount() > 1;
}

void CVaroTasksPane::OnSize(UINT type, int cx, int cy)
{
    CVaroDockingControlBar::OnSize(type, cx, cy);
    RecalcLayout();
}

void CVaroTasksPane::OnSettingChange(UINT flags, LPCSTR section)
{
    CVaroDockingControlBar::OnSettingChange(flags, section);
    RecalcLayout();
}

void CVaroTasksPane::RecalcLayout(BOOL redraw)
{
    if (!m_hWnd)
        return;
    RECT area;
    GetClientRect(&area);
    if (IsToolBox())
        InflateRect(&area, -1, -1);
    const RECT oldToolbar = navigationToolbarRect;
    const RECT oldUp = scrollUpRect;
    const RECT oldDown = scrollDownRect;
    if (toolBar.m_hWnd && ShowsNavigationToolbar()) {
        const SIZE size = toolBar.CalcFixedLayout(FALSE, TRUE);
        navigationToolbarRect = {area.left, area.top, area.right, area.top + size.cy};
        toolBar.SetWindowPos(nullptr, area.left, area.top, area.right - area.left, size.cy,
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        area.top += size.cy;
    } else {
        if (toolBar.m_hWnd)
            toolBar.ShowWindow(SW_HIDE);
        SetRectEmpty(&navigationToolbarRect);
    }
    tasksArea = area;
    UpdateScrollState();
    if (scrollBar.m_hWnd) {
        scrollBar.EnableWindow(!scrollButtons);
        if (scrollButtons || scrollMaximum <= 0) {
            scrollBar.ShowWindow(SW_HIDE);
        } else {
            const int width = GetSystemMetrics(SM_CXHSCROLL);
            scrollBar.SetWindowPos(nullptr, tasksArea.right - width, tasksArea.top, width, RectHeight(tasksArea),
                                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            tasksArea.right -= width;
        }
    }
    SetRectEmpty(&scrollUpRect);
    SetRectEmpty(&scrollDownRect);
    if (scrollButtons) {
        if (scrollPosition > 0) {
            scrollUpRect = {tasksArea.left, tasksArea.top + 1, tasksArea.right, tasksArea.top + 1 + scrollButtonHeight};
            tasksArea.top = scrollUpRect.bottom;
        }
        if (scrollMaximum - scrollPage >= scrollPosition && scrollMaximum > 0) {
            scrollDownRect = {tasksArea.left, tasksArea.bottom - scrollButtonHeight, tasksArea.right,
                              tasksArea.bottom};
            tasksArea.bottom = scrollDownRect.top;
        }
    }
    ReposTasks();
    if (!redraw)
        return;
    for (const RECT* changed : std::initializer_list<const RECT*>{&oldToolbar, &oldUp, &oldDown, &navigationToolbarRect,
                                                                 &scrollUpRect, &scrollDownRect})
        if (!IsRectEmpty(changed))
            InvalidateRect(changed);
    Invalidate();
}

void CVaroTasksPane::UpdateScrollState()
{
    if (rowHeight == 0) {
        ReposTasks(TRUE);
        if (rowHeight == 0) {
            scrollPosition = scrollMaximum = scrollPage = 0;
            return;
        }
    }
    int available = RectHeight(tasksArea);
    if (scrollButtons)
        available -= scrollButtonHeight + 1;
    if (!IsRectEmpty(&navigationToolbarRect))
        available += RectHeight(navigationToolbarRect);
    scrollPage = available / rowHeight - 1;
    const int total = ReposTasks(TRUE);
    if (total > available) {
        scrollMaximum = total / rowHeight - 1;
    } else {
        scrollMaximum = scrollPage = scrollPosition = 0;
    }
    scrollPosition = std::clamp(scrollPosition, 0, std::max(0, scrollMaximum - scrollPage + 1));
    if (!scrollButtons && scrollBar.m_hWnd) {
        SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, scrollMaximum,
                           static_cast<UINT>(std::max(0, scrollPage)), scrollPosition, 0};
        scrollBar.SetScrollInfo(&info);
        scrollBar.EnableScrollBar(scrollMaximum <= 0 ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
    }
}

int CVaroTasksPane::CaptionHeight(const CVaroTasksPaneGroup& group) const
{
    if (group.name.empty())
        return 0;
    int offsetY = Metric(captionTextOffsetY, CaptionOffsetY);
    int height = Metric(groupCaptionHeight, GroupCaptionHeight);
    if (IsToolBox()) {
        offsetY = std::max(offsetY, 5);
        if (groupCaptionHeight == -1)
            height = 18;
    }
    return std::max(height, uiGlobals.captionTextHeight + offsetY);
}

BOOL CVaroTasksPane::IsShown(const CVaroTasksPaneGroup& group) const
{
    const BOOL animating = &group == animatedGroup && animatedHeight > 0;
    return !group.collapsed || group.name.empty() || !collapsibleCaptions || animating;
}

int CVaroTasksPane::ReposTasks(BOOL calculateOnly)
{
    if (!m_hWnd || groups.empty() || IsRectEmpty(&tasksArea))
        return 0;
    if (uiGlobals.isRemoteSession)
        animation = FALSE;
    const int vMargin = Metric(verticalMargin, VerticalMargin);
    const int hMargin = Metric(horizontalMargin, HorizontalMargin);
    const int spaceAfter = Metric(groupSpacing, GroupSpacing);
    const int taskOffset = Metric(taskOffsetX, TaskOffsetX);
    const int iconGap = Metric(iconSpacing, IconGap);
    const int taskGap = Metric(taskSpacing, TaskSpacing);
    const SIZE offsets = GetTaskOffsets();
    const int windowSpacing = ownSpacing ? taskGap : offsets.cy;
    const int windowInset = ownSpacing ? taskOffset : offsets.cx;
    const RECT work = {tasksArea.left + hMargin, tasksArea.top + vMargin, tasksArea.right - hMargin,
                       tasksArea.bottom - vMargin};
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ oldFont = SelectObject(dc, boldFont ? static_cast<HFONT>(boldFont) : PaneFont());
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    rowHeight = std::max<int>(taskIconSize.cy, metrics.tmHeight);
    hiddenHeight = 0;
    int y = work.top - rowHeight * scrollPosition;
    const CVaroTasksPanePage* active = GetPage(GetActivePage());
    for (auto& groupPtr : groups) {
        CVaroTasksPaneGroup& group = *groupPtr;
        if (group.page != active)
            continue;
        const int captionHeight = CaptionHeight(group);
        int captionTop = y;
        if (captionHeight > 0 && group.icon && group.iconSize.cx < (work.right - work.left) - captionHeight &&
            group.iconSize.cy > captionHeight)
            captionTop = y + group.iconSize.cy - captionHeight;
        group.captionRect = {work.left, captionTop, work.right, captionTop + captionHeight};
        y = group.captionRect.bottom;
        const int interiorTop = y;
        if (!IsShown(group)) {
            group.interiorRect = {work.left, y - 1, work.right, y - 1};
            for (auto& task : group.tasks)
                if (!task->window)
                    SetRectEmpty(&task->rect);
            continue;
        }
        const BOOL animating = &group == animatedGroup;
        BOOL afterWindow = TRUE;
        SelectObject(dc, uiGlobals.fontUnderline);
        for (auto& taskPtr : group.tasks) {
            CVaroTasksPaneTask& task = *taskPtr;
            if (task.window) {
                if (task.visible && afterWindow)
                    y += windowSpacing;
                const int height = task.visible ? task.windowHeight : 0;
                task.rect = {work.left + windowInset, std::max<int>(y, tasksArea.top + 1), work.right - windowInset,
                             std::min<int>(y + height, tasksArea.bottom)};
                if (IsToolBox())
                    OnScrollTaskWindow(task.window, IsRectEmpty(&task.rect) ? 0 : task.rect.top - y);
                if (task.visible) {
                    y += task.windowHeight + windowSpacing;
                    afterWindow = TRUE;
                }
            } else if (task.visible) {
                if (afterWindow)
                    y += taskGap;
                const int left = work.left + taskOffset;
                const int right = std::max<int>(work.right - taskOffset, left);
                RECT text = {0, 0, right - left - taskIconSize.cx - iconGap, 0};
                const BOOL wrap = task.command ? wrapCommandTasks : wrapLabels;
                DrawTextA(dc, task.name.c_str(), static_cast<int>(task.name.size()), &text,
                          DT_CALCRECT | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
                int height = std::max<int>(RectHeight(text), taskIconSize.cy);
                if (task.separator)
                    height = std::max(height, 10);
                task.rect = {left, y, right, y + height};
                y += height + taskGap;
                afterWindow = FALSE;
            } else {
                SetRectEmpty(&task.rect);
            }
            if (animating && task.rect.bottom > interiorTop + animatedHeight) {
                const int limit = interiorTop + animatedHeight;
                hiddenHeight += task.rect.bottom - std::max<int>(limit, task.rect.top);
                task.rect.bottom = std::max<int>(limit, task.rect.top);
                y = limit;
            }
        }
        SelectObject(dc, boldFont ? static_cast<HFONT>(boldFont) : PaneFont());
        group.interiorRect = {work.left, interiorTop, work.right, y};
        y += spaceAfter;
    }
    SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);

    if (!calculateOnly) {
        // A bottom group sits at the bottom when nothing scrolls.
        CVaroTasksPaneGroup* first = nullptr;
        for (auto& group : groups)
            if (group->page == active) {
                first = group.get();
                break;
            }
        const BOOL hasVisible =
            first && std::any_of(first->tasks.begin(), first->tasks.end(), [](const auto& t) { return t->visible; });
        const int shift = first ? work.bottom - first->interiorRect.bottom : 0;
        if (first && first->bottom && scrollMaximum == 0 && hasVisible && shift > 0) {
            OffsetRect(&first->captionRect, 0, shift);
            OffsetRect(&first->interiorRect, 0, shift);
            for (auto& task : first->tasks)
                if (task->visible)
                    OffsetRect(&task->rect, 0, shift);
        }
        for (auto& group : groups) {
            const BOOL shown = group->page == active && IsShown(*group);
            for (auto& task : group->tasks) {
                if (!task->window)
                    continue;
                if (shown && task->visible && !IsRectEmpty(&task->rect))
                    ::SetWindowPos(task->window, nullptr, task->rect.left, task->rect.top,
                                   task->rect.right - task->rect.left, RectHeight(task->rect),
                                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
                else
                    ::ShowWindow(task->window, SW_HIDE);
            }
        }
    }
    return rowHeight * scrollPosition + vMargin + y - spaceAfter - tasksArea.top;
}

// --- Drawing ------------------------------------------------------------------------

void CVaroTasksPane::OnFillBackground(HDC dc, RECT rect)
{
    GetVisualManager()->OnFillTasksPaneBackground(dc, rect);
}

void CVaroTasksPane::OnDrawTasks(HDC dc, RECT)
{
    CVaroVisualManager* look = GetVisualManager();
    RECT background = tasksArea;
    background.top -= rowHeight * scrollPosition;
    OnFillBackground(dc, background);
    const SIZE offsets = GetTaskOffsets();
    const CVaroTasksPanePage* active = GetPage(GetActivePage());
    for (auto& groupPtr : groups) {
        CVaroTasksPaneGroup& group = *groupPtr;
        if (group.page != active)
            continue;
        if (!IsShown(group)) {
            look->OnDrawTasksGroupCaption(dc, &group, &group == hotCaption, FALSE, collapsibleCaptions);
            continue;
        }
        if (!IsRectEmpty(&group.interiorRect))
            look->OnFillTasksGroupInterior(dc, group.interiorRect, group.special);
        look->OnDrawTasksGroupCaption(dc, &group, &group == hotCaption, FALSE, collapsibleCaptions);
        if (offsets.cx != 0 || offsets.cy != 0)
            look->OnDrawTasksGroupAreaBorder(dc, group.interiorRect, group.special, group.name.empty());
        for (auto& task : group.tasks) {
            if (!task->visible || task->window || IsRectEmpty(&task->rect))
                continue;
            const int saved = SaveDC(dc);
            IntersectClipRect(dc, task->rect.left, task->rect.top, task->rect.right, task->rect.bottom);
            look->OnDrawTask(dc, task.get(), taskImages.GetSafeHandle(), task.get() == hotTask);
            RestoreDC(dc, saved);
        }
    }
    if (scrollButtons) {
        if (scrollPosition > 0)
            look->OnDrawScrollButtons(dc, scrollUpRect, 1, CVaroMenuImages::ArrowUp, scrollHover < 0);
        if (!IsRectEmpty(&scrollDownRect))
            look->OnDrawScrollButtons(dc, scrollDownRect, 1, CVaroMenuImages::ArrowDown, scrollHover > 0);
    }
}

void CVaroTasksPane::OnPaint()
{
    {
        CPaintDC paint(this);
        CVaroMemDC memory(paint.m_hDC, m_hWnd);
        HDC dc = memory.GetDC();
        RECT client;
        GetClientRect(&client);
        if (IsToolBox()) {
            GetVisualManager()->OnDrawTasksPaneBorder(dc, client);
            InflateRect(&client, -1, -1);
        }
        OnDrawTasks(dc, client);
    }
    if (!IsRectEmpty(&navigationToolbarRect) && toolBar.m_hWnd)
        toolBar.RedrawWindow();
}

void CVaroTasksPane::RedrawTask(const CVaroTasksPaneTask* task)
{
    if (task && m_hWnd && !IsRectEmpty(&task->rect))
        RedrawWindow(&task->rect);
}

void CVaroTasksPane::RedrawCaption(const CVaroTasksPaneGroup* group)
{
    if (group && m_hWnd)
        RedrawWindow(&group->captionRect);
}

// --- Commands -------------------------------------------------------------------------

void CVaroTasksPane::OnClickTask(int group, int task, UINT command, DWORD_PTR)
{
    if (command != 0) {
        CWnd* target = GetOwner() ? GetOwner() : GetParent();
        if (target)
            target->PostMessage(WM_COMMAND, command, 0);
    }
    NotifyTaskFocus(group, task);
}

void CVaroTasksPane::OnCommandOK()
{
    const HWND focus = ::GetFocus();
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (child == focus || ::IsChild(child, focus)) {
            ::SendMessageA(child, WM_COMMAND, IDOK, 0);
            return;
        }
}

void CVaroTasksPane::OnCommandCancel()
{
    const HWND focus = ::GetFocus();
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (child == focus || ::IsChild(child, focus)) {
            ::SendMessageA(child, WM_COMMAND, IDCANCEL, 0);
            break;
        }
    if (CFrameWnd* frame = VaroGetParentFrame(this))
        frame->SetFocus();
}

void CVaroTasksPane::ShowCommandPrompt(UINT command)
{
    CWnd* target = GetOwner() ? GetOwner() : GetParent();
    if (target)
        target->SendMessage(0x362 /* WM_SETMESSAGESTRING */, command == static_cast<UINT>(-1) ? 0xE001 : command);
}

BOOL CVaroTasksPane::GetMRUFileName(const std::vector<std::string>& recentFiles, int index, std::string& title)
{
    if (index < 0 || index >= static_cast<int>(recentFiles.size()) || recentFiles[index].empty())
        return FALSE;
    char name[MAX_PATH] = {};
    if (GetFileTitleA(recentFiles[index].c_str(), name, sizeof name) != 0)
        return FALSE;
    title = name;
    return TRUE;
}

void CVaroTasksPane::NotifyTaskFocus(int group, int task)
{
    if (!uiGlobals.accessibilitySupport || group == -1)
        return;
    focusedGroup = group;
    focusedTask = task;
    uiGlobals.NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, task + 1);
}

BOOL CVaroTasksPane::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDOK:
        OnCommandOK();
        return TRUE;
    case IDCANCEL:
        OnCommandCancel();
        return TRUE;
    default:
        return CVaroDockingControlBar::OnCommand(wParam, lParam);
    }
}

BOOL CVaroTasksPane::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (id < VARO_ID_TASKS_BACK || id > VARO_ID_TASKS_OTHER)
        return CVaroDockingControlBar::OnCmdMsg(id, code, extra, handlerInfo);
    if (code == CN_UPDATE_COMMAND_UI) {
        auto* ui = static_cast<CCmdUI*>(extra);
        if (id == VARO_ID_TASKS_BACK)
            ui->Enable(historyPosition > 0);
        else if (id == VARO_ID_TASKS_FORWARD)
            ui->Enable(historyPosition < static_cast<int>(history.size()) - 1);
        else
            ui->Enable(TRUE);
        return TRUE;
    }
    if (code != CN_COMMAND)
        return FALSE;
    if (handlerInfo)
        return TRUE;
    // An item chosen from a history button's menu jumps that many steps further.
    const int chosen = CVaroPopupMenuBar::lastChosenItem;
    CVaroPopupMenuBar::lastChosenItem = -1;
    switch (id) {
    case VARO_ID_TASKS_BACK:
        historyDropDown && chosen >= 0 ? MoveInHistory(-(chosen + 1)) : GoBack();
        break;
    case VARO_ID_TASKS_FORWARD:
        historyDropDown && chosen >= 0 ? MoveInHistory(chosen + 1) : GoForward();
        break;
    case VARO_ID_TASKS_HOME:
        GoHome();
        break;
    case VARO_ID_TASKS_CLOSE:
        OnCloseButtonClick();
        break;
    default:
        SetActivePage(chosen);
        break;
    }
    return TRUE;
}

// --- Caption buttons of the docked pane -----------------------------------------------------

void CVaroTasksPane::SetCaptionButtons()
{
    CVaroDockingControlBar::SetCaptionButtons();
    for (int hitCode : {VARO_HTTASKS_BACK, VARO_HTTASKS_FORWARD}) {
        auto button = std::make_unique<CVaroCaptionButton>(hitCode, TRUE);
        captionButtons.push_back(std::move(button));
    }
    captionButtons.push_back(std::make_unique<CVaroCaptionButton>(VARO_HTCAPTIONMENU));
}

void CVaroTasksPane::DrawCaption(HDC dc, RECT captionRect)
{
    // The docked caption recomputes the buttons' state before every draw, as the floating frame does.
    const BOOL hide = GetPageCount() < 2 || showNavigationToolbar;
    for (auto& button : captionButtons) {
        const int code = button->GetHitCode();
        if (code == VARO_HTTASKS_BACK || code == VARO_HTTASKS_FORWARD || code == VARO_HTCAPTIONMENU)
            button->hidden = hide;
        if (code == VARO_HTTASKS_BACK)
            button->enabled = historyPosition > 0;
        else if (code == VARO_HTTASKS_FORWARD)
            button->enabled = historyPosition < static_cast<int>(history.size()) - 1;
    }
    CVaroDockingControlBar::DrawCaption(dc, captionRect);
}

void CVaroTasksPane::TrackCaptionButtons(POINT screen)
{
    if (!menuOpen)
        CVaroDockingControlBar::TrackCaptionButtons(screen);
}

void CVaroTasksPane::OnCaptionButtonClick(int hitCode)
{
    switch (hitCode) {
    case VARO_HTTASKS_BACK:
        GoBack();
        break;
    case VARO_HTTASKS_FORWARD:
        GoForward();
        break;
    case VARO_HTCAPTIONMENU:
        ShowPageMenu(FindCaptionButton(hitCode), this);
        break;
    default:
        CVaroDockingControlBar::OnCaptionButtonClick(hitCode);
        break;
    }
}

// --- Saved settings -------------------------------------------------------------------------

std::string CVaroTasksPane::RegistryKey(const char* profile, int index, UINT id) const
{
    if (index == -1)
        index = GetDlgCtrlID();
    // Stored layouts name their keys so, decimal index and hexadecimal id run together.
    char name[64];
    if (id == static_cast<UINT>(-1))
        std::snprintf(name, sizeof name, "VaroTasksPane-%d", index);
    else
        std::snprintf(name, sizeof name, "VaroTasksPane-%d%x", index, id);
    return BuildRegistryPath(registrySection, profile) + name;
}

void CVaroTasksPane::Serialize(CArchive& archive)
{
    CVaroDockingControlBar::Serialize(archive);
    int* metrics[] = {&verticalMargin, &horizontalMargin,   &groupSpacing, &groupCaptionHeight, &captionTextOffsetX,
                      &captionTextOffsetY, &taskOffsetX, &iconSpacing, &taskSpacing};
    if (archive.IsStoring()) {
        for (int* metric : metrics)
            archive << *metric;
        archive << GetActivePage();
        CStringArray names;
        for (const auto& page : pages)
            names.Add(page->name.c_str());
        names.Serialize(archive);
        archive << CString(caption.c_str());
        return;
    }
    const std::int32_t version = WorkspaceDataVersion();
    if (!TasksPaneDataHasLayout(version))
        return;
    for (int* metric : metrics)
        archive >> *metric;
    int page = 0;
    archive >> page;
    CStringArray names;
    names.Serialize(archive);
    if (names.GetSize() == GetPageCount())
        for (int i = 0; i < GetPageCount(); ++i)
            pages[i]->name = static_cast<LPCSTR>(names[i]);
    if (!GetPage(page))
        page = 0;
    SetActivePage(page);
    scrollPosition = 0;
    RecalcLayout();
    if (TasksPaneDataHasCaption(version)) {
        CString saved;
        archive >> saved;
        caption = static_cast<LPCSTR>(saved);
        UpdateCaptionText();
    }
}

BOOL CVaroTasksPane::SaveState(const char* profile, int index, UINT id)
{
    BOOL written = FALSE;
    try {
        CMemFile file(1024);
        {
            CArchive archive(&file, CArchive::store, 4096);
            Serialize(archive);
            archive.Close();
        }
        const ULONGLONG length = file.GetLength();
        BYTE* bytes = file.Detach();
        CVaroRegistryPtr owner;
        CVaroRegistry* registry = owner.Create(FALSE, FALSE);
        written = registry->CreateKey(RegistryKey(profile, index, id)) &&
                  registry->WriteBinary(settingsValue, bytes, static_cast<DWORD>(length));
        free(bytes);
    } catch (CException* exception) {
        exception->Delete();
    }
    // A layout that could not be written is reported, not passed off as saved.
    return CVaroDockingControlBar::SaveState(profile, index, id) && written;
}

BOOL CVaroTasksPane::LoadState(const char* profile, int index, UINT id)
{
    CVaroRegistryPtr owner;
    CVaroRegistry* registry = owner.Create(FALSE, TRUE);
    std::vector<BYTE> bytes;
    if (!registry->Open(RegistryKey(profile, index, id)) || !registry->ReadBinary(settingsValue, bytes))
        return FALSE;
    // Checked whole before anything changes.
    if (!ReadTasksPaneSettings(bytes, WorkspaceDataVersion()))
        return FALSE;
    try {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive archive(&file, CArchive::load, 4096);
        Serialize(archive);
        archive.Close();
    } catch (CException* exception) {
        exception->Delete();
    }
    return CVaroDockingControlBar::LoadState(profile, index, id);
}
