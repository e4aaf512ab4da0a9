// The "Spectrogram" page of the preferences: the map's columns, its rows
// (a choice of powers of two plus one) and its colour set.
#pragma once

#include "classlib/dialogs/PropertyPage.h"

class CSpectrogramPage : public CPropertyPage
{
public:
    CSpectrogramPage();

    int m_nWidth = 1024;
    int m_nHeight = 513;
    int m_nPalette = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void StoredValues(bool bWrite);
};
