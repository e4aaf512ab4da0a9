#pragma once
// The row of small command buttons shown above or below the ribbon: copies of
// ribbon elements chosen by command id, separators, and always last the
// customise button. Elements that do not fit are collected by the customise
// button, which then opens them in a popup; otherwise it opens the ribbon's
// quick access menu. Key tips are numbered 1-9, 09-01, 0a-0z.
#include <string>
#include <vector>

#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonButtonsGroup.h"

class CVaroRibbonQuickAccessCustomizeButton : public CVaroRibbonButton
{
    DECLARE_DYNCREATE(CVaroRibbonQuickAccessCustomizeButton)
public:
    CVaroRibbonQuickAccessCustomizeButton();

    // The elements that did not fit in the row (not owned).
    std::vector<CVaroBaseRibbonElement*> hiddenElements;
    std::string overflowTip;

    SIZE GetImageSize(int type) const override;
    SIZE GetCompactSize(HDC dc) override;
    SIZE GetRegularSize(HDC dc) override { return GetCompactSize(dc); }
    std::string GetToolTipText() const override;
    void OnDraw(HDC dc) override;
    void OnLButtonDown(POINT point) override;
    void OnLButtonUp(POINT) override {}
    void OpenPopup() override { OnLButtonDown({rect.left, rect.top}); }
    RECT PlaceKeyTip(HDC dc, BOOL menuKey) override;
    BOOL OnKey(BOOL menuKey) override;
    void CopyFrom(const CVaroBaseRibbonElement& from) override;
    BOOL HasMenu() const override { return TRUE; }
    BOOL IsTabStop() const override { return TRUE; }
    BOOL CanBeAddedToQuickAccessToolbar() const override { return FALSE; }
};

class CVaroRibbonQuickAccessToolbar : public CVaroRibbonButtonsGroup
{
    DECLARE_DYNCREATE(CVaroRibbonQuickAccessToolbar)
public:
    // The first command list it was given, restored by Reset.
    std::vector<UINT> defaultIds;
    std::vector<BOOL> defaultVisible;
    // The part covered by the elements, up to the customise button.
    RECT commandsRect = {};

    SIZE GetRegularSize(HDC dc) override;
    void OnAfterLayout(HDC dc) override;
    BOOL HasPinnedLastElement() const override { return TRUE; }

    // Rebuilds the elements as copies of the bar's elements with these ids (0:
    // a separator); without a button the present last element stays the
    // customise button.
    void RebuildFromCommands(CVaroRibbonBar* bar, const std::vector<UINT>& ids,
                             CVaroRibbonQuickAccessCustomizeButton* customizeButton = nullptr);
    void RebuildFromCommands(const std::vector<UINT>& ids) { RebuildFromCommands(GetRibbonBar(), ids); }
    void CollectCommands(std::vector<UINT>& ids) const;
    // A copy of the element before the customise button.
    void InsertCopy(const CVaroBaseRibbonElement& element);
    void AddCopyOf(const CVaroBaseRibbonElement& element) { InsertCopy(element); }
    // Removes the first copy with the element's command id.
    void RemoveCopy(const CVaroBaseRibbonElement& element);
    void AddDefaultEntry(UINT command, BOOL visible = TRUE);
    void CollectDefaultCommands(std::vector<UINT>& ids) const;
    void UpdateHiddenElements();
    void UpdateKeys();
    CVaroRibbonQuickAccessCustomizeButton* GetCustomizeButton() const;
};
