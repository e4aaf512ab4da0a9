// The "Directories" page of the preferences: the folder of temporary files.
#pragma once

#include "classlib/dialogs/PropertyPage.h"

class CDirectoriesPage : public CPropertyPage
{
public:
    CDirectoriesPage();

    CString m_strTempFolder;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnBrowse();
    DECLARE_MESSAGE_MAP()
};
