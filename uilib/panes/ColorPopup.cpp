#include "panes/ColorPopup.h"

#include "classlib/docview/FrameWnd.h"
#include "commandbars/ToolBar.h"
#include "docking/BaseControlBar.h"
#include "panes/ColorMenuButton.h"

IMPLEMENT_DYNAMIC(CColorPopup, CVaroPopupMenu)

BEGIN_MESSAGE_MAP(CColorPopup, CVaroPopupMenu)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

constexpr UINT gridId = 1;
// Tooltips and fly-by (CBRS_TOOLTIPS, CBRS_FLYBY).
constexpr DWORD tooltipStyles = 0x30;
constexpr DWORD gridStyle = WS_CHILD | VARO_CBRS_GRIPPER | VARO_CBRS_HIDE_INPLACE | tooltipStyles;

} // namespace

CColorPopup::CColorPopup(const std::vector<COLORREF>& colours, COLORREF selected, const char* automaticLabel,
                         const char* otherLabel, const char* documentLabel,
                         const std::vector<COLORREF>& documentColours, int columns, int rowsDockedHorizontally,
                         int columnsDockedVertically, COLORREF automatic, UINT command, BOOL standardDialog)
    : colorBar(std::make_unique<CVaroColorBar>(colours, selected, automaticLabel, otherLabel, documentLabel,
                                               documentColours, columns, rowsDockedHorizontally,
                                               columnsDockedVertically, automatic, command))
{
    colorBar->standardDialog = standardDialog;
}

CColorPopup::CColorPopup(CVaroRibbonColorButton* ribbonButton, const std::vector<COLORREF>& colours,
                         COLORREF selected, const char* automaticLabel, const char* otherLabel,
                         const char* documentLabel, const std::vector<COLORREF>& documentColours, int columns,
                         COLORREF automatic, UINT command)
    : colorBar(std::make_unique<CVaroColorBar>(ribbonButton, colours, selected, automaticLabel, otherLabel,
                                               documentLabel, documentColours, columns, automatic, command))
{
}

int CColorPopup::OnCreate(LPCREATESTRUCTA create)
{
    if (CVaroToolBar::IsCustomizeMode() && !allowedInCustomizeMode)
        return -1;
    // The window alone: the grid is made here, not as a menu's items.
    if (CWnd::OnCreate(create) == -1)
        return -1;
    const BOOL visibleAtOnce = animationDone || CVaroToolBar::IsCustomizeMode();
    if (!colorBar->Create(this, gridStyle | (visibleAtOnce ? WS_VISIBLE : 0), gridId, nullptr, 0, 0, 0))
        return -1;
    colorBar->SetOwner(GetParent());
    colorBar->SetBarStyle((colorBar->GetBarStyle() | tooltipStyles) & ~(VARO_CBRS_GRIPPER | VARO_CBRS_BORDER_ANY));
    return 0;
}

CVaroToolBar* CColorPopup::CreateTearOffBar(CFrameWnd* frame, UINT id, const std::string& name)
{
    auto* button = dynamic_cast<CVaroColorMenuButton*>(parentButton);
    if (!button || !frame)
        return nullptr;
    auto bar = std::make_unique<CVaroColorBar>(*colorBar, button->id);
    if (!bar->Create(frame, WS_CHILD | WS_VISIBLE | VARO_CBRS_GRIPPER | VARO_CBRS_HIDE_INPLACE, id, nullptr, 0, 0, 0))
        return nullptr;
    bar->SetWindowText(name.c_str());
    bar->SetBarStyle(bar->GetBarStyle() | tooltipStyles);
    bar->EnableDocking(VARO_CBRS_ALIGN_ANY);
    return bar.release();
}
