#pragma once
// The Tools page's list of user tools: an editable list whose items carry
// the tools. Adding, deleting, renaming and moving an item does the same to
// the tool in the user-tools manager at once.
#include "panes/EditListBox.h"

class CVaroToolsPage;
class CVaroUserTool;

class CToolsList : public CVaroEditListBox
{
public:
    explicit CToolsList(CVaroToolsPage& page) : page(page) {}

    // The tool of the item, or null.
    CVaroUserTool* ToolAt(int index) const;

    void OnSelectionChanged() override;
    BOOL OnBeforeRemoveItem(int index) override;
    void OnAfterAddItem(int index) override;
    void OnAfterRenameItem(int index) override;
    void OnAfterMoveItemUp(int index) override;
    void OnAfterMoveItemDown(int index) override;

private:
    CVaroToolsPage& page;
};
