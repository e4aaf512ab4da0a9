// "Convert Sample Format": the sample format dialog with a choice of
// dithering, remembering its own last choice apart from the format chosen
// for new recordings.
#pragma once

#include "classlib/controls/ComboBox.h"
#include "dialogs/SampleFormatDlg.h"

class CConvertFormatDlg : public CSampleFormatDlg
{
public:
    CConvertFormatDlg();

    // Stores the choice for the next time once it is valid.
    void OnOK() override;

    // 0 no dithering, 1 noise shaping only, 2 noise shaping and dithering.
    int m_nDitherMode = 2;
    CComboBox m_dither;

protected:
    void PreInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
