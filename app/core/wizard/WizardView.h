// The view of a wizard document: a header listing the wizard's steps, one
// page shown at a time below it, and Previous and Next buttons that only
// tell the current page.
#pragma once

#include "AudioCore.h"
#include "classlib/com/ComPtr.h"
#include "classlib/core/List.h"
#include "classlib/docview/View.h"
#include "classlib/ole/EventSinkMap.h"
#include "dialogs/AXControl.h"
#include "wizard/WizardMgr.h"

class CCmdUI;
class CWizardPage;

class CWizardView : public CView, public CWizardMgr
{
    DECLARE_DYNCREATE(CWizardView)

public:
    enum { IDC_HEADER = 100, IDC_NEXT = 101, IDC_PREVIOUS = 102 };

    CWizardView();
    ~CWizardView() override;

    void AddPage(int nPageId, const CString& strCaption) override;
    BOOL ShowPage(int nPageId) override;
    void UpdateButtons() override;
    void Close() override;

    CWizardPage* GetCurrentPage() const { return m_pCurrentPage; }
    const CList<CWizardPage*>& GetPages() const { return m_pages; }

    void OnDraw(CDC* pDC) override;
    // The wheel turned over the buttons or the header scrolls the page.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    int OnCreate(LPCREATESTRUCTA lpcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    void OnUpdateFileSave(CCmdUI* pCmdUI);

    void OnHeaderItemClicked(short nIndex);
    void OnNextClicked();
    void OnPreviousClicked();

private:
    CWizardPage* FindPage(int nPageId) const;
    // Underlines the page's step in the header; a page that is no step of its
    // own (a page inside a step) leaves the header as it is.
    void SelectStepOf(int nPageId);
    BOOL CreateControls();
    // Places every page window in the view's client size, without repainting.
    void LayoutPages(int cx, int cy);

    CList<CWizardPage*> m_pages{10};
    CWizardPage* m_pCurrentPage = nullptr;
    CComPtr<ICaptionControl> m_pHeader;
    CAXControl m_header;
    CComPtr<IPictureButton> m_pPrevious;
    CAXControl m_previous;
    CComPtr<IPictureButton> m_pNext;
    CAXControl m_next;
    CList<int> m_steps{10};

    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};
