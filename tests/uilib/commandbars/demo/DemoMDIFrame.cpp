#include "DemoMDIFrame.h"

#include <string>

#include "BarsDemoResource.h"
#include "classlib/res/FrameworkResource.h"
#include "customize/ToolbarCustomize.h"
#include "docking/BaseTabbedBar.h"
#include "docking/DockBar.h"
#include "frames/Workspace.h"

BEGIN_MESSAGE_MAP(CDemoMDIFrame, CDemoFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

// The documents' tab groups are kept beside the rest of the layout.
std::string DocumentsSection()
{
    CVaroWorkspace* workspace = GetWorkspace();
    return workspace ? workspace->GetRegSectionPath() : std::string();
}

constexpr DWORD barStyle = WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP;
constexpr UINT levelsPaneId = 0xE830;
constexpr UINT labelsPaneId = 0xE831;

} // namespace

BOOL CDemoMDIFrame::CreateDemo()
{
    if (!LoadFrame(IDR_DEMO_MDI, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | FWS_ADDTOTITLE))
        return FALSE;
    ShowWindow(SW_SHOW);
    RecalcLayout();
    UpdateWindow();
    return TRUE;
}

int CDemoMDIFrame::OnCreate(LPCREATESTRUCTA create)
{
    documentMenu = LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_DEMO_MDI_DOCUMENT));
    if (CVaroMDIFrameWnd::OnCreate(create) == -1 || !CreateBars())
        return -1;
    if (tabGroups)
        clientArea.EnableMDITabbedGroups(TRUE, CVaroMDITabParams{});
    return 0;
}

BOOL CDemoMDIFrame::RestoreDocuments()
{
    const std::string section = DocumentsSection();
    return !section.empty() && LoadMDIState(section.c_str());
}

void CDemoMDIFrame::OnClose()
{
    // Saved while the documents are still there to be listed.
    if (const std::string section = DocumentsSection(); !section.empty())
        SaveMDIState(section.c_str());
    CDemoFrame::OnClose();
}

CWnd* CDemoMDIFrame::OpenTabDocument(const std::string& name)
{
    // A pane shown as a document is saved under its title.
    for (CDemoPane* pane : {&levelsPane, &labelsPane}) {
        char title[64] = {};
        if (!pane->m_hWnd || ::GetWindowTextA(pane->m_hWnd, title, sizeof title) <= 0 || name != title)
            continue;
        CVaroBaseTabbedBar* tabbed = pane->GetParentTabbedBar();
        const HWND tabbedWindow = tabbed ? tabbed->m_hWnd : nullptr;
        CWnd* document = CreateTabbedDocumentFrame(pane);
        if (document && tabbedWindow && ::IsWindow(tabbedWindow))
            tabbed->RemoveControlBar(pane);
        return document;
    }
    return OpenDocument(name.c_str());
}

CWnd* CDemoMDIFrame::CreateDocumentWindow(const std::string& name)
{
    return OpenDocument(name.c_str());
}

BOOL CDemoMDIFrame::CreateBars()
{
    if (!EnableDocking(VARO_CBRS_ALIGN_ANY) || !dockManager.EnableAutoHideBars(VARO_CBRS_ALIGN_ANY) ||
        !menuBar.Create(this, barStyle, IDR_DEMO_MENU_BAR))
        return FALSE;
    menuBar.EnableDocking(VARO_CBRS_ALIGN_ANY);
    frameImpl.SetMenuBar(&menuBar);
    frameImpl.InitUserToolbars(nullptr, firstUserToolbar, lastUserToolbar);
    dockManager.EnableBarsMenu(TRUE, FALSE, ID_DEMO_CUSTOMIZE, "Customize...");
    dockManager.SetBarsMenuPlaceholder(ID_DEMO_BARS);
    if (!CreateDemoToolBar(this, fileBar, IDR_DEMO_FILEBAR, "File") ||
        !CreateDemoToolBar(this, editBar, IDR_DEMO_EDITBAR, "Edit"))
        return FALSE;
    if (!DockControlBar(&menuBar, VARO_DOCKBAR_TOP) || !DockControlBar(&fileBar, VARO_DOCKBAR_TOP))
        return FALSE;
    RECT beside = fileBar.GetRectInParent();
    OffsetRect(&beside, beside.right - beside.left + 14, 0);
    if (!DockControlBar(&editBar, VARO_DOCKBAR_TOP, &beside))
        return FALSE;

    const UINT indicators[] = {ID_DEMO_STATUS_TEXT};
    if (!statusBar.Create(this) || !statusBar.SetIndicators(indicators, 1))
        return FALSE;
    // The text pane takes the bar's spare width, which puts the size grip in the corner.
    statusBar.SetPaneStyle(0, statusBar.GetPaneStyle(0) | VARO_SBPS_STRETCH | VARO_SBPS_NOBORDERS);

    if (!levelsPane.CreatePane(this, "Levels", levelsPaneId, {"Left  -12.0 dB", "Right -11.5 dB"}) ||
        !labelsPane.CreatePane(this, "Labels", labelsPaneId, {"Intro 0:00.000", "Verse 0:14.250"}) ||
        !levelsPane.DockToFrameWindow(VARO_CBRS_ALIGN_LEFT))
        return FALSE;
    labelsPane.DockToFrameWindow(VARO_CBRS_ALIGN_LEFT);
    return labelsPane.AttachToTabbedBar(&levelsPane, 0, TRUE, nullptr) ? TRUE : FALSE;
}

CVaroToolbarCustomize* CDemoMDIFrame::OpenCustomizeSheet()
{
    // The sheet deletes itself when it closes.
    auto* sheet = new CVaroToolbarCustomize(this, TRUE, CVaroToolbarCustomize::TextLabelsOption |
                                                            CVaroToolbarCustomize::MenuAnimationsOption |
                                                            CVaroToolbarCustomize::MenuShadowsOption);
    sheet->AddToolBar("File Toolbar", IDR_DEMO_FILEBAR);
    sheet->AddToolBar("Edit Toolbar", IDR_DEMO_EDITBAR);
    sheet->EnableUserDefinedToolbars();
    if (sheet->Create())
        return sheet;
    delete sheet;
    return nullptr;
}

void CDemoMDIFrame::OnDemoCommand(UINT id)
{
    switch (id) {
    case ID_DEMO_NEW:
        OpenDocument(("Recording " + std::to_string(++documentCount)).c_str());
        break;
    case ID_DEMO_FULL_SCREEN:
        if (frameImpl.fullScreen.IsFullScreen())
            frameImpl.fullScreen.RestoreState(this);
        else
            frameImpl.fullScreen.ShowFullScreen(ID_DEMO_FULL_SCREEN);
        break;
    case ID_DEMO_EXIT:
        PostMessage(WM_CLOSE);
        break;
    case ID_DEMO_CUSTOMIZE:
        OpenCustomizeSheet();
        break;
    default:
        break;
    }
}
