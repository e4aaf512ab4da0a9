#pragma once
// The chevron at the end of a docked toolbar: the buttons that do not fit,
// offered in its popup menu, and the toolbar's customise command.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "commandbars/ToolbarMenuButton.h"

class CVaroPopupMenuBar;
class CVaroToolBar;

class CCustomizeButton : public CVaroToolbarMenuButton
{
    DECLARE_DYNCREATE(CCustomizeButton)
public:
    CCustomizeButton() = default;
    CCustomizeButton(UINT command, const std::string& commandText);

    void CopyFrom(const CVaroToolbarButton& other) override;
    SIZE CalculateSize(HDC dc, SIZE defaultSize, BOOL horizontal) override;
    void OnDraw(HDC dc, RECT rect, CVaroToolBarImages* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder, BOOL grayDisabled) override;
    void OnParentChanged(CWnd* parent) override;
    void OnCancelMode() override;
    // The popup holds items of its own, not a Windows menu.
    HMENU BuildMenu() const override { return nullptr; }
    CVaroPopupMenu* CreatePopupMenuObject() override;
    BOOL HasOwnPopupContent() const override { return TRUE; }
    BOOL CanBeStored() const override { return FALSE; }
    BOOL HaveHotBorder() const override { return FALSE; }
    BOOL IsEditable() const override { return FALSE; }
    // Runs the hidden button behind the popup's item; FALSE when the item is not the popup's.
    virtual BOOL InvokeHiddenButton(CVaroPopupMenuBar* bar, CVaroToolbarButton* item);

    // The menu under "&Add or Remove Buttons": a sub-menu per toolbar (its
    // name and the text of the placeholder, command 1, that the frame
    // replaces by the toolbar's buttons), then the customise command.
    static HMENU BuildAddOrRemoveMenu(const std::vector<std::pair<std::string, std::string>>& toolbars,
                                      UINT command, const std::string& commandText);
    // The text of one of the library's own strings.
    static std::string LibraryString(UINT id);
    // The short name of a command: its string after the first line feed, up to the next.
    static std::string CommandName(UINT id);

    BOOL IsPipeStyle() const { return pipeStyle && !onRebar; }
    SIZE GetExtraSize() const { return IsPipeStyle() ? extraSize : SIZE{0, 0}; }

    // The toolbar's buttons that did not fit, in order (not owned).
    std::vector<CVaroToolbarButton*> hiddenButtons;
    // 0: none.
    UINT customizeCommand = 0;
    std::string customizeText;
    CVaroToolBar* toolBar = nullptr;
    BOOL collapsed = FALSE;
    BOOL pipeStyle = TRUE;
    BOOL onRebar = FALSE;
    BOOL rightAligned = TRUE;
    SIZE extraSize = {};
    BOOL defaultDraw = TRUE;

private:
    // The toolbars the add-or-remove menu offers: every visible one with a
    // chevron on this toolbar's dock row, or this toolbar alone off a row.
    std::vector<CVaroToolBar*> RowToolBars() const;
    void AddCustomizeItems(CVaroPopupMenu& popup);
};
