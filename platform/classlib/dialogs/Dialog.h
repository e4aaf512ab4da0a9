#pragma once
// A dialog box from a template: modal (DoModal, with its own message loop)
// or modeless (Create). The window is attached to the object while it is
// created, so every message, WM_INITDIALOG included, goes through the
// message map.
#include "classlib/dialogs/ModalLoop.h"
#include "classlib/windows/Wnd.h"

#include <memory>

class CDataExchange;

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modal dialogs.
    BOOL InitModalIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd = nullptr);
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    // Modeless dialogs.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL CreateIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd = nullptr);

    virtual BOOL OnInitDialog();
    // Moves data between the controls and the members (TRUE: controls to
    // members, with validation). FALSE when a field failed; the user has
    // been told and the field has the focus.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    void GotoDlgCtrl(CWnd* pWndCtrl);
    void NextDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 0, 0); }
    void PrevDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 1, 0); }
    void SetDefID(UINT nID) { SendMessage(DM_SETDEFID, nID); }
    DWORD GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID)); }
    void MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }
    BOOL IsModal() const { return m_pModalLoop != nullptr; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    UINT m_nIDHelp = 0;
    LPCSTR m_lpszTemplateName = nullptr;
    LPCDLGTEMPLATEA m_lpDialogTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;

protected:
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);
    // Runs after the dialog window and its template controls exist and
    // before OnInitDialog: the place for a control container to create the
    // controls Windows cannot create from the template itself.
    virtual void PreInitDialog();
    // The template the window is being created from (valid until creation ends).
    LPCDLGTEMPLATEA GetCreationTemplate() const { return m_lpCreationTemplate; }

    // WM_INITDIALOG: the hosting seam, then OnInitDialog.
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    // For dialogs that the system creates (property pages, file dialog
    // children): attaches the object in WM_INITDIALOG and initialises it.
    static INT_PTR AttachAndInit(CDialog* pDlg, HWND hWnd);

    // Creates the window from the template; the object is attached to it
    // before its first message.
    BOOL CreateDlgIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst);

private:
    // The template of this dialog: the indirect one or the loaded resource.
    LPCDLGTEMPLATEA LoadTemplate(HINSTANCE& hInst) const;

    LPCDLGTEMPLATEA m_lpCreationTemplate = nullptr;
    std::unique_ptr<CModalLoop> m_pModalLoop;
    INT_PTR m_nModalResult = -1;

    DECLARE_MESSAGE_MAP()
};

// The dialog procedure of every framework dialog: the work is done in the
// window procedure, so it only reports what it does not handle.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
