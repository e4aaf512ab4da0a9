#pragma once
// The toolbar along the bottom of a navigation window in the pane layout:
// one small button per visible page that found no room for a large button,
// in page order; those that do not fit go into the chevron's menu, which
// also offers more or fewer large buttons and the options dialog. Clicking
// a button brings its page forward; no command is sent.
#include <windows.h>

#include <map>

#include "commandbars/ToolBar.h"

class CVaroOutlookWnd;

class CVaroOutlookBarToolBar : public CVaroToolBar
{
    DECLARE_DYNAMIC(CVaroOutlookBarToolBar)
public:
    explicit CVaroOutlookBarToolBar(CVaroOutlookWnd* owner);

    // Refills the buttons from the navigation window's pages.
    void Rebuild();
    // The page a toolbar button stands for, -1 for none.
    int PageOfButton(int buttonIndex) const;

    void AdjustLocations() override;
    BOOL OnSendCommand(const CVaroToolbarButton* button) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    void OnCustomizeMode(BOOL on) override;
    BOOL LoadState(const char*, int, UINT) override { return TRUE; }
    BOOL SaveState(const char*, int, UINT) override { return TRUE; }
    BOOL IsTabbed() const override { return FALSE; }
    BOOL IsShownInCustomizeList() const override { return FALSE; }
    BOOL AppearsInBarsMenu() const override { return FALSE; }

    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {}
    void OnNcPaint() {}

protected:
    // The icon of a page for its small button (the caller destroys it); null when it has none.
    HICON PageIcon(int page) const;

    std::map<int, int> buttonToPage;
    CVaroOutlookWnd* navigation;

    DECLARE_MESSAGE_MAP()
};
