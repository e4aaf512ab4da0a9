#pragma once
// A toolbar button that stands for the commands of a hidden source toolbar:
// a click runs its current command; held down for 500 ms it drops down a
// frame with the source toolbar's buttons, and the one released on runs and
// becomes the current command, whose image the button then shows.
#include <windows.h>

#include <string>

#include "commandbars/ToolbarButton.h"

class CVaroDropDownFrame;
class CVaroDropDownToolBar;
class CVaroToolBar;

class CVaroDropDownToolbarButton : public CVaroToolbarButton
{
    DECLARE_DYNCREATE(CVaroDropDownToolbarButton)
public:
    CVaroDropDownToolbarButton() { locked = TRUE; }
    CVaroDropDownToolbarButton(const std::string& groupName, CVaroDropDownToolBar* source);
    ~CVaroDropDownToolbarButton() override;

    // The command becomes the current one, with the image its source button shows.
    void SetDefaultCommand(UINT command);
    // Opens the frame beside the button; FALSE without a source toolbar or while one is open.
    BOOL DropDownToolbar(CWnd* window);

    void CopyFrom(const CVaroToolbarButton& other) override;
    SIZE CalculateSize(HDC dc, SIZE defaultSize, BOOL horizontal) override;
    void OnDraw(HDC dc, RECT rect, CVaroToolBarImages* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder, BOOL grayDisabled) override;
    BOOL OnClick(CWnd* parent, BOOL delayed) override;
    BOOL OnClickUp() override;
    BOOL IsDroppedDown() const override { return frame != nullptr; }
    void OnParentChanged(CWnd* parent) override;
    void OnCancelMode() override;
    // Its picture and text come from the source toolbar: the customise menu offers no other.
    BOOL OnCustomizeMenu(HMENU menu) override;
    // Drawn through the base drawing, the picture takes the whole narrowed area.
    BOOL IsExtraSizeAvailable() const override;
    // The list shows the group's name.
    int DrawInCustomizeList(HDC dc, RECT rect, BOOL selected) override;
    // On a menu the group becomes a sub-menu of the source toolbar's commands.
    BOOL ExportToMenuButton(CVaroToolbarMenuButton& menuButton) const override;
    // Saved with the source toolbar's resource id; loading finds that toolbar again.
    ArchiveButton ToArchive() const override;
    void FromArchive(const ArchiveButton& archived) override;
    // The frame forgets it when its window goes.
    void OnFrameDestroyed();

    CVaroDropDownToolBar* sourceToolBar = nullptr;
    std::string name;
    CVaroDropDownFrame* frame = nullptr;
    UINT_PTR holdTimer = 0;
    int currentImage = -1;
    BOOL currentUserImage = FALSE;
    BOOL internalDraw = FALSE;

    static inline UINT holdDelay = 500;

private:
    static void CALLBACK OnHoldTimer(HWND window, UINT, UINT_PTR timer, DWORD);
    void KillHoldTimer();
    void Repaint();
};
