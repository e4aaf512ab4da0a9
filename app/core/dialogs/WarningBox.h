// A warning with a "Don't show this warning again" check box; the flag lives
// in the profile section "Warnings" under the warning's key. Show the box
// only while m_bDontShow is clear; the destructor stores the flag.
#pragma once

#include "dialogs/BaseDialog.h"

class CWarningBox : public CBaseDialog
{
public:
    CWarningBox(const CString& strKey, const CString& strText, CWnd* pParentWnd = nullptr);
    ~CWarningBox() override;

    BOOL OnInitDialog() override;

    int m_bDontShow = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CString m_strKey;
    CString m_strText;
};
