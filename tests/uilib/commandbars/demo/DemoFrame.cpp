#include "DemoFrame.h"

#include "classlib/windows/CmdUI.h"

CDemoDocumentFrame* CDemoFrame::OpenDocument(const char* title, DWORD style)
{
    auto* child = new CDemoDocumentFrame;
    child->m_hMenuShared = documentMenu;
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
