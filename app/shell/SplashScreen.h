#pragma once
// The program's version on white: modeless as the splash window at start-up
// (closed by a timer), modal as the About window (closed by its button). Both
// carry a link to the maker's web site.
#include "MainFrameResource.h"
#include "classlib/ole/EventSinkMap.h"
#include "dialogs/BaseDialog.h"
#include "dialogs/HyperLink.h"

// The maker's web site, shown by the link.
inline constexpr char kMakerAddress[] = "http://www.v-eko.example/tarnwick/";
// The splash window's timer and how long it shows.
inline constexpr UINT_PTR kSplashTimer = 100;
inline constexpr UINT kSplashPeriod = 1500;

class CSplashScreen : public CBaseDialog
{
public:
    explicit CSplashScreen(UINT nIDTemplate = IDD_ABOUT, CWnd* pParentWnd = nullptr);
    ~CSplashScreen() override = default;

    // "Version 5.0.0 (build 123)" from the program file's product version.
    static CString VersionText();

    CHyperLink m_link;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnTimer(UINT_PTR nIDEvent);
    void OnCloseClicked() { EndDialog(IDOK); }
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};
