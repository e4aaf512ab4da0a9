#include "commandbars/ToolbarMenuButtonsButton.h"

#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroToolbarMenuButtonsButton, CVaroToolbarButton)

CVaroToolbarMenuButtonsButton::CVaroToolbarMenuButtonsButton(UINT command) : systemCommand(command)
{
    // The id makes a click reach the menu bar, which sends the system command.
    id = command;
}

void CVaroToolbarMenuButtonsButton::CopyFrom(const CVaroToolbarButton& other)
{
    CVaroToolbarButton::CopyFrom(other);
    if (const auto* button = dynamic_cast<const CVaroToolbarMenuButtonsButton*>(&other))
        systemCommand = button->systemCommand;
}

SIZE CVaroToolbarMenuButtonsButton::CalculateSize(HDC, SIZE, BOOL)
{
    return {GetSystemMetrics(SM_CXMENUSIZE), GetSystemMetrics(SM_CYMENUSIZE)};
}

void CVaroToolbarMenuButtonsButton::OnDraw(HDC dc, RECT area, CVaroToolBarImages*, BOOL, BOOL, BOOL highlighted,
                                           BOOL, BOOL)
{
    GetVisualManager()->OnDrawMenuSystemButton(dc, area, systemCommand, style, highlighted);
}
