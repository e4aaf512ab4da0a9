#include "customize/CustomizeMenuButton.h"

#include <algorithm>

#include "classlib/docview/FrameWnd.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "commandbars/ToolBar.h"

IMPLEMENT_DYNCREATE(CVaroCustomizeMenuButton, CVaroToolbarMenuButton)

CVaroCustomizeMenuButton::CVaroCustomizeMenuButton(UINT id, HMENU menu, int image, const char* text, BOOL userImage)
    : CVaroToolbarMenuButton(id, menu, image, text, userImage)
{
}

void CVaroCustomizeMenuButton::SetItem(int index, BOOL on, CVaroToolBar* bar)
{
    buttonIndex = index;
    toolBar = bar;
    if (index == resetItemIndex) {
        image = -1;
        // A toolbar of the user's own has no resource to go back to.
        if (!bar || bar->IsUserDefined() || !bar->HasResourceToRestore())
            style |= VARO_TBBS_DISABLED;
        return;
    }
    const CVaroToolbarButton* button = nullptr;
    if (bar && on && index >= 0 && index < bar->GetCount())
        button = bar->GetButton(index);
    image = button ? button->GetImage() : -1;
    userImage = button ? button->userImage : FALSE;
    ShowChecked(on);
}

void CVaroCustomizeMenuButton::ShowChecked(BOOL on)
{
    checked = on;
    if (on)
        style |= VARO_TBBS_CHECKED;
    else
        style &= ~VARO_TBBS_CHECKED;
}

int CVaroCustomizeMenuButton::ToolbarIndex() const
{
    return toolBar ? toolBar->CommandToIndex(id) : -1;
}

BOOL CVaroCustomizeMenuButton::OnClickMenuItem()
{
    if (!toolBar || !toolBar->m_hWnd)
        return FALSE;
    if (rowToggle) {
        if (toolBar->IsSiblingOnSameRow())
            toolBar->ShowWithSiblingOnTwoRows();
        else
            toolBar->ShowWithSiblingOnOneRow();
        return FALSE;
    }
    if (buttonIndex == resetItemIndex) {
        if (IsDisabled())
            return TRUE;
        // The toolbar asks the user once the drop-down has closed.
        toolBar->PostMessage(CVaroToolBar::ResetPromptMessage());
        return FALSE;
    }
    const int index = ToolbarIndex();
    if (index >= 0) {
        // A button on the toolbar is hidden or shown again, and the group
        // separator right after it with it.
        toolBar->GetButton(index)->visible = !checked;
        if (CVaroToolbarButton* next = toolBar->GetButton(index + 1); next && next->IsSeparator())
            next->visible = !checked;
        ShowChecked(!checked);
    } else if (buttonIndex >= 0 && buttonIndex < static_cast<int>(toolBar->originalItems.size())) {
        // A removed original button comes back at its original place.
        const int place = std::min(buttonIndex, toolBar->GetCount());
        toolBar->InsertButtonCopy(*toolBar->originalItems[buttonIndex], place);
        ShowChecked(TRUE);
    }
    RelayoutToolbar();
    if (auto* pane = dynamic_cast<CVaroToolBar*>(parentBar))
        pane->InvalidateButton(pane->ButtonToIndex(this));
    return TRUE;
}

void CVaroCustomizeMenuButton::RelayoutToolbar()
{
    toolBar->AdjustLayout();
    toolBar->RecalcSizeIfChanged(TRUE);
    if (CWnd* parent = toolBar->GetParent())
        parent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    toolBar->Invalidate();
    toolBar->RedrawCustomizeButton();
    if (CFrameWnd* frame = toolBar->GetParentFrame())
        frame->RecalcLayout();
    CVaroPopupMenu::UpdateAllShadows();
}
