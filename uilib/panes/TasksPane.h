#pragma once
// The tasks pane: a docking pane that shows, for its active page, a vertical
// list of task groups; a group's caption collapses and expands it with an
// animation; its tasks are links that send commands, labels, separators or
// embedded windows. The pane keeps a Back/Forward history of the pages
// shown, offers the pages in a menu, scrolls with two scroll buttons or a
// scroll bar, follows the command updates of its tasks, and saves its
// settings in the registry.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "classlib/controls/ScrollBar.h"
#include "classlib/gdi/GdiHandle.h"
#include "classlib/gdi/ImageList.h"
#include "docking/DockingControlBar.h"
#include "panes/TasksPaneGroup.h"
#include "panes/TasksPanePage.h"
#include "panes/TasksPaneTask.h"
#include "panes/TasksPaneToolBar.h"

class CVaroToolbarMenuButton;

// Commands of the pane's navigation.
enum : UINT
{
    VARO_ID_TASKS_BACK = 17020,
    VARO_ID_TASKS_FORWARD = 17021,
    VARO_ID_TASKS_HOME = 17022,
    VARO_ID_TASKS_CLOSE = 17023,
    VARO_ID_TASKS_OTHER = 17024,
};

// Timers of the pane.
enum : UINT_PTR
{
    VARO_TIMER_TASKS_ANIMATION = 4,
    VARO_TIMER_TASKS_SCROLL = 5,
};

class CVaroTasksPane : public CVaroDockingControlBar
{
    DECLARE_SERIAL(CVaroTasksPane)
public:
    CVaroTasksPane();
    ~CVaroTasksPane() override;

    // --- Filling the pane ---------------------------------------------------------
    // Each answers the new element's index; the pane is laid out again.
    int AddPage(const std::string& name);
    int AddGroup(int page, const std::string& caption, BOOL bottom = FALSE, BOOL special = FALSE,
                 HICON icon = nullptr);
    int AddTask(int group, const std::string& text, int icon = -1, UINT command = 0, DWORD_PTR userData = 0);
    int AddLabel(int group, const std::string& text, int icon = -1, BOOL bold = FALSE);
    int AddSeparator(int group);
    // An embedded window of the given height; the pane places, shows and hides it.
    int AddWindow(int group, HWND window, int height);
    void ShowTask(int group, int task, BOOL show);
    void SetGroupCollapsed(int group, BOOL collapsed);
    // The task icons: a bitmap strip of the given image width, transparent magenta.
    BOOL SetIconsList(UINT bitmapId, int imageWidth, COLORREF transparent = RGB(255, 0, 255));
    void SetCaption(const std::string& caption);
    int GetPageCount() const { return static_cast<int>(pages.size()); }
    int GetGroupCount() const { return static_cast<int>(groups.size()); }
    CVaroTasksPaneGroup* GetGroup(int index) const;
    CVaroTasksPaneTask* GetTask(int group, int task) const;
    int GetGroupIndex(const CVaroTasksPaneGroup* group) const;
    CVaroTasksPanePage* GetPage(int index) const;

    // --- Options (nothing in the library changes them after construction) -----------
    void EnableNavigationToolbar(BOOL enable = TRUE);
    void EnableHistoryMenuButtons(BOOL enable = TRUE) { historyDropDown = enable; }
    // The caption toolbar's pictures from the bitmap (Back, Forward, Home,
    // Close) instead of the library's; sizes of 0 x 0 take the library's
    // image size and buttons 4 pixels larger. Read when the toolbar is made.
    void SetToolbarImages(UINT bitmapId, SIZE image = {0, 0}, SIZE button = {0, 0})
    {
        toolbarBitmapId = bitmapId;
        toolbarImageSize = image;
        toolbarButtonSize = button;
    }
    void EnableScrollButtons(BOOL enable = TRUE) { scrollButtons = enable; }
    void EnableAnimation(BOOL enable = TRUE) { animation = enable; }
    void EnableGroupCollapse(BOOL enable = TRUE) { collapsibleCaptions = enable; }
    BOOL IsNavigationToolbarEnabled() const { return showNavigationToolbar; }
    BOOL IsHistoryMenuButtonsEnabled() const { return historyDropDown; }

    // --- Pages and history ----------------------------------------------------------
    void SetActivePage(int page);
    int GetActivePage() const { return history.empty() ? 0 : history[historyPosition]; }
    const std::vector<int>& GetHistory() const { return history; }
    int GetHistoryPosition() const { return historyPosition; }
    HMENU GetPageMenu() const { return pageMenu; }
    // Moves the given number of steps back or forward (within the history).
    void MoveInHistory(int steps);

    virtual void GoBack();
    virtual void GoForward();
    virtual void GoHome();
    virtual void ShowPageMenu(CVaroCaptionButton* button, CWnd* receiver);
    virtual void OnClickTask(int group, int task, UINT command, DWORD_PTR userData);
    virtual void OnCommandOK();
    virtual void OnCommandCancel();
    virtual void ShowCommandPrompt(UINT command);
    virtual void UpdateCaption();
    virtual BOOL IsToolBox() const { return FALSE; }
    virtual void OnFillBackground(HDC dc, RECT rect);
    virtual void OnDrawTasks(HDC dc, RECT rect);
    virtual void OnActivePageChanging() {}
    virtual BOOL GetMRUFileName(const std::vector<std::string>& recentFiles, int index, std::string& title);
    virtual SIZE GetTaskOffsets() const { return IsToolBox() ? SIZE{0, 0} : SIZE{1, 1}; }
    virtual void OnScrollTaskWindow(HWND, int) {}
    virtual void NotifyTaskFocus(int group, int task);
    virtual int ReposTasks(BOOL calculateOnly = FALSE);
    virtual CVaroTasksPaneGroup* GroupCaptionHitTest(POINT point) const;

    // --- Layout and interaction ---------------------------------------------------------
    void RecalcLayout(BOOL redraw = TRUE);
    CVaroTasksPaneTask* TaskHitTest(POINT point) const;
    RECT GetTasksArea() const { return tasksArea; }
    RECT GetNavigationToolbarRect() const { return navigationToolbarRect; }
    RECT GetScrollUpRect() const { return scrollUpRect; }
    RECT GetScrollDownRect() const { return scrollDownRect; }
    int GetScrollPosition() const { return scrollPosition; }
    int GetScrollMaximum() const { return scrollMaximum; }
    int GetScrollPage() const { return scrollPage; }
    int GetRowHeight() const { return rowHeight; }
    CVaroTasksPaneGroup* GetAnimatedGroup() const { return animatedGroup; }
    int GetAnimatedHeight() const { return animatedHeight; }
    CTasksPaneToolBar& GetToolBar() { return toolBar; }
    CScrollBar& GetScrollBar() { return scrollBar; }
    CVaroTasksPaneTask* GetHotTask() const { return hotTask; }
    // The text part of UpdateCaption: the title and the menu button's text.
    void UpdateCaptionText();
    // One scroll step per line of WM_VSCROLL (code, position).
    void ScrollTo(int code, int position);

    // The process clock of the group animation's last tick (one for all panes).
    static inline DWORD lastAnimationTick = 0;

    // --- The docking pane ---------------------------------------------------------
    BOOL LoadState(const char* profile = nullptr, int index = -1, UINT id = (UINT)-1) override;
    BOOL SaveState(const char* profile = nullptr, int index = -1, UINT id = (UINT)-1) override;
    void Serialize(CArchive& archive) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void SetCaptionButtons() override;
    void OnCaptionButtonClick(int hitCode) override;
    void DrawCaption(HDC dc, RECT caption) override;
    void TrackCaptionButtons(POINT screen) override;
    std::string RegistryKey(const char* profile, int index, UINT id) const;
    static constexpr const char* registrySection = "VaroTasksPanes";
    static constexpr const char* settingsValue = "Settings";

    // Read by the looks and saved with the pane: the nine layout metrics (-1:
    // the look's), in their saved order, and the wrap flags.
    int verticalMargin = -1, horizontalMargin = -1, groupSpacing = -1, groupCaptionHeight = -1;
    int captionTextOffsetX = -1, captionTextOffsetY = -1, taskOffsetX = -1, iconSpacing = -1, taskSpacing = -1;
    BOOL wrapCommandTasks = FALSE, wrapLabels = FALSE;

    int OnCreate(LPCREATESTRUCTA create);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnSettingChange(UINT flags, LPCSTR section);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM, LPARAM);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnCancelMode();
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnTimer(UINT_PTR id);
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    int Metric(int own, int index) const;
    int CaptionHeight(const CVaroTasksPaneGroup& group) const;
    void UpdateScrollState();
    void ChangePage(int fromPosition, int toPosition);
    void AddToHistory(int page);
    void RebuildMenus();
    void RebuildFonts();
    HFONT PaneFont() const;
    void RedrawTask(const CVaroTasksPaneTask* task);
    void RedrawCaption(const CVaroTasksPaneGroup* group);
    BOOL IsShown(const CVaroTasksPaneGroup& group) const;
    BOOL ShowsNavigationToolbar() const;
    void AnimationTick();
    void ScrollButtonTick();

    std::vector<std::unique_ptr<CVaroTasksPanePage>> pages;
    std::vector<int> history{0};
    int historyPosition = 0;
    int maxHistory = 10;
    std::vector<std::unique_ptr<CVaroTasksPaneGroup>> groups;
    CVaroTasksPaneTask* hotTask = nullptr;
    CVaroTasksPaneTask* pressedTask = nullptr;
    CVaroTasksPaneGroup* hotCaption = nullptr;
    CVaroTasksPaneGroup* pressedCaption = nullptr;
    std::string caption;
    HFONT font = nullptr;
    FontHandle boldFont, boldUnderlineFont, underlineFont;
    CScrollBar scrollBar;
    CImageList taskImages;
    SIZE taskIconSize = {0, 0};
    BOOL collapsibleCaptions = TRUE;
    RECT tasksArea = {};
    BOOL showNavigationToolbar = FALSE;
    BOOL historyDropDown = FALSE;
    CTasksPaneToolBar toolBar;
    UINT toolbarBitmapId = 0;
    SIZE toolbarImageSize = {0, 0};
    SIZE toolbarButtonSize = {0, 0};
    RECT navigationToolbarRect = {};
    BOOL scrollButtons = TRUE;
    RECT scrollUpRect = {};
    RECT scrollDownRect = {};
    int scrollHover = 0;
    int scrollButtonHeight = 0;
    int scrollPosition = 0;
    int scrollMaximum = 0;
    int scrollPage = 0;
    int rowHeight = 0;
    BOOL animation = TRUE;
    CVaroTasksPaneGroup* animatedGroup = nullptr;
    int animatedWidth = 0;
    int animatedHeight = 0;
    int hiddenHeight = 0;
    // Tasks use the task spacing and offset; the tool box uses the task offsets instead.
    BOOL ownSpacing = TRUE;
    HMENU pageMenu = nullptr;
    BOOL menuOpen = FALSE;
    int focusedGroup = -1;
    int focusedTask = -1;

    friend class CTasksPaneToolBar;
    friend class CTaskCmdUI;
    friend class CVaroTaskPaneMiniFrameWnd;
    DECLARE_MESSAGE_MAP()
};
