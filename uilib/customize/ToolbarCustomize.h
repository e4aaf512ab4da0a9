#pragma once
// The customisation window: while it is open every toolbar of the program
// is in customise mode, so that buttons can be dragged between bars and
// off them. It lists the frame's toolbars, resets the chosen one to its
// resource and keeps the command categories it was given. It is modeless
// and deletes itself when its window goes.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "classlib/controls/ListBox.h"
#include "classlib/windows/Wnd.h"

class CFrameWnd;
class CVaroToolBar;

class CVaroToolbarCustomize : public CWnd
{
public:
    // Option flags of the window.
    static constexpr UINT noHelp = 0x10;
    static constexpr UINT noLargeIcons = 0x200;

    CVaroToolbarCustomize(CFrameWnd* frame, BOOL menusAsCategories, UINT options);
    ~CVaroToolbarCustomize() override;

    // Adds the commands of the toolbar resource to the category; FALSE when
    // the resource is missing.
    BOOL AddToolBar(const std::string& category, UINT resourceId);
    const std::vector<UINT>& GetCategoryCommands(const std::string& category) const;
    void SetUserCategory(const std::string& category) { userCategory = category; }
    void EnableUserDefinedToolbars(BOOL enable = TRUE) { userToolbars = enable; }
    // Shows the window modeless over the frame.
    BOOL Create();

    // The toolbars the list offers, in its order.
    const std::vector<CVaroToolBar*>& GetListedToolbars() const { return listed; }
    // Resets the listed toolbar at that position to its resource.
    BOOL ResetToolbar(int index);
    // A toolbar was shown or hidden while the window is open: its entry's
    // check follows.
    void ShowToolBar(CVaroToolBar* bar, BOOL show);
    // Whether the entry at that position is checked as shown.
    BOOL IsToolbarChecked(int index) const;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The open customisation window, or null.
    static CVaroToolbarCustomize* GetOpen() { return open; }

protected:
    void PostNcDestroy() override;

private:
    void FillToolbarList();
    // Each entry: a check box for the toolbar's visibility, then its name.
    void DrawToolbarEntry(const DRAWITEMSTRUCT& item) const;

    CFrameWnd* frame;
    BOOL menusAsCategories;
    UINT options;
    std::string userCategory;
    BOOL userToolbars = FALSE;
    std::map<std::string, std::vector<UINT>> categories;
    std::vector<CVaroToolBar*> listed;
    CListBox toolbarList;
    HWND resetButton = nullptr;
    HWND closeButton = nullptr;
    static inline CVaroToolbarCustomize* open = nullptr;
};
