#pragma once
// The library's tabbed pane: it makes its tab window with the library-wide
// tab settings and keeps every instance in a list, so that a change of look
// restyles all of them at once.
#include <windows.h>

#include <vector>

#include "docking/BaseTabbedBar.h"

class CVaroTabbedControlBar : public CVaroBaseTabbedBar
{
    DECLARE_SERIAL(CVaroTabbedControlBar)
public:
    explicit CVaroTabbedControlBar(BOOL autoDestroy = FALSE) : CVaroBaseTabbedBar(autoDestroy) {}

    void GetTabAreas(RECT& top, RECT& bottom) const override;
    BOOL AreTabsAtBottom() const override;
    void OnCloseButtonClick() override;
    // Refused while fewer than two tabs are left.
    BOOL FloatTab(CWnd* pane, int index, int method, BOOL hide = FALSE) override;
    BOOL DetachControlBar(CWnd* pane, BOOL flag) override;

    // Re-applies the current look's tab settings to every tabbed pane.
    static void ApplyTabSettingsToAll();
    static const std::vector<HWND>& TabbedPanes() { return tabbedPanes; }

    int OnCreate(LPCREATESTRUCTA createStruct);
    void OnDestroy();

private:
    static inline std::vector<HWND> tabbedPanes;

    DECLARE_MESSAGE_MAP()
};
