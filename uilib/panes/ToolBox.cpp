#include "panes/ToolBox.h"

#include "classlib/windows/WindowMessageMap.h"
#include "panes/OutlookWnd.h"
#include "panes/ToolBoxPage.h"

IMPLEMENT_DYNCREATE(CVaroToolBox, CVaroDockingControlBar)

BEGIN_MESSAGE_MAP(CVaroToolBox, CVaroDockingControlBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

int CVaroToolBox::OnCreate(LPCREATESTRUCTA create)
{
    if (CVaroDockingControlBar::OnCreate(create) == -1)
        return -1;
    if (!bar.Create("", this, RECT{}, 0, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_LEFT, 0))
        return -1;
    // Aligned left, with tooltips, fly-by prompts and a dynamic size.
    bar.SetBarStyle(0x1034);
    bar.SetCaptionFromTab(FALSE);
    return 0;
}

CVaroToolBoxPage* CVaroToolBox::AddToolsPage(const std::string& label, UINT bitmapId, int imageWidth, int mode)
{
    auto* page = new CVaroToolBoxPage; // deletes itself with its window
    if (!page->Create(&bar, 0xE600 + static_cast<UINT>(bar.GetTabCount()),
                      static_cast<CVaroToolBoxPage::Mode>(mode))) {
        delete page;
        return nullptr;
    }
    page->toolBox = this;
    if (bitmapId)
        page->SetImages(bitmapId, imageWidth);
    bar.AddPage(page, label, -1, FALSE);
    AdjustLayout();
    return page;
}

void CVaroToolBox::OnSize(UINT type, int cx, int cy)
{
    CVaroDockingControlBar::OnSize(type, cx, cy);
    AdjustLayout();
}

void CVaroToolBox::AdjustLayout()
{
    if (!m_hWnd || !bar.m_hWnd)
        return;
    RECT client;
    GetClientRect(&client);
    bar.SetWindowPos(nullptr, 0, 0, client.right, client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateScrollButtons(GetActivePage());
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

int CVaroToolBox::GetActivePage() const
{
    const CVaroOutlookWnd* navigation = const_cast<CVaroToolBoxBar&>(bar).GetNavigationWindow();
    return navigation ? navigation->GetActiveTab() : -1;
}

CVaroToolBoxPage* CVaroToolBox::GetPage(int index) const
{
    const CVaroOutlookWnd* navigation = const_cast<CVaroToolBoxBar&>(bar).GetNavigationWindow();
    return navigation ? dynamic_cast<CVaroToolBoxPage*>(navigation->GetTabWnd(index)) : nullptr;
}

int CVaroToolBox::GetPageIndex(const CVaroToolBoxPage* page) const
{
    const CVaroOutlookWnd* navigation = const_cast<CVaroToolBoxBar&>(bar).GetNavigationWindow();
    for (int i = 0; navigation && i < navigation->GetTabsNum(); ++i)
        if (navigation->GetTabWnd(i) == page)
            return i;
    return -1;
}

void CVaroToolBox::OnClickTool(int, int)
{
    CWnd* target = GetOwner() ? GetOwner() : GetParent();
    if (target)
        target->PostMessage(WM_COMMAND, GetDlgCtrlID(), reinterpret_cast<LPARAM>(m_hWnd));
}

void CVaroToolBox::UpdateScrollButtons(int index)
{
    CVaroOutlookWnd* navigation = bar.GetNavigationWindow();
    const CVaroToolBoxPage* page = GetPage(index);
    if (!navigation || !page)
        return;
    const BOOL up = page->GetRowsScrolled() > 0;
    const BOOL down = page->GetRowsHidden() > 0;
    navigation->EnableScrollButtons(TRUE, up, down);
}

void CVaroToolBox::ScrollActivePage(BOOL down)
{
    const int index = GetActivePage();
    CVaroToolBoxPage* page = GetPage(index);
    if (!page)
        return;
    page->SetRowsScrolled(page->GetRowsScrolled() + (down ? 1 : -1));
    UpdateScrollButtons(index);
}

void CVaroToolBox::OnContextMenu(CWnd*, CPoint point)
{
    if (!OnToolContextMenu(point.x, point.y, nullptr, -1))
        Default();
}
