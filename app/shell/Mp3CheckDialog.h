#pragma once
// The offer, at start-up, to make the professional MP3 codec found on the
// machine the system's MP3 codec; the user may silence it for good.
#include "dialogs/BaseDialog.h"

// The registry key of the system's codec drivers under HKEY_LOCAL_MACHINE.
inline constexpr char kDrivers32Key[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Drivers32";

// True when "l3codecp.acm" can be loaded but is not the registered MP3
// codec, and the user has not silenced the offer.
bool IsMp3CodecCheckNeeded();

class CMp3CheckDialog : public CBaseDialog
{
public:
    explicit CMp3CheckDialog(CWnd* pParentWnd = nullptr);

    // 0: associate the professional codec; 1: leave the system's settings.
    int m_nChoice = 0;
    int m_bDontShowAgain = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
