#pragma once
// The list of ribbon commands in the customisation dialogs: each row is a
// ribbon element drawn with its small image, the row's text and, for an
// element with a menu, an arrow. A list may own a separator entry that
// stands for the separators of the quick access toolbar (command 0).
#include <windows.h>

#include <memory>
#include <vector>

#include "classlib/controls/ListBox.h"
#include "ribbon/RibbonSeparator.h"

class CVaroBaseRibbonElement;
class CVaroRibbonBar;
class CVaroRibbonCategory;

class CVaroRibbonCommandsListBox : public CListBox
{
public:
    CVaroRibbonCommandsListBox(CVaroRibbonBar* bar, BOOL withSeparator);

    // Rows are as tall as the library's text and a margin.
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;

    // The list holds these elements (with their menu items when deep),
    // the first one selected.
    void FillWithElements(const std::vector<CVaroBaseRibbonElement*>& elements, BOOL deep, BOOL skipSeparators);
    // The elements of these commands (0: the separator entry); commands the
    // ribbon has no element for are left out.
    void FillWithCommands(const std::vector<UINT>& ids, BOOL deep);
    // Every command of the category, then the separator entry when the list has one.
    void FillWithCategory(CVaroRibbonCategory* category);
    CVaroBaseRibbonElement* GetSelectedElement() const;
    CVaroBaseRibbonElement* GetElement(int index) const;
    // The first row of the command, or -1.
    int IndexOfCommand(UINT command) const;
    // FALSE when the command is listed already (separators may repeat).
    BOOL AppendElement(CVaroBaseRibbonElement* element, BOOL select = TRUE, BOOL deep = FALSE);
    CVaroRibbonSeparator* GetSeparatorEntry() const { return separatorEntry.get(); }
    int GetTextOffset() const { return textOffset; }

private:
    // The text column starts right of the widest small image listed.
    void UpdateTextOffset();

    CVaroRibbonBar* ribbonBar;
    int textOffset = 0;
    std::unique_ptr<CVaroRibbonSeparator> separatorEntry;
};
