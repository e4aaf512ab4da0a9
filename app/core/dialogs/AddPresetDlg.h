// Asks for the name of a new preset (or, with another caption, of a VST
// program); the caller reads m_strName after OK.
#pragma once

#include "dialogs/BaseDialog.h"

class CAddPresetDlg : public CBaseDialog
{
public:
    // An empty caption keeps the template's "Add Preset".
    CAddPresetDlg(const CString& strCaption, CWnd* pParentWnd);

    BOOL OnInitDialog() override;

    CString m_strCaption;
    CString m_strName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
