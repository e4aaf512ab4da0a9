#pragma once
// The tasks pane's caption toolbar: Back, Forward (plain or with a history
// drop-down), Home, the page-menu button stretched to the right edge, and
// Close (kept hidden).
#include <windows.h>

#include "commandbars/ToolBar.h"

class CVaroTasksPane;

class CTasksPaneToolBar : public CVaroToolBar
{
    DECLARE_SERIAL(CTasksPaneToolBar)
public:
    // Makes the toolbar as a child of the pane with its images and buttons.
    BOOL CreateFor(CVaroTasksPane* pane);
    // Every history button rebuilds its menu from the pane's history.
    void UpdateHistoryButtons();
    // The page-menu button shows the active page's name.
    void UpdateMenuButtonText(const std::string& text);

    void AdjustLocations() override;
    void AdjustLayout() override;
    // A click on a button (not a menu item) forgets the item chosen last.
    BOOL OnSendCommand(const CVaroToolbarButton* button) override;
    BOOL AllowsExtraButtonBorder() const override { return FALSE; }
    BOOL AppearsInBarsMenu() const override { return FALSE; }
    BOOL IsShownInCustomizeList() const override { return FALSE; }
    BOOL LoadState(const char*, int, UINT) override { return TRUE; }
    BOOL SaveState(const char*, int, UINT) override { return TRUE; }

    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);

    CVaroTasksPane* pane = nullptr;

protected:
    DECLARE_MESSAGE_MAP()
};
