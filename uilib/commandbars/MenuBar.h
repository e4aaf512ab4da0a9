#pragma once
// The frame's menu as a dockable toolbar of menu buttons: built from the
// frame's Windows menu and rebuilt whenever the frame shows another one,
// stretched over its own dock row, and operated by mouse and keyboard.
#include <windows.h>

#include "commandbars/ToolBar.h"

class CVaroMenuBar : public CVaroToolBar
{
    DECLARE_DYNCREATE(CVaroMenuBar)
public:
    CVaroMenuBar();

    // Builds the bar from a menu; default: it is the frame's menu while no
    // document is open; force: rebuilt even when it is the menu shown.
    virtual void CreateFromMenu(HMENU menu, BOOL isDefault = FALSE, BOOL force = FALSE);
    HMENU GetMenu() const { return currentMenu; }
    HMENU GetDefaultMenu() const { return defaultMenu; }
    void SetDefaultMenuResId(UINT id) { defaultMenuResId = id; }

    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    SIZE CalcLayout(DWORD mode, int length = -1) override;
    int GetRowHeight() const override;
    int GetColumnWidth() const override;
    BOOL IsTextOnlyButton(const CVaroToolbarButton* button) const override;
    int GetAvailableExpandSize() const override;
    INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* info) const override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL AllowsExtraButtonBorder() const override { return FALSE; }

    int OnCreate(LPCREATESTRUCTA create);

    // Library-wide switches saved with the toolbar parameters.
    static inline BOOL recentlyUsedMenus = TRUE;
    static inline BOOL showAllMenusAfterDelay = TRUE;

    CWnd* ownerFrame = nullptr;
    HMENU currentMenu = nullptr;
    HMENU defaultMenu = nullptr;
    UINT defaultMenuResId = 0;
    BOOL showArrows = FALSE;
    // Some item shows an image: rows take the toolbar button height.
    BOOL anyImage = FALSE;

protected:
    DECLARE_MESSAGE_MAP()

private:
    void MoveHighlight(BOOL forward);
};
