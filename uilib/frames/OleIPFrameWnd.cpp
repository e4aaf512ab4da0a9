#include "frames/OleIPFrameWnd.h"

#include "classlib/docview/View.h"
#include "commandbars/MenuBar.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/ToolBar.h"
#include "frames/OleCntrFrameWnd.h"
#include "frames/PrintPreviewView.h"

IMPLEMENT_DYNCREATE(CVaroOleIPFrameWnd, COleIPFrameWnd)
IMPLEMENT_DYNCREATE(CVaroOleDocIPFrameWnd, COleDocIPFrameWnd)

template <class Base>
BOOL CVaroInPlaceFrame<Base>::PreCreateWindow(CREATESTRUCTA& create)
{
    frameImpl.dockManager = &dockManager;
    return Base::PreCreateWindow(create);
}

template <class Base>
BOOL CVaroInPlaceFrame<Base>::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    frameImpl.frameResourceId = resourceId;
    frameImpl.OnBeforeLoadFrame();
    return Base::LoadFrame(resourceId, style, parent, context);
}

template <class Base>
BOOL CVaroInPlaceFrame<Base>::OnCreateControlBars(CFrameWnd* containerFrame, CFrameWnd*)
{
    if (!containerFrame || containerFrame->IsKindOf(RUNTIME_CLASS(CVaroOleCntrFrameWnd)))
        return TRUE;
    // The class library's wrapper gives the container's window to the library's.
    auto* wrapper = new CVaroOleCntrFrameWnd(this);
    auto* old = static_cast<COleCntrFrameWnd*>(containerFrame);
    const HWND window = old->DetachContainerWindow();
    if (this->m_pMainFrame == old)
        this->m_pMainFrame = nullptr;
    delete old;
    if (!wrapper->AttachContainerWindow(window)) {
        delete wrapper;
        return FALSE;
    }
    wrapper->dockManager.Create(wrapper);
    this->m_pMainFrame = wrapper;
    return TRUE;
}

template <class Base>
void CVaroInPlaceFrame<Base>::RecalcLayout(BOOL notify)
{
    Base::RecalcLayout(notify);
    if (inRecalcLayout || !this->m_hWnd)
        return;
    inRecalcLayout = TRUE;
    dockManager.AdjustDockingLayout();
    if (dockManager.IsPrintPreviewValid())
        if (CView* preview = DYNAMIC_DOWNCAST(CVaroPrintPreviewView, this->GetActiveView())) {
            const RECT area = dockManager.GetDockSiteBounds();
            preview->SetWindowPos(nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                                  SWP_NOZORDER | SWP_NOACTIVATE);
        }
    inRecalcLayout = FALSE;
}

template <class Base>
void CVaroInPlaceFrame<Base>::OnSetPreviewMode(BOOL preview, CPrintPreviewState* state)
{
    frameImpl.SetPreviewMode(preview, state);
    RecalcLayout();
}

template <class Base>
BOOL CVaroInPlaceFrame<Base>::PreTranslateMessage(MSG* msg)
{
    return frameImpl.PreTranslateInPlaceMessage(msg) || Base::PreTranslateMessage(msg);
}

template <class Base>
BOOL CVaroInPlaceFrame<Base>::OnCommand(WPARAM wParam, LPARAM lParam)
{
    BOOL result = FALSE;
    if (frameImpl.SwallowsCommand(wParam, result))
        return result;
    return Base::OnCommand(wParam, lParam);
}

template <class Base>
BOOL CVaroInPlaceFrame<Base>::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (frameImpl.OnBarToggle(id, code, extra, handlerInfo) || Base::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return dockManager.ProcessBarsMenuCommand(id, code, extra, handlerInfo);
}

template <class Base>
void CVaroInPlaceFrame<Base>::WinHelp(DWORD_PTR data, UINT command)
{
    if (!frameImpl.RestartsContextHelp(data, contextHelpMode))
        Base::WinHelp(data, command);
}

template <class Base>
void CVaroInPlaceFrame<Base>::HtmlHelp(DWORD_PTR data, UINT command)
{
    if (!frameImpl.RestartsContextHelp(data, contextHelpMode))
        Base::HtmlHelp(data, command);
}

template <class Base>
LRESULT CVaroInPlaceFrame<Base>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Mnemonics and the toolbar messages; in-place frames have no caption of their own.
    LRESULT result = 0;
    const BOOL helperMessage = message == WM_MENUCHAR || message == VaroToolbarCreateMessage() ||
                               message == VaroToolbarDeleteMessage() || message == VaroToolbarPopupMenuMessage();
    if (helperMessage && frameImpl.OnFrameMessage(message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_CREATE:
        frameImpl.dockManager = &dockManager;
        dockManager.Create(this);
        result = Base::WindowProc(message, wParam, lParam);
        if (result != -1)
            CVaroFrameImpl::AddFrame(this);
        return result;
    case WM_ACTIVATE:
        result = Base::WindowProc(message, wParam, lParam);
        OnActivate(LOWORD(wParam));
        return result;
    case WM_CLOSE:
        frameImpl.OnCloseFrame();
        break;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_IDLEUPDATECMDUI:
        result = Base::WindowProc(message, wParam, lParam);
        for (CVaroMiniFrameWnd* miniFrame : dockManager.GetMiniFrames())
            if (miniFrame->m_hWnd)
                miniFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        if (auto* container = DYNAMIC_DOWNCAST(CVaroOleCntrFrameWnd, this->m_pMainFrame); container && container->m_hWnd)
            container->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        return result;
    default:
        break;
    }
    return Base::WindowProc(message, wParam, lParam);
}

template <class Base>
void CVaroInPlaceFrame<Base>::OnActivate(UINT state)
{
    if (state != WA_INACTIVE) {
        if (CVaroFrameImpl::topLevelFrame != this) {
            previousTopLevelFrame = CVaroFrameImpl::topLevelFrame ? CVaroFrameImpl::topLevelFrame->m_hWnd : nullptr;
            CVaroFrameImpl::topLevelFrame = this;
        }
        if (state == WA_CLICKACTIVE)
            this->UpdateWindow();
        return;
    }
    DeactivateMenuBar();
    frameImpl.CloseActivePopup();
    RestoreTopLevelFrame();
}

template <class Base>
void CVaroInPlaceFrame<Base>::RestoreTopLevelFrame()
{
    if (CVaroFrameImpl::topLevelFrame != this)
        return;
    CVaroFrameImpl::topLevelFrame =
        DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(previousTopLevelFrame));
    previousTopLevelFrame = nullptr;
}

template <class Base>
void CVaroInPlaceFrame<Base>::DeactivateMenuBar()
{
    if (CVaroMenuBar* menuBar = frameImpl.GetMenuBar(); menuBar && menuBar->m_hWnd && !CVaroToolBar::IsCustomizeMode())
        menuBar->Deactivate();
}

template <class Base>
void CVaroInPlaceFrame<Base>::OnDestroy()
{
    frameImpl.CloseActivePopup();
    RestoreTopLevelFrame();
    DeactivateMenuBar();
    if (this->m_hAccelTable) {
        ::DestroyAcceleratorTable(this->m_hAccelTable);
        this->m_hAccelTable = nullptr;
    }
    dockManager.layoutEnabled = FALSE;
    frameImpl.OnDestroy();
    CVaroFrameImpl::RemoveFrame(this);
}

template class CVaroInPlaceFrame<COleIPFrameWnd>;
template class CVaroInPlaceFrame<COleDocIPFrameWnd>;
