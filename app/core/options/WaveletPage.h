// The "Wavelet Tranform" page of the preferences: the map's size, the
// kernel's length in periods, its frequency range and colour set.
#pragma once

#include "classlib/dialogs/PropertyPage.h"

class CWaveletPage : public CPropertyPage
{
public:
    CWaveletPage();

    int m_nWidth = 640;
    int m_nHeight = 400;
    int m_nCoherence = 20;
    int m_nLowerFreq = 100;
    int m_nUpperFreq = 20000;
    int m_nPalette = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void StoredValues(bool bWrite);
};
