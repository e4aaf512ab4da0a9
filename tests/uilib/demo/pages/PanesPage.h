#pragma once
// The page "panes": a frame of the library with the navigation bar in its
// classic layout on the left (its last page one of its own, which can be
// torn off and docked back) and one in the pane layout on the right (whose
// pages without room for a large button sit on its toolbar), a tasks pane
// with pages, groups, tasks and history, a tool box, a caption bar with an
// image, text and button, and a Property Sheet menu that opens the library's
// property sheet in each of its five looks.
// Beside the tool box at the bottom, a tool box whose pages are groups.
#include <windows.h>

#include <memory>
#include <vector>

#include "commandbars/MenuBar.h"
#include "frames/FrameWnd.h"
#include "panes/CaptionBar.h"
#include "panes/PropertyPage.h"
#include "panes/PropertySheet.h"
#include "panes/TasksPane.h"
#include "panes/ToolBox.h"
#include "panes/ToolBoxEx.h"
#include "panes/OutlookBar.h"
#include "panes/OutlookBarPane.h"

// A page of the sample sheet: a check box and an edit under its caption.
class CPanesSamplePage : public CVaroPropertyPage
{
public:
    explicit CPanesSamplePage(const char* caption);

protected:
    BOOL OnInitDialog() override;

private:
    const char* caption;
};

// The sample sheet of three pages in a look, with icons; the tree look
// groups its pages in two categories and paints a header band naming the page.
class CPanesSampleSheet : public CVaroPropertySheet
{
public:
    CPanesSampleSheet(SheetNavigation look, CWnd* parent);

    void PaintPageHeader(HDC dc, int page, RECT rect) override;

    static constexpr int headerHeight = 24;
    CPanesSamplePage general{"General"}, editing{"Editing"}, output{"Output"};
};

class CPanesPage : public CVaroFrameWnd
{
public:
    enum : UINT
    {
        // Bar ids lie in the control bars' range: the frame takes its first
        // pane's id (0xE900) for its view and would lay such a bar out as one.
        ClassicBarId = 0xE860,
        PaneLayoutBarId,
        TasksPaneId,
        ToolBoxId,
        CaptionBarId,
        MenuBarId,
        ToolBoxExId,
        // The caption bar's button, and the menu's commands: a sheet per look (0 to 4).
        CaptionButtonCommand = 32990,
        FirstSheetCommand = 32980,
        // The tasks' commands.
        FirstTaskCommand = 33500,
        // The commands of the navigation pages' buttons, the custom page's last.
        FirstPageCommand = 33000,
        FirstCustomPageCommand = FirstPageCommand + 900,
    };

    // The frame at the screen rectangle, shown.
    BOOL CreatePage(const RECT& rect);

    // The frame's menu as the library shows it: a look that paints the
    // frame's caption itself leaves a Windows menu unpainted.
    CVaroMenuBar menuBar;
    CVaroOutlookBar classicBar;
    CVaroOutlookBar paneLayoutBar;
    CVaroTasksPane tasksPane;
    CVaroToolBox toolBox;
    // The tool box whose tool pages are collapsible groups, beside the other one.
    CVaroToolBoxEx toolBoxEx;
    CVaroCaptionBar captionBar;
    // The pages of both bars, in the order they were added.
    std::vector<std::unique_ptr<CVaroOutlookBarPane>> pages;
    // The classic bar's last page, which the bar owns and saves with its
    // layout; it can be torn off the bar and docked back.
    CVaroOutlookBarPane* customPage = nullptr;
    // The commands the page's buttons sent, in order.
    std::vector<UINT> commands;

protected:
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

private:
    BOOL CreateNavigationBar(CVaroOutlookBar& bar, UINT id, const char* name, DWORD side,
                             const std::vector<const char*>& pageNames);
    CVaroOutlookBarPane* AddPage(CVaroOutlookBar& bar, const char* name, int buttons);
    BOOL AddCustomPage();
    BOOL CreateTasksPane();
    BOOL CreateToolBox();
    BOOL CreateToolBoxEx();
    BOOL CreateMenuBar();
    BOOL CreateCaptionBar();

public:
    // Opens the library's property sheet in the look, modally; its result.
    INT_PTR OpenSheet(SheetNavigation look);
    // The sheet while it is open (tests drive it), else null.
    CVaroPropertySheet* openSheet = nullptr;
};
