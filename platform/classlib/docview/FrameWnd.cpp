#include "classlib/docview/FrameWnd.h"

#include "classlib/app/WinApp.h"
#include "classlib/docview/ControlBar.h"
#include "classlib/docview/Document.h"
#include "classlib/docview/View.h"
#include "classlib/windows/CmdUI.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_MENUSELECT()
    ON_WM_EXITMENULOOP()
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopupMessage)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

CFrameWnd::~CFrameWnd()
{
    // A menu the window still shows was destroyed with it.
    if (m_hMenuDefault && (!m_hWnd || ::GetMenu(m_hWnd) != m_hMenuDefault) && ::IsMenu(m_hMenuDefault))
        ::DestroyMenu(m_hMenuDefault);
}

// --- Creation ---------------------------------------------------------------

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = AFX_WNDFRAMEORVIEW;
    return TRUE;
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = nullptr;
    if (lpszMenuName) {
        hMenu = ::LoadMenuA(AfxFindResourceHandle(lpszMenuName, reinterpret_cast<LPCSTR>(RT_MENU)), lpszMenuName);
        if (!hMenu)
            return FALSE;
    }
    // The name may be m_strTitle itself: copy it before replacing the title.
    const CString title = lpszWindowName ? lpszWindowName : "";
    m_strTitle = title;
    if (!CreateEx(dwExStyle, lpszClassName, title, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, CWnd::SafeHwndOf(pParentWnd), hMenu, pContext)) {
        if (hMenu)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString description;
    description.LoadString(nIDResource);
    const int nNewline = description.Find('\n');
    m_strTitle = nNewline >= 0 ? description.Left(nNewline) : description;

    if (!CreateFromResources(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE; // the frame has deleted itself

    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCEA(nIDResource), reinterpret_cast<LPCSTR>(RT_GROUP_ICON));
    if (HICON hIcon = ::LoadIconA(hInst, MAKEINTRESOURCEA(nIDResource))) {
        SetIcon(hIcon, TRUE);
        SetIcon(hIcon, FALSE);
    }
    if (!m_hAccelTable) {
        hInst = AfxFindResourceHandle(MAKEINTRESOURCEA(nIDResource), reinterpret_cast<LPCSTR>(RT_ACCELERATOR));
        m_hAccelTable = ::LoadAcceleratorsA(hInst, MAKEINTRESOURCEA(nIDResource));
    }
    if (!pContext)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

BOOL CFrameWnd::CreateFromResources(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                                    CCreateContext* pContext)
{
    // A resource without a menu makes a frame without one. Ask before creating:
    // a creation that fails has destroyed, and so deleted, this frame.
    LPCSTR lpszMenuName = MAKEINTRESOURCEA(nIDResource);
    const LPCSTR menuType = reinterpret_cast<LPCSTR>(RT_MENU);
    if (!::FindResourceA(AfxFindResourceHandle(lpszMenuName, menuType), lpszMenuName, menuType))
        lpszMenuName = nullptr;
    if (!Create(nullptr, m_strTitle, dwDefaultStyle, rectDefault, pParentWnd, lpszMenuName, 0, pContext))
        return FALSE;
    m_hMenuDefault = ::GetMenu(m_hWnd);
    return TRUE;
}

CCreateContext* CFrameWnd::GetCreateContext(LPCREATESTRUCTA lpcs)
{
    return static_cast<CCreateContext*>(lpcs->lpCreateParams);
}

int CFrameWnd::OnCreate(LPCREATESTRUCTA lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!OnCreateClient(lpcs, GetCreateContext(lpcs)))
        return -1;
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCTA, CCreateContext* pContext)
{
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (!pContext->m_pNewViewClass->IsDerivedFrom(RUNTIME_CLASS(CWnd)))
        return nullptr;
    auto* pView = static_cast<CWnd*>(pContext->m_pNewViewClass->CreateObject());
    if (!pView)
        return nullptr;
    // A view that fails to be created deletes itself.
    if (!pView->CreateEx(WS_EX_CLIENTEDGE, nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID,
                         pContext))
        return nullptr;
    return pView;
}

// --- Views, documents and activation --------------------------------------------

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    m_pViewActive = pViewNew;
    if (bNotify && pViewOld)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    if (bNotify && pViewNew)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    return this;
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1) {
        ShowWindow(nCmdShow);
        ::BringWindowToTop(m_hWnd);
    }
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    if (!m_pViewActive) {
        if (CWnd* pWnd = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE); pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CView)))
            SetActiveView(static_cast<CView*>(pWnd), FALSE);
    }
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (bMakeVisible) {
        ActivateFrame(-1);
        if (m_pViewActive)
            m_pViewActive->OnActivateView(TRUE, m_pViewActive, m_pViewActive);
    }
    if (pDoc)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

// --- Title and menu ------------------------------------------------------------

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CDocument* pDoc = bAddToTitle ? GetActiveDocument() : nullptr;
    UpdateFrameTitleForDocument(pDoc ? pDoc->GetTitle().GetString() : nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCSTR lpszDocName)
{
    CString document;
    if (lpszDocName && *lpszDocName) {
        document = lpszDocName;
        if (m_nWindow > 0) {
            CString number;
            number.Format(":%d", m_nWindow);
            document += number;
        }
    }
    CString title;
    if (document.IsEmpty())
        title = m_strTitle;
    else if (m_strTitle.IsEmpty())
        title = document;
    else if (GetStyle() & FWS_PREFIXTITLE)
        title = document + " - " + m_strTitle;
    else
        title = m_strTitle + " - " + document;

    // Only a changed title is set, so that the caption does not flicker.
    CString current;
    GetWindowText(current);
    if (current != title)
        SetWindowText(title);
}

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    HMENU hMenu = hMenuAlt ? hMenuAlt : m_hMenuDefault;
    if (::GetMenu(m_hWnd) != hMenu)
        ::SetMenu(m_hWnd, hMenu);
}

LRESULT CFrameWnd::OnInitMenuPopupMessage(WPARAM wParam, LPARAM lParam)
{
    Default();
    if (!HIWORD(lParam)) // not the system menu
        UpdateMenuItems(reinterpret_cast<HMENU>(wParam));
    return 0;
}

void CFrameWnd::UpdateMenuItems(HMENU hMenu)
{
    CCmdUI state;
    state.m_hMenu = hMenu;
    state.m_nIndexMax = static_cast<UINT>(::GetMenuItemCount(hMenu));
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = ::GetMenuItemID(hMenu, static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0)
            continue; // a separator
        if (state.m_nID == UINT(-1)) {
            // A popup: it is enabled and filled when it opens.
            continue;
        }
        state.m_hSubMenu = nullptr;
        state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        // An update may have added or removed items (the recent file list).
        state.m_nIndexMax = static_cast<UINT>(::GetMenuItemCount(hMenu));
    }
}

// --- Status messages ------------------------------------------------------------

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    CString text;
    text.LoadString(nID);
    const int nNewline = text.Find('\n');
    rMessage = nNewline >= 0 ? text.Left(nNewline) : text;
}

CWnd* CFrameWnd::GetMessageBar()
{
    return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    CWnd* pMessageBar = GetMessageBar();
    if (!pMessageBar)
        return 0;
    CString message;
    if (lParam)
        message = reinterpret_cast<LPCSTR>(lParam);
    else if (wParam)
        GetMessageString(static_cast<UINT>(wParam), message);
    pMessageBar->SetWindowText(message);
    return 0;
}

void CFrameWnd::SetMessageText(LPCSTR lpszText)
{
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SendMessage(WM_SETMESSAGESTRING, nID);
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    if (nFlags == 0xFFFF && !hSysMenu) {
        SetMessageText(AFX_IDS_IDLEMESSAGE); // the menu closed
    } else if (nFlags & (MF_POPUP | MF_SEPARATOR)) {
        SetMessageText("");
    } else if (nItemID >= 0xF000 && nItemID < 0xF1F0) {
        SetMessageText(0xEF00 + ((nItemID - 0xF000) >> 4));
    } else {
        SetMessageText(nItemID);
    }
}

void CFrameWnd::OnExitMenuLoop(BOOL)
{
    SetMessageText(AFX_IDS_IDLEMESSAGE);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (m_nIdleFlags & idleTitle)
        OnUpdateFrameTitle(TRUE);
    if (m_nIdleFlags & idleLayout)
        RecalcLayout((m_nIdleFlags & idleNotify) != 0);
    m_nIdleFlags = 0;
    return 0;
}

// --- Layout ----------------------------------------------------------------------

void CFrameWnd::RecalcLayout(BOOL)
{
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

// The focus goes straight to the view that keeps it, the active document's
// in a frame of documents, rather than on through the document area and the
// document's frame: each window it passes makes Wine raise the frame's own
// window again over the windows the frame owns.
void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    CFrameWnd* pFrame = GetActiveFrame();
    CView* pView = pFrame && !pFrame->IsIconic() ? pFrame->GetActiveView() : nullptr;
    if (pView && pView->m_hWnd)
        pView->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CWnd* pBar = GetDescendantWindow(static_cast<int>(pCmdUI->m_nID), TRUE);
    if (!pBar) {
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck(pBar->IsWindowVisible() ? 1 : 0);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    // The indicator shows while its lock key is on.
    const int nKey = pCmdUI->m_nID == ID_INDICATOR_CAPS  ? VK_CAPITAL
                     : pCmdUI->m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK
                                                         : VK_SCROLL;
    pCmdUI->Enable((::GetKeyState(nKey) & 1) != 0);
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CWnd* pBar = GetDescendantWindow(static_cast<int>(nID), TRUE);
    if (!pBar)
        return FALSE;
    pBar->ShowWindow(pBar->IsWindowVisible() ? SW_HIDE : SW_SHOWNA);
    RecalcLayout();
    return TRUE;
}

// --- Commands and closing ----------------------------------------------------------

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active view (and through it the document) comes first.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // A frame inside another frame leaves the application to the outer one.
    if (GetParentFrame())
        return FALSE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

HACCEL CFrameWnd::GetDefaultAccelerator()
{
    return m_hAccelTable;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        HACCEL hAccel = GetDefaultAccelerator();
        return hAccel && ::TranslateAcceleratorA(m_hWnd, hAccel, pMsg);
    }
    return FALSE;
}

void CFrameWnd::OnClose()
{
    if (m_lpfnCloseProc) {
        m_lpfnCloseProc(this);
        return;
    }
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this) {
        // The main frame: every document must agree, then all close.
        if (!pApp->SaveAllModified())
            return;
        pApp->CloseAllDocuments(FALSE);
        DestroyWindow();
        return;
    }
    CDocument* pDocument = GetActiveDocument();
    if (pDocument && !pDocument->CanCloseFrame(this))
        return;
    DestroyWindow();
}

// --- Print preview and border space ------------------------------------------------

void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    m_lpfnCloseProc = bPreview ? pState->lpfnCloseProc : nullptr;
    if (bPreview) {
        pState->hMenu = ::GetMenu(m_hWnd);
        ::SetMenu(m_hWnd, nullptr);
        pState->hAccelTable = m_hAccelTable;
        m_hAccelTable = nullptr;
        pState->hWndFocus = ::GetFocus();
        // The frame's own bars go; the status bar stays for the page numbers.
        pState->dwStates = 0;
        for (UINT id = AFX_IDW_CONTROLBAR_FIRST; id < AFX_IDW_CONTROLBAR_FIRST + 32; ++id) {
            CWnd* bar = CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, static_cast<int>(id)));
            if (id == AFX_IDW_STATUS_BAR || !bar || !bar->IsKindOf(RUNTIME_CLASS(CControlBar)) ||
                !bar->IsWindowVisible())
                continue;
            pState->dwStates |= 1u << (id - AFX_IDW_CONTROLBAR_FIRST);
            bar->ShowWindow(SW_HIDE);
        }
        if (HWND pane = ::GetDlgItem(m_hWnd, static_cast<int>(pState->nIDMainPane))) {
            ::ShowWindow(pane, SW_HIDE);
            ::SetWindowLongPtrA(pane, GWLP_ID, AFX_IDW_PANE_SAVE);
        }
    } else {
        // The preview view has taken the pane's id until now.
        if (HWND preview = ::GetDlgItem(m_hWnd, static_cast<int>(pState->nIDMainPane)))
            ::SetWindowLongPtrA(preview, GWLP_ID, 0);
        if (HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_SAVE)) {
            ::SetWindowLongPtrA(pane, GWLP_ID, static_cast<LONG_PTR>(pState->nIDMainPane));
            ::ShowWindow(pane, SW_SHOWNA);
        }
        for (UINT bit = 0; bit < 32; ++bit)
            if (pState->dwStates & (1u << bit))
                if (HWND bar = ::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_CONTROLBAR_FIRST + bit)))
                    ::ShowWindow(bar, SW_SHOWNA);
        if (pState->hMenu)
            ::SetMenu(m_hWnd, pState->hMenu);
        if (pState->hAccelTable)
            m_hAccelTable = pState->hAccelTable;
        if (pState->hWndFocus && ::IsWindow(pState->hWndFocus))
            ::SetFocus(pState->hWndFocus);
    }
    RecalcLayout();
}

BOOL CFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder)
{
    CRect border;
    if (lpRectBorder)
        border = *lpRectBorder;
    switch (nBorderCmd) {
    case borderGet:
        if (!lpRectBorder)
            return FALSE;
        GetClientRect(lpRectBorder);
        return TRUE;
    case borderRequest: {
        CRect client;
        GetClientRect(&client);
        return border.left + border.right <= client.Width() && border.top + border.bottom <= client.Height();
    }
    case borderSet:
        if (m_rectBorder != border) {
            m_rectBorder = border;
            RecalcLayout();
        }
        return TRUE;
    default:
        return FALSE;
    }
}
