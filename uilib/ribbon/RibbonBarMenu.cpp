// The ribbon bar's context menu: the quick access toolbar's entries, its
// place above or below the ribbon, and minimising the ribbon. It is shown
// only when the program created the library's context-menu manager.
#include "classlib/docview/FrameWnd.h"
#include "commandbars/ContextMenuManager.h"
#include "frames/FrameImpl.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonCustomize.h"
#include "ribbon/RibbonResource.h"

namespace {

// The menu's own items; commands of the quick access menu come negated.
enum : int
{
    CustomizeTitleItem = -2,
    CustomizeItem = -102,
    ShowBelowItem = -103,
    ShowAboveItem = -104,
    AddItem = -105,
    RemoveItem = -106,
    MinimizeItem = -107,
    RestoreItem = -108
};

std::string Text(UINT id)
{
    char text[256] = {};
    LoadStringA(AfxGetResourceHandle(), id, text, sizeof text);
    return text;
}

void Append(HMENU menu, int id, const std::string& text, UINT flags = 0)
{
    AppendMenuA(menu, MF_STRING | flags, static_cast<UINT_PTR>(static_cast<UINT>(id)), text.c_str());
}

} // namespace

BOOL CVaroRibbonBar::ShowContextMenu(CWnd* host, int x, int y, CVaroBaseRibbonElement* element)
{
    DeactivateKeyboardFocus(TRUE);
    if (timer1Running) {
        KillTimer(1);
        timer1Running = FALSE;
    }
    CVaroContextMenuManager* manager = GetContextMenuManager();
    if ((GetAsyncKeyState(VK_LBUTTON) < 0 && GetAsyncKeyState(VK_RBUTTON) < 0) || !manager)
        return FALSE;
    CVaroPopupMenu* hostPopup = host && host->GetParent() ? dynamic_cast<CVaroPopupMenu*>(host->GetParent()) : nullptr;

    const HMENU menu = CreatePopupMenu();
    if (quickAccessMenuMode) {
        Append(menu, CustomizeTitleItem, Text(IDS_VARO_RIBBON_QAT_CUSTOMIZE_TITLE));
        for (UINT id : quickAccessToolbar.defaultIds) {
            CVaroBaseRibbonElement* found = FindByID(id, FALSE);
            if (!found)
                continue;
            std::string text = found->GetText();
            if (text.empty()) {
                found->LoadTooltipFromResource();
                text = found->toolTip;
            }
            Append(menu, -static_cast<int>(id), text,
                   quickAccessToolbar.FindByID(id) ? MF_CHECKED : MF_UNCHECKED);
        }
    } else if (element) {
        if (element->CanBeAddedToQuickAccessToolbar() &&
            (!quickAccessToolbar.FindByID(element->GetID()) || !element->HasCommand()))
            Append(menu, AddItem, Text(IDS_VARO_RIBBON_QAT_ADD));
        else if (element->quickAccess)
            Append(menu, RemoveItem, Text(IDS_VARO_RIBBON_QAT_REMOVE));
    }
    if (GetMenuItemCount(menu) > 0)
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    Append(menu, CustomizeItem,
           Text(quickAccessMenuMode ? IDS_VARO_RIBBON_QAT_MORE_COMMANDS : IDS_VARO_RIBBON_QAT_CUSTOMIZE));
    if (IsQuickAccessToolbarOnTop())
        Append(menu, ShowBelowItem, Text(quickAccessMenuMode ? IDS_VARO_RIBBON_QAT_BELOW : IDS_VARO_RIBBON_QAT_SHOW_BELOW));
    else
        Append(menu, ShowAboveItem, Text(quickAccessMenuMode ? IDS_VARO_RIBBON_QAT_ABOVE : IDS_VARO_RIBBON_QAT_SHOW_ABOVE));
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    if (IsMinimized())
        Append(menu, RestoreItem, Text(IDS_VARO_RIBBON_MINIMIZE), MF_CHECKED);
    else
        Append(menu, MinimizeItem, Text(IDS_VARO_RIBBON_MINIMIZE));

    const HWND hostWindow = host ? host->GetSafeHwnd() : nullptr;
    const BOOL wasTracking = manager->trackingForPopup;
    if (hostPopup)
        manager->trackingForPopup = TRUE;
    const int chosen = static_cast<int>(manager->TrackMenu(menu, x, y, host));
    manager->trackingForPopup = wasTracking;
    if (!::IsWindow(hostWindow)) {
        DestroyMenu(menu);
        return FALSE;
    }
    if (element) {
        element->highlighted = FALSE;
        if (CVaroBaseRibbonElement* open = element->FindDroppedDown()) {
            open->ReleasePopupMenu();
            element->droppedDown = FALSE;
        }
        element->Redraw();
    }
    BOOL layout = FALSE;
    auto forgetElement = [&] {
        if (element == highlightedElement)
            highlightedElement = nullptr;
        if (element == pressedElement)
            pressedElement = nullptr;
    };
    switch (chosen) {
    case RestoreItem:
    case MinimizeItem:
        if (activeCategory)
            activeCategory->ShowPanels(chosen == RestoreItem);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        break;
    case RemoveItem:
        forgetElement();
        quickAccessToolbar.RemoveCopy(*element);
        layout = TRUE;
        break;
    case AddItem:
        layout = element->OnAddToQuickAccessToolbar(&quickAccessToolbar);
        break;
    case ShowAboveItem:
    case ShowBelowItem:
        SetQuickAccessToolbarOnTop(chosen == ShowAboveItem);
        layout = TRUE;
        break;
    case CustomizeItem:
        forgetElement();
        if (hostPopup)
            hostPopup->SendMessage(WM_CLOSE);
        DestroyMenu(menu);
        if (CWnd* frame = GetParent(); frame && !frame->SendMessage(customizeMessage, 0, reinterpret_cast<LPARAM>(this))) {
            CVaroRibbonCustomize sheet(frame, this);
            sheet.DoModal();
        }
        return TRUE;
    default: {
        CVaroBaseRibbonElement* target = chosen < 0 ? FindByID(static_cast<UINT>(-chosen), FALSE) : nullptr;
        if (!quickAccessMenuMode || !target || chosen == CustomizeTitleItem) {
            if (hostPopup && hostPopup->GetSafeHwnd())
                CVaroPopupMenu::SetActivePopup(hostPopup);
            DestroyMenu(menu);
            return FALSE;
        }
        if (quickAccessToolbar.FindByID(target->GetID()))
            quickAccessToolbar.RemoveCopy(*target);
        else
            quickAccessToolbar.InsertCopy(*target);
        layout = TRUE;
        break;
    }
    }
    if (hostPopup && ::IsWindow(hostPopup->GetSafeHwnd()))
        hostPopup->SendMessage(WM_CLOSE);
    if (layout)
        Relayout();
    DestroyMenu(menu);
    return TRUE;
}
