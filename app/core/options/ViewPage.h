// The "View" page of the preferences: the level axis, the program's look and
// the selection's grid lines.
#pragma once

#include "classlib/dialogs/PropertyPage.h"

class CViewPage : public CPropertyPage
{
public:
    CViewPage();

    int m_bDecibelAxis = 1;
    int m_bUseSkin = 1;
    int m_bShowSelectionGrid = 0;
    int m_nGridLineCount = 4;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void StoredValues(bool bWrite);
};
