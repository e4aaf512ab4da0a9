#pragma once
// The navigation bar: a docking pane showing a stack of pages, one at a
// time, with a large full-width button per page (its client is one
// navigation window). Pages the bar made itself while loading its state
// ("custom pages") belong to it and are saved to and read from the registry
// with it. A page torn off floats in a navigation docking pane; such panes
// docked onto one another form a new navigation bar.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "docking/BaseTabbedBar.h"

class CVaroOutlookBarPane;
class CVaroOutlookWnd;

class CVaroOutlookBar : public CVaroBaseTabbedBar
{
    DECLARE_SERIAL(CVaroOutlookBar)
public:
    CVaroOutlookBar();
    ~CVaroOutlookBar() override;

    // Called by the navigation window for a click on its scroll-up (FALSE) or scroll-down (TRUE) button.
    virtual void OnScrollButtonClick(BOOL) {}
    // Control-bar style bit 0x4 docks the bar to its frame on any side;
    // otherwise it only joins the frame's dock manager.
    virtual BOOL Create(const char* name, CWnd* parent, const RECT& rect, UINT id, DWORD style,
                        DWORD controlBarStyle = 0x4, CCreateContext* context = nullptr);
    // FALSE suppresses the sliding animation of one page switch.
    virtual BOOL AllowPageSwitchAnimation(int) { return TRUE; }
    // Called by the navigation window after an animated page switch.
    virtual void OnActivePageChanged(int) {}

    BOOL LoadState(const char* profile = nullptr, int index = -1, UINT id = (UINT)-1) override;
    BOOL SaveState(const char* profile = nullptr, int index = -1, UINT id = (UINT)-1) override;
    BOOL CanAcceptBar(const CVaroBaseControlBar* bar) const override;
    void GetTabAreas(RECT& first, RECT& second) const override;
    int GetDragHitArea(CPoint point, int sensitivity) override;
    std::string GetBarName() const override { return barName; }
    BOOL GetCaptionFromTab() const override;
    // Does nothing and answers FALSE while fewer than two pages are held.
    BOOL SyncTabCaptionAndActivate(CVaroBaseTabWnd* tabs, int labelIndex, BOOL dragging, BOOL flag) override;

    // The navigation window; null before the bar's window exists.
    CVaroOutlookWnd* GetNavigationWindow() const;
    // Adds a page window (a pane of large buttons, usually) with its label.
    int AddPage(CWnd* page, const std::string& label, int icon = -1, BOOL detachable = TRUE);

    BOOL IsPaneLayout() const { return paneLayout; }
    void SetPaneLayout(BOOL on) { paneLayout = on; }
    // Null: the library's regular font.
    HFONT GetButtonsFont() const { return buttonsFont; }
    void SetButtonsFont(HFONT font) { buttonsFont = font; }
    const std::vector<std::unique_ptr<CVaroOutlookBarPane>>& GetCustomPages() const { return customPages; }
    // A page of large buttons that belongs to the bar and is saved with it,
    // under the first custom-page id not in use; null when every id is taken.
    CVaroOutlookBarPane* AddCustomPage(const std::string& label);
    // The registry key of the bar's saved state (below HKEY_CURRENT_USER).
    std::string RegistryKey(const char* profile, int index, UINT id) const;

    // The id-in-use flags of the custom-page ids, indexed by id - 0xF000.
    static BOOL IsCustomPageIdInUse(UINT id);

    int OnCreate(LPCREATESTRUCTA create);

    static constexpr const char* registrySection = "VaroOutlookBars";
    static constexpr const char* customPagesValue = "VaroOutlookCustomPages";

protected:
    // A custom page under the id, owned by the bar and its id marked in use; not yet a page of the window.
    CVaroOutlookBarPane* MakeCustomPage(UINT id);

    std::vector<std::unique_ptr<CVaroOutlookBarPane>> customPages;
    // The ids the custom pages took in the id-in-use table, given back by the destructor.
    std::vector<UINT> customPageIds;
    BOOL paneLayout = FALSE;
    HFONT buttonsFont = nullptr;
    std::string barName;

    DECLARE_MESSAGE_MAP()
};
