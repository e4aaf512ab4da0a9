#include "frames/PrintPreviewView.h"

#include <string>

#include "classlib/docview/FrameWnd.h"
#include "classlib/docview/MDIChildWnd.h"
#include "classlib/gdi/DC.h"
#include "classlib/res/FrameworkResource.h"
#include "classlib/windows/CmdUI.h"
#include "classlib/windows/WindowMessageMap.h"
#include "docking/DockManager.h"
#include "docking/DockSite.h"
#include "frames/FrameWnd.h"
#include "frames/PrintPreviewResource.h"
#include "frames/StatusBar.h"
#include "ribbon/RibbonBar.h"
#include "theme/GlobalData.h"
#include "theme/LocalResource.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroPrintPreviewView, CPreviewView)

CVaroPrintPreviewView* varoActivePrintPreview = nullptr;

namespace {

// WS_CHILD | WS_VISIBLE, top alignment with a bottom border, tooltips, flyby.
constexpr DWORD previewToolBarStyle = 0x50402808;

// The button label of a command: the second line of its string.
std::string CommandLabel(UINT command)
{
    char text[256] = "";
    ::LoadStringA(::GetModuleHandleA(nullptr), command, text, sizeof text);
    const std::string whole = text;
    const size_t lineBreak = whole.find('\n');
    return lineBreak == std::string::npos ? whole : whole.substr(lineBreak + 1);
}

} // namespace

BEGIN_MESSAGE_MAP(CVaroPrintPreviewView, CPreviewView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_UPDATE_COMMAND_UI(ID_PREVIEW_NUMPAGE, OnUpdateNumPageChange)
END_MESSAGE_MAP()

CVaroPrintPreviewView::~CVaroPrintPreviewView()
{
    if (varoActivePrintPreview == this)
        varoActivePrintPreview = nullptr;
}

int CVaroPrintPreviewView::OnCreate(LPCREATESTRUCTA createStruct)
{
    if (CPreviewView::OnCreate(createStruct) == -1)
        return -1;
    varoActivePrintPreview = this;
    // A preview inside an MDI child belongs to the main frame's bars.
    frame = GetParentFrame();
    if (frame && frame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
        frame = frame->GetTopLevelFrame();
    if (!frame)
        return 0;
    // A frame with a ribbon shows the preview's commands there.
    if (CVaroRibbonBar* ribbon = VaroGetFrameRibbon(frame))
        ribbon->SetPrintPreviewMode(TRUE);
    else if (CreateToolBar())
        PositionToolBar();
    CWnd* bar = CWnd::FromHandlePermanent(::GetDlgItem(frame->m_hWnd, AFX_IDW_STATUS_BAR));
    if (bar && bar->IsKindOf(RUNTIME_CLASS(CVaroStatusBar))) {
        statusBar = static_cast<CVaroStatusBar*>(bar);
        statusBar->SetPaneText(CVaroStatusBar::stretchPaneIndex, nullptr);
    }
    return 0;
}

BOOL CVaroPrintPreviewView::CreateToolBar()
{
    CVaroLocalResource scope;
    const UINT pictures = uiGlobals.CanUseHighColorImages() ? IDB_VARO_PRINT_PREVIEW_HC : 0;
    if (!toolBar.Create(frame, previewToolBarStyle, AFX_IDW_TOOLBAR) ||
        !toolBar.LoadToolBar(IDR_VARO_PRINT_PREVIEW, 0, 0, FALSE, 0, 0, pictures)) {
        if (toolBar.m_hWnd)
            toolBar.DestroyWindow();
        return FALSE;
    }
    toolBar.SetOwner(this);
    numPageIndex = toolBar.CommandToIndex(ID_PREVIEW_NUMPAGE);
    const int twoPagesIndex = toolBar.CommandToIndex(ID_VARO_PREVIEW_TWO_PAGES);
    if (numPageIndex < 0 || twoPagesIndex < 0)
        return FALSE;
    onePageImage = toolBar.GetButton(numPageIndex)->image;
    twoPagesImage = toolBar.GetButton(twoPagesIndex)->image;
    toolBar.RemoveButton(twoPagesIndex);
    numPageIndex = toolBar.CommandToIndex(ID_PREVIEW_NUMPAGE);

    if (CVaroToolbarButton* print = toolBar.GetButton(toolBar.CommandToIndex(ID_PREVIEW_PRINT))) {
        print->text = CommandLabel(ID_PREVIEW_PRINT);
        print->showText = TRUE;
    }
    if (CVaroToolbarButton* close = toolBar.GetButton(toolBar.CommandToIndex(ID_PREVIEW_CLOSE))) {
        close->text = CommandLabel(ID_PREVIEW_CLOSE);
        close->showText = TRUE;
        close->showImage = FALSE;
    }
    if (auto* site = dynamic_cast<CVaroDockSite*>(frame))
        if (CVaroDockManager* manager = site->GetDockManager())
            manager->AddControlBar(&toolBar);
    return TRUE;
}

void CVaroPrintPreviewView::PositionToolBar()
{
    if (!toolBar.m_hWnd || !frame || !frame->m_hWnd)
        return;
    const SIZE size = toolBar.CalcFixedLayout(FALSE, TRUE);
    RECT client;
    frame->GetClientRect(&client);
    const int width = client.right - client.left;
    toolBar.SetWindowPos(nullptr, 0, 0, width, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_SHOWWINDOW);
    toolBar.bandHeight = size.cy;
    if (width == lastToolBarWidth && size.cy == lastToolBarHeight)
        return;
    lastToolBarWidth = width;
    lastToolBarHeight = size.cy;
    frame->RecalcLayout();
    frame->UpdateWindow();
}

void CVaroPrintPreviewView::OnSize(UINT type, int cx, int cy)
{
    CPreviewView::OnSize(type, cx, cy);
    PositionToolBar();
}

void CVaroPrintPreviewView::OnDestroy()
{
    if (statusBar && statusBar->m_hWnd)
        statusBar->SetPaneText(CVaroStatusBar::stretchPaneIndex, nullptr);
    statusBar = nullptr;
    if (CVaroRibbonBar* ribbon = frame && frame->m_hWnd ? VaroGetFrameRibbon(frame) : nullptr)
        ribbon->SetPrintPreviewMode(FALSE);
    if (varoActivePrintPreview == this)
        varoActivePrintPreview = nullptr;
    if (toolBar.m_hWnd)
        toolBar.DestroyWindow();
    CPreviewView::OnDestroy();
}

BOOL CVaroPrintPreviewView::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    if (GetVisualManager()->OnEraseMDIClientArea(dc->m_hDC, client))
        return TRUE;
    return CPreviewView::OnEraseBkgnd(dc);
}

void CVaroPrintPreviewView::OnUpdateNumPageChange(CCmdUI* cmdUI)
{
    CPreviewView::OnUpdateNumPageChange(cmdUI);
    const UINT pagesInUse = m_nZoomState == ZOOM_OUT ? m_nZoomOutPages : m_nPages;
    if (CVaroRibbonBar* ribbon = frame && frame->m_hWnd ? VaroGetFrameRibbon(frame) : nullptr) {
        ribbon->ShowPrintPreviewPageCount(pagesInUse != 1);
        return;
    }
    CVaroToolbarButton* button = toolBar.m_hWnd ? toolBar.GetButton(numPageIndex) : nullptr;
    if (!button)
        return;
    // The button offers the other state: one page while two are shown.
    const int image = pagesInUse != 1 ? onePageImage : twoPagesImage;
    if (button->image == image)
        return;
    button->SetImage(image);
    toolBar.InvalidateButton(numPageIndex);
}

void CVaroPrintPreviewView::OnDisplayPageNumber(UINT page, UINT pagesShown)
{
    const CString shown = PageNumberText(page, pagesShown);
    if (statusBar && statusBar->m_hWnd)
        statusBar->SetPaneText(CVaroStatusBar::stretchPaneIndex, shown);
    else if (frame && frame->m_hWnd)
        frame->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(shown)));
}
