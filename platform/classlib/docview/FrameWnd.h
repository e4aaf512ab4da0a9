#pragma once
// A frame: the window around views and control bars, with the menu,
// accelerators, title and status messages, and the first stop of commands.
#include "classlib/windows/Wnd.h"

class CDocTemplate;
class CDocument;
class CView;

// What a frame needs to make its view for a document.
struct CCreateContext
{
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// Frame styles: the title shows the active document ("App - Doc"), or the
// document first ("Doc - App").
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L
#define FWS_SNAPTOBARS 0x00002000L

// What a frame put aside to show a print preview, given back when the preview ends.
struct CPrintPreviewState
{
    // The window that filled the frame (a view, or the MDI client) before the preview.
    UINT nIDMainPane = AFX_IDW_PANE_FIRST;
    HMENU hMenu = nullptr;
    // The frame's own control bars (bit n: the bar with id AFX_IDW_CONTROLBAR_FIRST + n) hidden for the preview.
    DWORD dwStates = 0;
    HWND hWndFocus = nullptr;
    HACCEL hAccelTable = nullptr;
    // Closing the frame while the preview shows ends the preview instead.
    void (*lpfnCloseProc)(CFrameWnd* pFrameWnd) = nullptr;
};

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)

public:
    CFrameWnd() = default;
    ~CFrameWnd() override;

    static const CRect rectDefault;

    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    // Creates the frame with the title, menu, accelerators and icon of the resource id.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL IsFrameWnd() const override { return TRUE; }

    // Places the control bars and gives the rest of the client area to the view.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    virtual CFrameWnd* GetActiveFrame();
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    virtual void ActivateFrame(int nCmdShow = -1);
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
    void UpdateFrameTitleForDocument(LPCSTR lpszDocName);
    // The title updates at the next idle time.
    void DelayUpdateFrameTitle() { m_nIdleFlags |= idleTitle; }
    void DelayRecalcLayout(BOOL bNotify = TRUE) { m_nIdleFlags |= idleLayout | (bNotify ? idleNotify : 0); }
    void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle; }
    CString GetTitle() const { return m_strTitle; }
    // The prompt of a command: its string resource up to the first newline.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    void SetMessageText(LPCSTR lpszText);
    void SetMessageText(UINT nID);
    virtual CWnd* GetMessageBar();

    // Print preview: the frame hides its menu, its control bars (the status
    // bar stays for the page numbers) and its main pane, and gives them back.
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState);
    // Room that an in-place object asks of the frame's client area (OLE border space).
    enum BorderCmd { borderGet = 1, borderRequest = 2, borderSet = 3 };
    virtual BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder);

    // Help: a help context shown from the application's help file.
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    virtual void HtmlHelp(DWORD_PTR dwData, UINT nCmd = 0x000F);
    // Shift+F1 mode: the cursor becomes a question mark until a click names
    // what help is wanted for (WM_HELPHITTEST), or Escape ends the mode.
    void OnContextHelp();
    virtual BOOL CanEnterHelpMode();
    // While context help mode runs.
    BOOL m_bHelpMode = FALSE;
    virtual HACCEL GetDefaultAccelerator();
    virtual BOOL OnCreateClient(LPCREATESTRUCTA lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void PostNcDestroy() override;

    HMENU m_hMenuDefault = nullptr;
    HACCEL m_hAccelTable = nullptr;
    UINT m_nIDHelp = 0;
    // Commands without a handler are disabled in menus.
    BOOL m_bAutoMenuEnable = TRUE;
    // The window number of a document shown in several frames (0: the only one).
    int m_nWindow = 0;
    // Set by the OLE layer while an in-place object uses the frame.
    void* m_pNotifyHook = nullptr;
    // The border space an in-place object holds inside the client area.
    CRect m_rectBorder;
    // Set while a print preview shows: what closing the frame does instead.
    void (*m_lpfnCloseProc)(CFrameWnd* pFrameWnd) = nullptr;

    int OnCreate(LPCREATESTRUCTA lpcs);
    void OnClose();
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    void OnExitMenuLoop(BOOL bIsTrackPopupMenu);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnInitMenuPopupMessage(WPARAM wParam, LPARAM lParam);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    BOOL OnBarCheck(UINT nID);
    void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

protected:
    enum { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };
    UINT m_nIdleFlags = 0;
    CString m_strTitle;
    CView* m_pViewActive = nullptr;

    // The creation context as this kind of frame receives it.
    virtual CCreateContext* GetCreateContext(LPCREATESTRUCTA lpcs);
    // Creates the window once LoadFrame has the resources.
    virtual BOOL CreateFromResources(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                                     CCreateContext* pContext);
    void UpdateMenuItems(HMENU hMenu);

    DECLARE_MESSAGE_MAP()
};
