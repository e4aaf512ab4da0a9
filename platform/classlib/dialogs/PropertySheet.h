#pragma once
// A property sheet over the common control: modal (DoModal, run by our own
// loop) or modeless (Create, also as a child window). Pages are added as
// objects; their windows exist only while the sheet shows them.
#include "classlib/dialogs/ModalLoop.h"
#include "classlib/windows/Wnd.h"

#include <prsht.h>

#include <memory>
#include <vector>

class CPropertyPage;
class CTabCtrl;

class CPropertySheet : public CWnd
{
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;
    void Construct(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    void Construct(LPCSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    // The header handed to the control; callers may set flags (PSH_NOAPPLYNOW,
    // PSH_HASHELP, ...) before the sheet is shown.
    PROPSHEETHEADERA m_psh;

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    CTabCtrl* GetTabControl() const;
    void SetTitle(LPCSTR lpszText, UINT nStyle = 0);

    // IDOK or IDCANCEL as the user closed it, -1 when it could not be shown.
    virtual INT_PTR DoModal();
    // dwStyle (unless -1) replaces the window style, e.g. WS_CHILD to place
    // the sheet inside another window.
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = static_cast<DWORD>(-1), DWORD dwExStyle = 0);
    void EndDialog(int nEndID);
    BOOL PressButton(int nButton);
    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    void SetWizardButtons(DWORD dwFlags);
    void SetFinishText(LPCSTR lpszText);

    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Shows the sheet modeless and attaches this object to it.
    BOOL CreateSheet(HWND hWndParent, DWORD dwStyle, DWORD dwExStyle);
    static int CALLBACK SheetCallback(HWND hWnd, UINT message, LPARAM lParam);
    static BOOL SheetStillOpen(CWnd* pWnd);

    std::vector<CPropertyPage*> m_pages;
    std::vector<PROPSHEETPAGEA> m_records;
    CString m_strCaption;
    CWnd* m_pParentWnd = nullptr;
    std::unique_ptr<CModalLoop> m_pModalLoop;
    int m_nClosingButton = IDCANCEL;
};
