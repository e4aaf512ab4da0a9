#pragma once
// The one large button a collapsed panel shows: the panel's name with its
// icon and an arrow; a click or its key tip opens the whole panel as a popup.
#include "ribbon/RibbonButton.h"

class CVaroRibbonDefaultPanelButton : public CVaroRibbonButton
{
    DECLARE_DYNCREATE(CVaroRibbonDefaultPanelButton)
public:
    // --- What the looks read --------------------------------------------------
    // The panel's icon, drawn as the button's large image.
    HICON image = nullptr;
    int labelLines = 1;
    CVaroRibbonPanel* panel = nullptr;

    CVaroRibbonPanel* GetParentPanel() const override { return panel; }
    // The panel's icon centred in the area (a copy draws its source's).
    void DrawLargeImage(HDC dc, RECT area) const;

    BOOL IsCollapsedPanelButton() const override { return TRUE; }
    SIZE GetRegularSize(HDC dc) override;
    SIZE GetImageSize(int type) const override;
    void OnDraw(HDC dc) override;
    void DrawImage(HDC dc, int type, RECT where) override;
    void DrawInList(HDC dc, const std::string& text, int textOffset, RECT where, BOOL selected,
                    BOOL highlighted) override;
    std::string GetToolTipText() const override { return name; }
    void OnLButtonDown(POINT point) override;
    void OnLButtonUp(POINT) override {}
    BOOL OnKey(BOOL menuKey) override;
    BOOL HasMenu() const override { return TRUE; }
    void CopyFrom(const CVaroBaseRibbonElement& from) override;
    void OnAfterLayout(HDC dc) override;
};
