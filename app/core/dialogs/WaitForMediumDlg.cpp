#include "dialogs/WaitForMediumDlg.h"

#include "SmallDialogsResource.h"
#include "classlib/windows/WindowMessageMap.h"

namespace {

const UINT_PTR kPollTimer = 100;
const UINT kPollMs = 100;

} // namespace

BEGIN_MESSAGE_MAP(CWaitForMediumDlg, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CWaitForMediumDlg::CWaitForMediumDlg(CWnd* pParentWnd) : CDialog(IDD_WAIT_FOR_MEDIUM, pParentWnd)
{
}

BOOL CWaitForMediumDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetTimer(kPollTimer, kPollMs);
    return TRUE;
}

unsigned long CWaitForMediumDlg::WritableSectors()
{
    // An engine that cannot list the drive leaves the box waiting.
    if (!m_pEngine)
        return 0;
    const cdengine::Owned<cdengine::IDeviceList> devices(m_pEngine->GetDevices());
    const cdengine::Owned<cdengine::IDevice> device(devices ? devices->GetItem(m_nDevice, 0) : nullptr);
    return device ? device->GetWritableSectors() : 0;
}

void CWaitForMediumDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kPollTimer && WritableSectors() != 0) {
        KillTimer(kPollTimer);
        EndDialog(IDOK);
    }
    CDialog::OnTimer(nIDEvent);
}
