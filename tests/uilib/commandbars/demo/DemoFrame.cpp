#include "DemoFrame.h"

#include "classlib/windows/CmdUI.h"
#include "commandbars/ContextMenuManager.h"

BEGIN_MESSAGE_MAP(CDemoDocumentFrame, CVaroMDIChildWnd)
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

void CDemoDocumentFrame::OnContextMenu(CWnd* window, CPoint screen)
{
    CVaroContextMenuManager* manager = GetContextMenuManager();
    HMENU menu = manager && !contextMenu.empty() ? manager->GetMenuByName(contextMenu) : nullptr;
    if (!menu || !window || window->m_hWnd != view.m_hWnd) {
        Default();
        return;
    }
    // From the keyboard the menu opens at the view's top-left corner.
    if (screen.x == -1 && screen.y == -1) {
        screen = CPoint(0, 0);
        view.ClientToScreen(&screen);
    }
    // Its commands go to the main frame, as the document menu's do.
    manager->ShowMenu(menu, screen.x, screen.y, GetTopLevelFrame());
}

CDemoDocumentFrame* CDemoFrame::OpenDocument(const char* title, DWORD style)
{
    auto* child = new CDemoDocumentFrame;
    child->m_hMenuShared = documentMenu;
    child->contextMenu = documentContextMenu;
    // The name the saved tab groups know it by.
    child->documentName = title;
    if (!child->Create(nullptr, title, style, {20, 20, 320, 220}, this))
        return nullptr;
    if (!child->view.Create(WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT, RECT{}, child, AFX_IDW_PANE_FIRST))
        return child;
    child->view.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)));
    child->view.AddString(title);
    child->RecalcLayout();
    return child;
}

BOOL CDemoFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CVaroMDIFrameWnd::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    if (!IsDemoCommand(id))
        return FALSE;
    if (code == CN_UPDATE_COMMAND_UI) {
        if (!handlerInfo && extra)
            static_cast<CCmdUI*>(extra)->Enable(TRUE);
        return TRUE;
    }
    if (code != CN_COMMAND)
        return FALSE;
    if (handlerInfo)
        return TRUE;
    commands.push_back(id);
    OnDemoCommand(id);
    return TRUE;
}
