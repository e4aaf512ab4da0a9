#include "frames/FrameImpl.h"

#include <algorithm>

#include "classlib/docview/FrameWnd.h"
#include "commandbars/MenuBar.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/ToolBar.h"
#include "docking/MiniFrameWnd.h"

namespace {

std::vector<CWnd*>& Frames()
{
    static std::vector<CWnd*> frames;
    return frames;
}

BOOL IsMouseDown(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        return TRUE;
    default:
        return FALSE;
    }
}

// The window belongs to an open popup menu or is the bar one of them opened from.
BOOL BelongsToMenus(HWND window, CVaroPopupMenu* innermost)
{
    for (CVaroPopupMenu* popup = innermost; popup; popup = popup->GetParentPopupMenu()) {
        if (popup->m_hWnd && (window == popup->m_hWnd || ::IsChild(popup->m_hWnd, window)))
            return TRUE;
        if (!popup->GetParentPopupMenu() && popup->parentButton && popup->parentButton->parentBar &&
            window == popup->parentButton->parentBar->m_hWnd)
            return TRUE;
    }
    return FALSE;
}

} // namespace

void CVaroFrameImpl::SetMenuBar(CVaroMenuBar* bar)
{
    menuBar = bar;
    HMENU menu = ::GetMenu(frame->m_hWnd);
    if (!menu)
        menu = frame->m_hMenuDefault;
    // A frame loaded from its resources knows the resource of its menu.
    if (frame->m_nIDHelp)
        bar->SetDefaultMenuResId(frame->m_nIDHelp);
    bar->CreateFromMenu(menu, TRUE, TRUE);
    if (::GetMenu(frame->m_hWnd)) {
        ::SetMenu(frame->m_hWnd, nullptr);
        frame->RecalcLayout();
    }
}

void CVaroFrameImpl::FollowFrameMenu(HMENU menu)
{
    if (!menuBar || !menuBar->m_hWnd)
        return;
    menuBar->CreateFromMenu(menu, menu == menuBar->GetDefaultMenu(), FALSE);
    if (::GetMenu(frame->m_hWnd)) {
        ::SetMenu(frame->m_hWnd, nullptr);
        frame->RecalcLayout();
    }
}

BOOL CVaroFrameImpl::ProcessPopupMessage(MSG* msg)
{
    CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup();
    if (!popup || !popup->m_hWnd)
        return FALSE;
    switch (msg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        popup->SendMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
        return TRUE;
    case WM_MOUSEWHEEL:
        // The wheel scrolls the open menu, not the window under it.
        popup->SendMessage(WM_MOUSEWHEEL, msg->wParam, msg->lParam);
        return TRUE;
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return TRUE;
    default:
        break;
    }
    // A click outside the menus closes them all; the click itself goes on.
    if (IsMouseDown(msg->message) && !BelongsToMenus(msg->hwnd, popup)) {
        CVaroPopupMenu* outermost = popup;
        while (outermost->GetParentPopupMenu())
            outermost = outermost->GetParentPopupMenu();
        outermost->SendMessage(WM_CLOSE);
    }
    return FALSE;
}

CVaroFrameImpl::CVaroFrameImpl(CFrameWnd* frame) : frame(frame)
{
}

CVaroFrameImpl::~CVaroFrameImpl() = default;

void CVaroFrameImpl::OnDestroy()
{
    menuBar = nullptr;
}

CVaroToolBar* CVaroFrameImpl::FindTearOffBar(UINT id) const
{
    for (const auto& bar : tearOffBars)
        if (bar->m_hWnd && bar->GetDlgCtrlID() == static_cast<int>(id))
            return bar.get();
    return nullptr;
}

void CVaroFrameImpl::AddTearOffBar(CVaroToolBar* bar)
{
    tearOffBars.emplace_back(bar);
}

void CVaroFrameImpl::RemoveTearOffBar(CVaroToolBar* bar)
{
    std::erase_if(tearOffBars, [bar](const auto& kept) { return kept.get() == bar; });
}

void CVaroFrameImpl::AddFrame(CWnd* frame)
{
    if (std::find(Frames().begin(), Frames().end(), frame) == Frames().end())
        Frames().push_back(frame);
}

void CVaroFrameImpl::RemoveFrame(CWnd* frame)
{
    Frames().erase(std::remove(Frames().begin(), Frames().end(), frame), Frames().end());
}

const std::vector<CWnd*>& CVaroFrameImpl::GetFrameList()
{
    return Frames();
}

bool CVaroFrameImpl::IsLive(const CWnd* window)
{
    return window && window->m_hWnd && CWnd::FromHandlePermanent(window->m_hWnd) == window;
}

CFrameWnd* VaroGetParentFrame(CWnd* window)
{
    if (!window || !window->m_hWnd)
        return nullptr;
    CWnd* current = window;
    for (;;) {
        if (auto* miniFrame = dynamic_cast<CVaroMiniFrameWnd*>(current))
            current = CWnd::FromHandlePermanent(miniFrame->parentFrame);
        else
            current = CWnd::FromHandle(::GetParent(current->m_hWnd));
        if (!current || !current->m_hWnd)
            return nullptr;
        if (current->IsFrameWnd())
            return static_cast<CFrameWnd*>(current);
    }
}
