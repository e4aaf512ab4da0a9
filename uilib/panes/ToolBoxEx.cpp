#include "panes/ToolBoxEx.h"

#include "classlib/windows/WindowMessageMap.h"
#include "panes/ToolBoxPage.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroToolBoxEx, CVaroTasksPane)

BEGIN_MESSAGE_MAP(CVaroToolBoxEx, CVaroTasksPane)
    ON_WM_SIZE()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CVaroToolBoxEx::CVaroToolBoxEx()
{
    verticalMargin = horizontalMargin = groupSpacing = 0;
    captionTextOffsetX = captionTextOffsetY = 0;
    ownSpacing = FALSE;
    animation = TRUE;
}

CVaroToolBoxPage* CVaroToolBoxEx::AddToolsPage(const std::string& caption, UINT bitmapId, int imageWidth, int mode)
{
    auto* page = new CVaroToolBoxPage; // deletes itself with its window
    if (!page->Create(this, 0xE700 + static_cast<UINT>(GetGroupCount()), static_cast<CVaroToolBoxPage::Mode>(mode))) {
        delete page;
        return nullptr;
    }
    page->toolBoxEx = this;
    if (bitmapId)
        page->SetImages(bitmapId, imageWidth);
    const int group = AddGroup(0, caption);
    AddWindow(group, page->m_hWnd, page->GetRequiredHeight());
    AdjustLayout();
    return page;
}

CVaroToolBoxPage* CVaroToolBoxEx::GetPage(int index) const
{
    const CVaroTasksPaneGroup* group = GetGroup(index);
    if (!group)
        return nullptr;
    for (const auto& task : group->tasks)
        if (task->window)
            return dynamic_cast<CVaroToolBoxPage*>(CWnd::FromHandlePermanent(task->window));
    return nullptr;
}

int CVaroToolBoxEx::GetPageIndex(const CVaroToolBoxPage* page) const
{
    for (int i = 0; i < GetGroupCount(); ++i)
        if (GetPage(i) == page)
            return i;
    return -1;
}

void CVaroToolBoxEx::OnClickTool(int page, int)
{
    CWnd* target = GetOwner() ? GetOwner() : GetParent();
    if (target)
        target->PostMessage(WM_COMMAND, GetDlgCtrlID(), reinterpret_cast<LPARAM>(m_hWnd));
    for (int i = 0; i < GetGroupCount(); ++i) {
        if (i == page)
            continue;
        if (CVaroToolBoxPage* other = GetPage(i)) {
            other->SetSelected(-1);
            other->SetHotTool(-1);
        }
    }
}

void CVaroToolBoxEx::AdjustLayout()
{
    for (int i = 0; i < GetGroupCount(); ++i) {
        CVaroToolBoxPage* page = GetPage(i);
        if (!page)
            continue;
        for (auto& task : GetGroup(i)->tasks)
            if (task->window)
                task->windowHeight = page->GetRequiredHeight();
    }
    RecalcLayout();
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CVaroToolBoxEx::OnSize(UINT type, int cx, int cy)
{
    CVaroTasksPane::OnSize(type, cx, cy);
    AdjustLayout();
}

void CVaroToolBoxEx::OnFillBackground(HDC dc, RECT rect)
{
    GetVisualManager()->OnFillBarBackground(dc, this, rect, rect, FALSE);
}

void CVaroToolBoxEx::OnScrollTaskWindow(HWND window, int hiddenPixels)
{
    auto* page = dynamic_cast<CVaroToolBoxPage*>(CWnd::FromHandlePermanent(window));
    const int row = GetRowHeight();
    if (!page || row == 0)
        return;
    const int rows = (hiddenPixels + row - 1) / row;
    if (rows != page->GetRowsScrolled())
        page->SetRowsScrolled(rows);
}

void CVaroToolBoxEx::OnContextMenu(CWnd*, CPoint point)
{
    if (!OnToolContextMenu(point.x, point.y, nullptr, -1))
        Default();
}
