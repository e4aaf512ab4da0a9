#include "panes/ToolBoxBar.h"

#include "panes/ToolBox.h"

IMPLEMENT_DYNCREATE(CVaroToolBoxBar, CVaroOutlookBar)

void CVaroToolBoxBar::OnActiveTabChanged(int index)
{
    if (auto* box = dynamic_cast<CVaroToolBox*>(GetParent()))
        box->UpdateScrollButtons(index);
}

void CVaroToolBoxBar::OnScrollButtonClick(BOOL down)
{
    if (auto* box = dynamic_cast<CVaroToolBox*>(GetParent()))
        box->ScrollActivePage(down);
}
