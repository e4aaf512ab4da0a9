#pragma once
// The menu of the ribbon's application button: a column of commands on the
// left (whose sub-menus open over the right-hand area), the recent files on
// the right and a row of buttons along the bottom. It is laid out as a menu
// inside a ribbon popup and draws the application button over the popup's
// corner, so that the button looks part of the menu.
#include "ribbon/RibbonButtonsGroup.h"
#include "ribbon/RibbonPanel.h"

class CRecentFileList;

// The application's recent files as numbered buttons (commands 0xE110 + i).
class CVaroRibbonRecentFilesList : public CVaroRibbonButtonsGroup
{
    DECLARE_DYNCREATE(CVaroRibbonRecentFilesList)
public:
    CVaroRibbonRecentFilesList() = default;
    explicit CVaroRibbonRecentFilesList(const char* caption) { name = caption ? caption : ""; }

    // The list it shows; null: the application's.
    CRecentFileList* files = nullptr;

    // A caption label, then one button per file with a display name.
    void Fill();
    SIZE GetCompactSize(HDC dc) override;
    SIZE GetRegularSize(HDC dc) override { return GetCompactSize(dc); }
    void OnAfterLayout(HDC dc) override;
    void OnDraw(HDC dc) override;
    BOOL HandleKey(UINT key) override;
    BOOL IsStandalone() const override { return FALSE; }
    void CopyFrom(const CVaroBaseRibbonElement& from) override;
};

class CVaroRibbonMainPanel : public CVaroRibbonPanel
{
    DECLARE_DYNCREATE(CVaroRibbonMainPanel)
public:
    CVaroRibbonMainPanel();

    int bottomElementCount = 0;
    BOOL hasRecentList = FALSE;
    RECT menuElementsRect = {};
    int topMargin = 0;
    // The ribbon's application button (not owned).
    CVaroBaseRibbonElement* mainButton = nullptr;

    // The list after the command column (owned by the panel).
    void AddRecentFilesList(CVaroRibbonRecentFilesList* list);
    // A button of the bottom row (owned by the panel).
    void AddToBottom(CVaroBaseRibbonElement* element);
    int GetCommandCount() const;
    CVaroRibbonRecentFilesList* GetRecentFilesList() const;

    void CopyFrom(const CVaroRibbonPanel& from) override;
    BOOL IsMainPanel() const override { return TRUE; }
    BOOL GetPopupPlacement(RECT& placement) override;
    void ComputeWidths(HDC dc, int height) override;
    // Inserts at the end of the command column.
    void Add(CVaroBaseRibbonElement* element) override;
    BOOL IsLayoutFixed() const override { return TRUE; }
    void DoPaint(HDC dc) override;
    void Arrange(HDC dc, RECT area) override;
    void DrawPopupBorder(HDC dc, CVaroRibbonPanelMenuBar* menuBar) override;
    CVaroBaseRibbonElement* OnButtonPress(POINT point) override;

private:
    // The application button's rectangle in the popup, or empty.
    RECT MainButtonRect() const;
    void DrawMainButton(HDC dc);
};
