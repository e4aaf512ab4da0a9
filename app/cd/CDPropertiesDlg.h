#pragma once
// "CD Properties": the disc's media catalog number and CD-Text. OK writes
// the fields back into the record it edits; the genre is kept as the text
// of its name in the CD-Text genre list.
#include "cdburn/CDTextInfo.h"
#include "classlib/dialogs/Dialog.h"

class CCDPropertiesDlg : public CDialog
{
public:
    explicit CCDPropertiesDlg(CCDTextInfo& text, CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;

protected:
    void OnOK() override;

private:
    CCDTextInfo& m_text;
};
