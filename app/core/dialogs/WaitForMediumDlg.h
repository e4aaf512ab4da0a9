// "CD Burner": waits until the burner's drive holds a writable disc, or the
// user cancels. Ends with IDOK as soon as the disc is there.
#pragma once

#include "cdengine/CDEngine.h"
#include "classlib/dialogs/Dialog.h"

class CWaitForMediumDlg : public CDialog
{
public:
    explicit CWaitForMediumDlg(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;

    // The burner's index in the engine's device list, and the engine; both
    // set by the code that opens the box.
    int m_nDevice = 0;
    cdengine::IEngine* m_pEngine = nullptr;

protected:
    void OnTimer(UINT_PTR nIDEvent);

    DECLARE_MESSAGE_MAP()

private:
    // The writable sectors of the burner's disc, 0 while there is none (or
    // the drive cannot be reached).
    unsigned long WritableSectors();
};
