// Asks for a CD track's new title; the caller sets m_strTitle, runs the
// dialog and reads it back after OK.
#pragma once

#include "classlib/dialogs/Dialog.h"

class CRenameTrackDlg : public CDialog
{
public:
    explicit CRenameTrackDlg(CWnd* pParentWnd = nullptr);

    CString m_strTitle;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
