#pragma once
// "Update Message Center": the messages of the update list about newer
// builds, one page at a time in an embedded web browser, with Previous and
// Next, and a box to hear no more of the builds offered now.
#include <exdisp.h>

#include "classlib/com/ComPtr.h"
#include "classlib/controls/Button.h"
#include "classlib/core/Collections.h"
#include "classlib/dialogs/Dialog.h"
#include "classlib/windows/Wnd.h"

class CUpdateMessageDlg : public CDialog
{
    DECLARE_DYNAMIC(CUpdateMessageDlg)
public:
    explicit CUpdateMessageDlg(CWnd* pParentWnd = nullptr);
    ~CUpdateMessageDlg() override;

    // The update list's message lines, in the order read, and the highest
    // build they announce; filled before the window opens.
    void AddMessage(const CString& strLine) { m_messages.AddTail(strLine); }
    const CStringList& GetMessages() const { return m_messages; }
    int m_nOfferedBuild = 0;

    // The message the window shows: its line, empty before the window opens
    // or without messages.
    CString GetCurrentMessage() const;

    CButton m_dontShowAgain;
    CButton m_previous;
    CButton m_next;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnNext();
    void OnPrevious();
    void UpdateButtons();
    void Navigate(const CString& strAddress);
    // Makes the message at pos current and shows its page.
    void ShowMessage(POSITION pos);
    DECLARE_MESSAGE_MAP()

private:
    CWnd m_browserHost;
    CComPtr<IWebBrowser2> m_pBrowser;
    CStringList m_messages{10};
    POSITION m_current = nullptr;
};
