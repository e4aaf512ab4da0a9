// "Insert Silence": how many seconds of silence to insert, remembered
// between uses in hundredths of a second.
#pragma once

#include "dialogs/BaseDialog.h"

class CInsertSilenceDlg : public CBaseDialog
{
public:
    explicit CInsertSilenceDlg(CWnd* pParent = nullptr);
    // Remembers the length, also after Cancel (when it is the one shown).
    ~CInsertSilenceDlg() override;

    float m_fLength;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
