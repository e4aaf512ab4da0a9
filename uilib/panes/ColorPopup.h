#pragma once
// The popup window of a colour menu button (or of the ribbon's colour
// button): a popup menu whose bar is a colour grid. Torn off, it leaves a
// stand-alone colour toolbar with the button's command.
#include <windows.h>

#include <memory>
#include <vector>

#include "commandbars/PopupMenu.h"
#include "panes/ColorBar.h"

class CVaroRibbonColorButton;

class CColorPopup : public CVaroPopupMenu
{
    DECLARE_DYNAMIC(CColorPopup)
public:
    CColorPopup(const std::vector<COLORREF>& colours, COLORREF selected, const char* automaticLabel,
                const char* otherLabel, const char* documentLabel, const std::vector<COLORREF>& documentColours,
                int columns, int rowsDockedHorizontally, int columnsDockedVertically, COLORREF automatic,
                UINT command, BOOL standardDialog);
    CColorPopup(CVaroRibbonColorButton* ribbonButton, const std::vector<COLORREF>& colours, COLORREF selected,
                const char* automaticLabel, const char* otherLabel, const char* documentLabel,
                const std::vector<COLORREF>& documentColours, int columns, COLORREF automatic, UINT command);

    CVaroPopupMenuBar* GetMenuBar() const override { return colorBar.get(); }
    CVaroColorBar* GetColorBar() const { return colorBar.get(); }
    CVaroToolBar* CreateTearOffBar(CFrameWnd* frame, UINT id, const std::string& name) override;

    BOOL allowedInCustomizeMode = FALSE;

protected:
    int OnCreate(LPCREATESTRUCTA create);

    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CVaroColorBar> colorBar;
};
