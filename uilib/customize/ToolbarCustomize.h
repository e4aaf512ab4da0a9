#pragma once
// The customisation sheet: a modeless property sheet over a frame. While it
// is open every toolbar, the menu bar and the popup menus are in customise
// mode, so that buttons are dragged, copied, deleted and restyled on the
// live bars; the sheet's pages offer the catalogue of commands to drag from
// and the settings that apply to all bars. The sheet keeps no copy of the
// user's layout and writes nothing to the registry: the workspace saves the
// bars.
//
// The catalogue: named categories, each an ordered list of prototype
// buttons, and "All Commands" with one prototype per distinct command,
// filled from the frame's menus, toolbar resources and the user tools.
//
// The owner builds the sheet on the heap, fills it and calls Create; after a
// successful Create the sheet deletes itself when its window goes.
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "classlib/dialogs/PropertySheet.h"
#include "commandbars/Button.h"

class CComboBox;
class CFrameWnd;
class CListBox;
class CPropertyPage;
class CRuntimeClass;
class CVaroCustomizePage;
class CVaroEditListBase;
class CVaroKeyboardPage;
class CVaroMenuPage;
class CVaroMousePage;
class CVaroOptionsPage;
class CVaroToolBar;
class CVaroToolbarButton;
class CVaroToolbarsPage;
class CVaroToolsPage;
class CVaroUserTool;

// The registered messages the sheet and its pages send to the frame.
UINT VaroToolbarCustomizeMessage();      // wParam 1 entering customise mode, 0 leaving
UINT VaroToolbarCustomizeHelpMessage();  // wParam the active page, lParam the sheet
UINT VaroToolbarResetContextMenuMessage(); // wParam the menu's resource id, lParam the popup
UINT VaroToolbarResetKeyboardMessage();

// A question or a notice of one of the sheet's pages, in a box titled as the
// sheet: a box without a title reads "Error" whatever it says.
std::string SheetCaption(HWND page);
int PageMessageBox(HWND page, LPCSTR text, UINT type);

class CVaroToolbarCustomize : public CPropertySheet
{
    DECLARE_DYNAMIC(CVaroToolbarCustomize)
public:
    enum CustomizeOptions : UINT
    {
        MenuShadowsOption = 0x01,
        TextLabelsOption = 0x02,
        Look2000Option = 0x04,
        MenuAnimationsOption = 0x08,
        NoHelpButton = 0x10,
        ContextHelpOption = 0x20,
        NoToolsPage = 0x80,
        KeepAmpersands = 0x100,
        NoLargeIconsOption = 0x200,
    };
    using ButtonList = std::vector<std::unique_ptr<CVaroToolbarButton>>;

    // menusAsCategories: the frame's menus become categories, each with the
    // commands under it. extraPages: classes of further pages, shown before
    // the Options page.
    CVaroToolbarCustomize(CFrameWnd* frame, BOOL menusAsCategories = FALSE, UINT options = 0,
                          const std::vector<CRuntimeClass*>& extraPages = {});
    ~CVaroToolbarCustomize() override;

    // --- The catalogue (filled before Create) --------------------------------------
    // A copy of the button goes to the category and to "All Commands"; a
    // command already there only fills an empty text. position -1: at the end.
    void AddButton(const std::string& category, const CVaroToolbarButton& button, int position = -1);
    // One button per command of the toolbar resource; FALSE when it is missing.
    BOOL AddToolBar(const std::string& category, UINT resourceId);
    // The menu's items, sub-menus included. category and menuPath empty: none.
    void AddMenuItems(HMENU menu, BOOL popup, const std::string& category = {}, const std::string& menuPath = {});
    void AddToolButtons(const std::string& category);
    void AddFrameMenus();
    // FALSE when there is no such category.
    BOOL SetUserCategory(const std::string& category);
    void EnableUserDefinedToolbars(BOOL enable = TRUE);

    // The text of the first button of the command in "All Commands", or null.
    const char* GetCommandName(UINT command) const;
    static int CountButtonsNamed(const std::string& text, const ButtonList& list);
    // A command's text in a list of the category: its menu path in "All
    // Commands" or when another command of the category has the same name.
    static const std::string& ListText(const CVaroToolbarButton& button, const ButtonList& category,
                                       BOOL allCommands);
    // One entry per category in order, "All Commands" last; item data: the
    // category's button list. Without includeEmpty a category shows only
    // when one of its buttons has a real command.
    void ListCategoriesInCombo(CComboBox& combo, BOOL includeEmpty = TRUE) const;
    void ListCategoriesInListBox(CListBox& list, BOOL includeEmpty = TRUE) const;
    const ButtonList* GetCategory(const std::string& name) const;
    const std::vector<std::string>& GetCategoryNames() const { return categoryNames; }
    const std::string& GetAllCommandsName() const { return allCommandsName; }

    // --- Hooks and the window ---------------------------------------------------------
    // Every button of "All Commands": its list text, item data its command.
    virtual void ListAllCommands(CListBox& list) const;
    virtual void OnToolsPageInit() {}
    virtual void OnToolChanging(CVaroUserTool*) {}
    virtual void OnToolChanged(CVaroUserTool*) {}
    // Leaving the Tools page: FALSE keeps it open.
    virtual BOOL ValidateTools(CVaroEditListBase*) { return TRUE; }
    // The Keyboard page assigns a key only when this answers TRUE.
    virtual BOOL CanAssignKey(const ACCEL&) { return TRUE; }
    // The window over the frame, customise mode on; FALSE when it could not be made.
    virtual BOOL Create();
    // Runs the image editor on the bitmap; TRUE when it ended with OK.
    virtual BOOL EditButtonImage(CWnd* parent, HBITMAP bitmap, int bitsPerPixel);

    // A toolbar was shown or hidden while customising: its entry's check follows.
    void ShowToolBar(CVaroToolBar* bar, BOOL shown);
    UINT GetOptions() const { return options; }
    CFrameWnd* GetCustomizedFrame() const { return frame; }
    CVaroCustomizePage& GetCommandsPage() const { return *commandsPage; }
    CVaroToolbarsPage& GetToolbarsPage() const { return *toolbarsPage; }
    CVaroMenuPage& GetMenuPage() const { return *menuPage; }
    CVaroKeyboardPage& GetKeyboardPage() const { return *keyboardPage; }
    CVaroOptionsPage& GetOptionsPage() const { return *optionsPage; }
    CVaroMousePage& GetMousePage() const { return *mousePage; }
    // Null when the options leave the Tools page out.
    CVaroToolsPage* GetToolsPage() const { return toolsPage.get(); }

    // The open sheet, or null.
    static CVaroToolbarCustomize* GetOpen() { return open; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    // The frame's windows but its bars are disabled while customising, and the bars switch mode.
    void SwitchCustomizeMode(BOOL on);
    // Moves the Close button below the pages and puts the Help button at its left.
    void PlaceButtons();
    // Destroys the window unless the tools are refused (ValidateTools).
    void Close();
    void SendHelpMessage();
    BOOL FrameHasMenuBar() const;
    // The text a button shows in the catalogue, or empty when it has none.
    std::string CatalogText(const CVaroToolbarButton& button) const;
    ButtonList& CategoryList(const std::string& category);
    // The categories the lists show, in their order.
    std::vector<std::pair<const std::string*, const ButtonList*>> ListedCategories(BOOL includeEmpty) const;

    std::map<std::string, ButtonList> categories;
    std::vector<std::string> categoryNames;
    std::unique_ptr<CVaroCustomizePage> commandsPage;
    std::unique_ptr<CVaroToolbarsPage> toolbarsPage;
    std::unique_ptr<CVaroKeyboardPage> keyboardPage;
    std::unique_ptr<CVaroMenuPage> menuPage;
    std::unique_ptr<CVaroOptionsPage> optionsPage;
    std::unique_ptr<CVaroMousePage> mousePage;
    std::unique_ptr<CVaroToolsPage> toolsPage;
    std::vector<std::unique_ptr<CPropertyPage>> extraPages;
    std::string allCommandsName;
    CFrameWnd* frame;
    BOOL menusAsCategories;
    UINT options;
    BOOL keepAmpersands;
    CVaroButton helpButton;

    static inline CVaroToolbarCustomize* open = nullptr;
};
