#pragma once
// The Toolbars page of the customisation sheet: the frame's toolbars with a
// check mark for each visible one. It shows and hides them, resets one or
// all to their resources, switches a toolbar's text labels and, when the
// owner allows user-defined toolbars, creates, renames and deletes them
// through the frame. Every action acts on the live bars at once.
#include <windows.h>

#include <string>

#include "classlib/dialogs/PropertyPage.h"
#include "panes/ExCheckList.h"

class CFrameWnd;
class CVaroToolBar;

class CVaroToolbarsPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CVaroToolbarsPage)
public:
    explicit CVaroToolbarsPage(CFrameWnd* frame = nullptr);

    // The entry of the toolbar gets its check set or cleared; nothing when it is not listed.
    void ShowToolBar(CVaroToolBar* bar, BOOL shown);
    void EnableUserDefinedToolbars(BOOL enable) { userToolbars = enable; }
    CVaroToolBar* GetSelectedToolbar() const { return selectedToolbar; }
    CVaroExCheckList& GetToolbarList() { return toolbarList; }

protected:
    BOOL OnInitDialog() override;
    void OnSelectionChanged();
    void OnCheckChanged();
    void OnDoubleClick();
    void OnTextLabels();
    void OnReset();
    void OnResetAll();
    void OnNew();
    void OnRename();
    void OnDelete();

    DECLARE_MESSAGE_MAP()

private:
    BOOL IsListed(const CVaroToolBar* bar) const;
    // Adds the toolbar's entry (checked when visible), selects it and shows it at the top.
    void AddSelectedEntry(CVaroToolBar* bar, const std::string& name);
    static std::string EntryText(const CVaroToolBar* bar);
    void EnableControl(int id, BOOL enable) const;
    void ShowControl(int id, BOOL show) const;
    // Yes or No to the text of the string resource with the toolbar's name.
    BOOL Confirm(UINT promptId, const std::string& name) const;

    CVaroExCheckList toolbarList;
    BOOL showTextLabels = FALSE;
    CVaroToolBar* selectedToolbar = nullptr;
    BOOL userToolbars = FALSE;
    CFrameWnd* frame;
};
