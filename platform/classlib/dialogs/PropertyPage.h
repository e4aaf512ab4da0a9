#pragma once
// One page of a property sheet: a child dialog from a template that the
// sheet creates when the page is first shown. The sheet's notifications
// arrive as the virtual On... functions below.
#include "classlib/dialogs/Dialog.h"

#include <prsht.h>

class CPropertySheet;

class CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage();
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCSTR lpszTemplateName, UINT nIDCaption = 0);
    void Construct(UINT nIDTemplate, UINT nIDCaption = 0);
    void Construct(LPCSTR lpszTemplateName, UINT nIDCaption = 0);

    // The page record handed to the sheet; callers may add flags before the
    // sheet is shown.
    PROPSHEETPAGEA m_psp;

    // Enables the sheet's Apply button (or not).
    void SetModified(BOOL bChanged = TRUE);
    void CancelToClose();
    CPropertySheet* GetParentSheet() const { return m_pSheet; }

    virtual BOOL OnSetActive();
    // Leaving the page: its data are validated and stored; FALSE keeps the page.
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    virtual BOOL OnWizardFinish();
    void OnOK() override;
    void OnCancel() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    friend class CPropertySheet;
    // The record with the caption in place, ready for the sheet.
    PROPSHEETPAGEA BuildRecord();
    static INT_PTR CALLBACK PageDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    CString m_strCaption;
    CPropertySheet* m_pSheet = nullptr;
};
