// Asks for the name of a new label or, in region mode, of a new region
// marker; the caller reads m_strName after OK.
#pragma once

#include "classlib/dialogs/Dialog.h"

class CAddAnchorDlg : public CDialog
{
public:
    explicit CAddAnchorDlg(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;

    // 0 a label, 1 a region marker.
    BYTE m_nRegionMode = 0;
    CString m_strName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
