#include "wizard/WizardView.h"

#include <algorithm>

#include "CoreResource.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/DC.h"
#include "classlib/windows/CmdUI.h"
#include "classlib/windows/WindowMessageMap.h"
#include "dialogs/BaseDialog.h"
#include "wizard/WizardDoc.h"
#include "wizard/WizardPage.h"

namespace {

const COLORREF kFrameColor = RGB(232, 236, 242);

// Margins around the header and the page area, and the button band.
const int kMargin = 10;
const int kPageTop = 30;
const int kButtonBand = 50;
const int kButtonWidth = 100;
const int kButtonHeight = 30;

template <class Interface>
CComPtr<Interface> QueryControl(CWnd& control, REFIID iid)
{
    CComPtr<Interface> result;
    IUnknown* pUnknown = control.GetControlUnknown();
    if (pUnknown && FAILED(pUnknown->QueryInterface(iid, reinterpret_cast<void**>(&result))))
        result.Release();
    return result;
}

// Moves the window and draws it afresh there: what it showed is not copied
// along, since part of it may have stood outside the view or under a pane
// that has gone since, and what it now covers is painted, not left as the
// screen showed it.
void PlaceAfresh(CWnd& window, int x, int y, int width, int height)
{
    window.SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

CString LoadText(UINT nID)
{
    CString text;
    text.LoadString(nID);
    return text;
}

void SetButtonLook(IPictureButton* pButton, UINT nIDCaption, UINT nIDBitmap)
{
    pButton->put_Caption(CComBSTR(LoadText(nIDCaption)));
    pButton->put_Default(VARIANT_FALSE);
    pButton->put_BackColor(kFrameColor);
    pButton->put_HoverColor(kFrameColor);
    if (auto picture = LoadButtonPicture(nIDBitmap))
        pButton->put_Picture(picture);
}

} // namespace

IMPLEMENT_DYNCREATE(CWizardView, CView)

BEGIN_MESSAGE_MAP(CWizardView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateFileSave)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CWizardView, CView)
    ON_EVENT(CWizardView, CWizardView::IDC_HEADER, 1, OnHeaderItemClicked, VTS_I2)
    ON_EVENT(CWizardView, CWizardView::IDC_NEXT, 1, OnNextClicked, VTS_NONE)
    ON_EVENT(CWizardView, CWizardView::IDC_PREVIOUS, 1, OnPreviousClicked, VTS_NONE)
END_EVENTSINK_MAP()

CWizardView::CWizardView() = default;

CWizardView::~CWizardView()
{
    while (!m_pages.IsEmpty())
        delete m_pages.RemoveHead();
    m_pHeader.Release();
    m_pPrevious.Release();
    m_pNext.Release();
    m_header.DestroyWindow();
    m_previous.DestroyWindow();
    m_next.DestroyWindow();
}

CWizardPage* CWizardView::FindPage(int nPageId) const
{
    for (POSITION pos = m_pages.GetHeadPosition(); pos;) {
        CWizardPage* pPage = m_pages.GetNext(pos);
        if (pPage->GetPageId() == nPageId)
            return pPage;
    }
    return nullptr;
}

void CWizardView::AddPage(int nPageId, const CString& strCaption)
{
    if (m_pHeader)
        m_pHeader->AddItem(CComBSTR(strCaption));
    m_steps.AddTail(nPageId);
}

BOOL CWizardView::ShowPage(int nPageId)
{
    if (m_pCurrentPage)
        m_pCurrentPage->OnLeave();
    CWizardPage* pPage = FindPage(nPageId);
    if (!pPage)
        return FALSE;

    if (m_pCurrentPage)
        m_pCurrentPage->ShowWindow(SW_HIDE);
    m_pCurrentPage = pPage;
    pPage->OnActivate();
    Invalidate(TRUE);
    pPage->ShowWindow(SW_SHOW);
    pPage->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    UpdateButtons();
    SelectStepOf(nPageId);
    return TRUE;
}

void CWizardView::SelectStepOf(int nPageId)
{
    long index = 0;
    for (POSITION pos = m_steps.GetHeadPosition(); pos; ++index) {
        if (m_steps.GetNext(pos) == nPageId) {
            if (m_pHeader)
                m_pHeader->put_Selection(index);
            return;
        }
    }
}

void CWizardView::UpdateButtons()
{
    if (!m_pCurrentPage)
        return;
    const auto enable = [](CWnd& button, BOOL bEnable) {
        if (button.GetSafeHwnd()) {
            button.EnableWindow(bEnable);
            button.Invalidate(TRUE);
        }
    };
    enable(m_next, m_pCurrentPage->m_bNextEnabled);
    enable(m_previous, m_pCurrentPage->m_bBackEnabled);
    if (!m_pNext)
        return;

    CString caption;
    UINT nIDBitmap = 0;
    if (!m_pCurrentPage->GetHeader(caption, nIDBitmap)) {
        caption = LoadText(IDS_WIZARD_NEXT);
        nIDBitmap = IDB_WIZARD_NEXT;
    }
    m_pNext->put_Caption(CComBSTR(caption));
    if (auto picture = LoadButtonPicture(nIDBitmap))
        m_pNext->put_Picture(picture);
}

void CWizardView::Close()
{
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->PostMessage(WM_CLOSE);
}

void CWizardView::OnHeaderItemClicked(short nIndex)
{
    if (nIndex < 0 || nIndex >= m_steps.GetCount() || !m_pCurrentPage)
        return;
    POSITION pos = m_steps.GetHeadPosition();
    for (short i = 0; i < nIndex; ++i)
        m_steps.GetNext(pos);
    CWizardPage* pPage = FindPage(m_steps.GetAt(pos));
    if (!pPage)
        return;
    ShowPage(pPage->IsAvailable() ? pPage->GetPageId() : m_pCurrentPage->GetPageId());
}

void CWizardView::OnNextClicked()
{
    if (m_pCurrentPage)
        m_pCurrentPage->OnNext();
}

void CWizardView::OnPreviousClicked()
{
    if (m_pCurrentPage)
        m_pCurrentPage->OnBack();
}

BOOL CWizardView::PreTranslateMessage(MSG* pMsg)
{
    // The page decides for the wheel inside it; it sees it first.
    if (pMsg->message == WM_MOUSEWHEEL && m_pCurrentPage && m_pCurrentPage->GetSafeHwnd() &&
        pMsg->hwnd != m_pCurrentPage->m_hWnd && !::IsChild(m_pCurrentPage->m_hWnd, pMsg->hwnd)) {
        m_pCurrentPage->SendMessage(WM_MOUSEWHEEL, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    return CView::PreTranslateMessage(pMsg);
}

void CWizardView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    for (POSITION pos = m_pages.GetHeadPosition(); pos;)
        m_pages.GetNext(pos)->OnDocumentUpdate(pSender, lHint, pHint);
}

void CWizardView::OnUpdateFileSave(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}

BOOL CWizardView::CreateControls()
{
    const RECT none = {};
    const DWORD style = WS_CHILD | WS_VISIBLE;
    m_header.m_clsid = CLSID_CaptionControl;
    if (!m_header.CreateControl(m_header.m_clsid, "", style, none, this, IDC_HEADER) ||
        !(m_pHeader = QueryControl<ICaptionControl>(m_header, IID_ICaptionControl)))
        return FALSE;
    m_pHeader->put_BackColor(kFrameColor);

    m_next.m_clsid = CLSID_PictureButton;
    if (!m_next.CreateControl(m_next.m_clsid, "", style, none, this, IDC_NEXT) ||
        !(m_pNext = QueryControl<IPictureButton>(m_next, IID_IPictureButton)))
        return FALSE;
    SetButtonLook(m_pNext, IDS_WIZARD_NEXT, IDB_WIZARD_NEXT);

    m_previous.m_clsid = CLSID_PictureButton;
    if (!m_previous.CreateControl(m_previous.m_clsid, "", style, none, this, IDC_PREVIOUS) ||
        !(m_pPrevious = QueryControl<IPictureButton>(m_previous, IID_IPictureButton)))
        return FALSE;
    SetButtonLook(m_pPrevious, IDS_WIZARD_PREVIOUS, IDB_WIZARD_PREVIOUS);
    return TRUE;
}

int CWizardView::OnCreate(LPCREATESTRUCTA lpcs)
{
    if (CView::OnCreate(lpcs) == -1 || !CreateControls())
        return -1;

    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);

    auto* pDocument = dynamic_cast<CWizardDoc*>(GetDocument());
    if (!pDocument)
        return -1;
    pDocument->CreatePages(m_pages, this);
    // A wizard without pages has nothing to show.
    if (m_pages.IsEmpty())
        return -1;
    m_pCurrentPage = m_pages.GetHead();

    for (POSITION pos = m_pages.GetHeadPosition(); pos;) {
        CWizardPage* pPage = m_pages.GetNext(pos);
        if (!pPage->Create(pPage->GetPageId(), this))
            return -1;
    }
    pDocument->OnPagesCreated();

    m_pCurrentPage->ShowWindow(SW_SHOW);
    m_pCurrentPage->SetFocus();
    m_pCurrentPage->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // The first page's step is the current one from the start, also for the
    // pages inside it that the user reaches from there.
    SelectStepOf(m_pCurrentPage->GetPageId());
    return 0;
}

void CWizardView::OnSize(UINT, int cx, int cy)
{
    Default();
    LayoutPages(cx, cy);
    PlaceAfresh(m_header, kMargin, kMargin, cx - 2 * kMargin, cy - kButtonBand - kMargin);
    PlaceAfresh(m_next, cx - kButtonWidth - kMargin, cy - 40, kButtonWidth, kButtonHeight);
    PlaceAfresh(m_previous, cx - 2 * kButtonWidth - 2 * kMargin, cy - 40, kButtonWidth, kButtonHeight);
}

void CWizardView::LayoutPages(int cx, int cy)
{
    const int areaWidth = cx - 2 * kMargin;
    const int areaHeight = cy - kPageTop - kButtonBand;
    for (POSITION pos = m_pages.GetHeadPosition(); pos;) {
        CWizardPage* pPage = m_pages.GetNext(pos);
        if (!CWnd::SafeHwndOf(pPage))
            continue;
        if (pPage->IsResizable()) {
            PlaceAfresh(*pPage, kMargin, kPageTop, areaWidth, areaHeight);
            continue;
        }
        const int height = pPage->GetDesignHeight();
        // A page cut short scrolls: its scroll bar comes beside its controls,
        // not over them.
        const int width = pPage->GetDesignWidth() + (height > areaHeight ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
        PlaceAfresh(*pPage, std::max((cx - width) / 2, kMargin), std::max((cy - height) / 2, kPageTop),
            std::min(width, areaWidth), std::min(height, areaHeight));
    }
}

void CWizardView::OnDraw(CDC* pDC)
{
    RECT client;
    GetClientRect(&client);
    const RECT strips[] = {
        {0, 0, kMargin, client.bottom},
        {client.right - kMargin, 0, client.right, client.bottom},
        {0, 0, client.right, kMargin},
        {0, client.bottom - kButtonBand, client.right, client.bottom},
    };
    for (const RECT& strip : strips)
        pDC->FillSolidRect(&strip, kFrameColor);
}

void CWizardView::OnDestroy()
{
    if (m_pCurrentPage)
        m_pCurrentPage->OnLeave();
    CView::OnDestroy();
}
