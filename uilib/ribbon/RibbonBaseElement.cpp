#include "ribbon/RibbonBaseElement.h"

#include <algorithm>

#include "classlib/controls/ListBox.h"
#include "classlib/docview/MDIFrameWnd.h"
#include "classlib/res/FrameworkResource.h"
#include "commandbars/KeyboardManager.h"
#include "commandbars/ToolBar.h"
#include "frames/FrameImpl.h"
#include "frames/MDIFrameWnd.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonCategory.h"
#include "ribbon/RibbonCmdUI.h"
#include "ribbon/RibbonKeyTip.h"
#include "ribbon/RibbonPanel.h"
#include "ribbon/RibbonPanelMenu.h"
#include "ribbon/RibbonQuickAccessToolbar.h"
#include "theme/GlobalData.h"
#include "theme/MenuImages.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNAMIC(CVaroBaseRibbonElement, CObject)

std::string StripAmpersands(const std::string& text)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            result += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '&') {
            result += '&';
            ++i;
        }
    }
    return result;
}

CVaroBaseRibbonElement* CreateElementCopy(const CVaroBaseRibbonElement& element)
{
    CObject* made = element.GetRuntimeClass()->CreateObject();
    auto* copy = dynamic_cast<CVaroBaseRibbonElement*>(made);
    if (!copy) {
        delete made;
        return nullptr;
    }
    copy->CopyFrom(element);
    return copy;
}

CVaroBaseRibbonElement::CVaroBaseRibbonElement() = default;

CVaroBaseRibbonElement::~CVaroBaseRibbonElement()
{
    if (popupMenu) {
        popupMenu->SetParentRibbonElement(nullptr);
        ReleasePopupMenu();
    }
}

void CVaroBaseRibbonElement::SetText(const char* text)
{
    name = text ? text : "";
    if (const size_t feed = name.find('\n'); feed != std::string::npos) {
        keys = name.substr(feed + 1);
        name.resize(feed);
    }
}

void CVaroBaseRibbonElement::SetKeyTipKeys(const char* plain, const char* menu)
{
    keys = plain ? plain : "";
    menuKeys = menu ? menu : "";
}

std::string CVaroBaseRibbonElement::GetToolTipText() const
{
    if (droppedDown)
        return {};
    std::string tip = toolTip;
    CFrameWnd* frame = VaroGetParentFrame(GetParentWnd());
    if (!frame || !HasCommand())
        return tip;
    std::string shortcut;
    BOOL found = CVaroKeyboardManager::FindDefaultAccelerator(id, shortcut, frame, TRUE);
    if (!found)
        if (CFrameWnd* active = frame->GetActiveFrame(); active && active != frame)
            found = CVaroKeyboardManager::FindDefaultAccelerator(id, shortcut, active, FALSE);
    if (found && !shortcut.empty())
        tip += " (" + shortcut + ")";
    return tip;
}

void CVaroBaseRibbonElement::OnAfterLayout(HDC)
{
    if (toolTip.empty())
        LoadTooltipFromResource();
}

void CVaroBaseRibbonElement::SetParentRibbonBar(CVaroRibbonBar* bar)
{
    parentBar = bar;
}

BOOL CVaroBaseRibbonElement::CanBeAddedToQuickAccessToolbar() const
{
    return HasCommand() && !CVaroToolBar::IsDynamicCommand(id);
}

BOOL CVaroBaseRibbonElement::StretchToHeight(HDC, int height)
{
    if (!IsStretchable() || compactMode)
        return FALSE;
    rect.bottom = rect.top + height;
    return TRUE;
}

BOOL CVaroBaseRibbonElement::DrawMenuImage(HDC dc, RECT where)
{
    DrawImage(dc, 1, where);
    return TRUE;
}

void CVaroBaseRibbonElement::CopyFrom(const CVaroBaseRibbonElement& from)
{
    id = from.id;
    data = from.data;
    textBesideLargeImage = from.textBesideLargeImage;
    name = from.name;
    keys = from.keys;
    menuKeys = from.menuKeys;
    parentCategory = from.parentCategory;
    parentGroup = from.parentGroup;
    toolTip = from.toolTip;
    description = from.description;
    quickAccess = from.quickAccess;
    radio = from.radio;
    windowListItem = from.windowListItem;
    groupSkin = from.groupSkin;
    separatorLike = from.separatorLike;
}

void CVaroBaseRibbonElement::SetSourceElement(CVaroBaseRibbonElement* element)
{
    while (element && element->source)
        element = element->source;
    source = element;
}

int CVaroBaseRibbonElement::AddToListBox(CListBox* list, BOOL)
{
    if (!HasCommand() || (id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST))
        return -1;
    LoadTooltipFromResource();
    const std::string text = StripAmpersands(toolTip.empty() ? name : toolTip);
    const int index = list->AddString(text.c_str());
    if (index >= 0)
        list->SetItemDataPtr(index, this);
    return index;
}

void CVaroBaseRibbonElement::ReleasePopupMenu()
{
    CVaroPopupMenu* popup = popupMenu;
    popupMenu = nullptr;
    if (popup && ::IsWindow(popup->GetSafeHwnd()) && !popup->IsInCommand()) {
        popup->SetParentRibbonElement(nullptr);
        popup->CloseMenu(FALSE);
        droppedDown = FALSE;
    }
}

void CVaroBaseRibbonElement::LoadTooltipFromResource()
{
    toolTip.clear();
    description.clear();
    if (!HasCommand())
        return;
    char text[1024] = {};
    if (LoadStringA(AfxGetResourceHandle(), id, text, sizeof text) <= 0 || !text[0])
        return;
    const std::string whole = text;
    const size_t feed = whole.find('\n');
    description = whole.substr(0, feed);
    if (feed != std::string::npos)
        toolTip = StripAmpersands(whole.substr(feed + 1));
}

BOOL CVaroBaseRibbonElement::OnAddToQuickAccessToolbar(CVaroRibbonQuickAccessToolbar* toolbar)
{
    toolbar->AddCopyOf(*this);
    return TRUE;
}

void CVaroBaseRibbonElement::Redraw()
{
    if (IsRectEmpty(&rect))
        return;
    CWnd* host = parentMenuBar ? static_cast<CWnd*>(parentMenuBar) : GetParentWnd();
    if (host && host->GetSafeHwnd())
        ::RedrawWindow(host->GetSafeHwnd(), &rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

HFONT CVaroBaseRibbonElement::KeyTipFont()
{
    return uiGlobals.fontRegular;
}

SIZE CVaroBaseRibbonElement::MeasureKeyTip(HDC dc)
{
    if (parentMenuBar && !quickAccess && keys.size() < 2) {
        const size_t amp = name.find('&');
        if (amp != std::string::npos && amp + 1 < name.size())
            keys = name.substr(amp + 1, 1);
    }
    if (keys.empty())
        return {0, 0};
    SIZE letter = {}, text = {};
    GetTextExtentPoint32A(dc, "O", 1, &letter);
    GetTextExtentPoint32A(dc, keys.c_str(), static_cast<int>(keys.size()), &text);
    return {std::max(letter.cx, text.cx) + 10, std::max(letter.cy, text.cy) + 2};
}

BOOL CVaroBaseRibbonElement::DrawKeyTip(HDC dc, RECT where, BOOL menuKey)
{
    if (keys.empty())
        return FALSE;
    GetVisualManager()->OnDrawRibbonKeyTip(dc, this, where, menuKey ? menuKeys : keys);
    return TRUE;
}

BOOL CVaroBaseRibbonElement::OnKey(BOOL)
{
    if (disabled)
        return FALSE;
    if (IsOnScreen()) {
        RaiseCommand(TRUE);
        return TRUE;
    }
    CVaroRibbonPanel* panel = FindParentPanel();
    if (!panel || !panel->IsCollapsed())
        return FALSE;
    if (!HasMenu()) {
        RaiseCommand(TRUE);
        return TRUE;
    }
    if (CVaroRibbonBar* bar = FindOwningRibbonBar())
        bar->HideKeyTips();
    CVaroRibbonPanelMenu* popup = panel->OpenCollapsedPopup(nullptr);
    if (!popup)
        return FALSE;
    CVaroBaseRibbonElement* copy = popup->GetRibbonMenuBar()->FindBySource(this);
    return copy ? copy->OnKey(FALSE) : FALSE;
}

void CVaroBaseRibbonElement::CreateKeyTips(std::vector<CVaroRibbonKeyTip*>& tips)
{
    tips.push_back(new CVaroRibbonKeyTip(this, FALSE));
    if (!menuKeys.empty() && HasMenu())
        tips.push_back(new CVaroRibbonKeyTip(this, TRUE));
}

void CVaroBaseRibbonElement::CollectByID(UINT command, std::vector<CVaroBaseRibbonElement*>& found)
{
    if (id == command)
        found.push_back(this);
}

BOOL CVaroBaseRibbonElement::IsStandalone() const
{
    return parentBar == nullptr;
}

void CVaroBaseRibbonElement::OnLButtonDown(POINT)
{
    if (CVaroRibbonPanel* panel = FindParentPanel())
        if (CVaroBaseRibbonElement* open = panel->FindDroppedDown(); open && open != this)
            open->ReleasePopupMenu();
    if (parentMenuBar)
        return;
    if (CVaroRibbonBar* bar = FindOwningRibbonBar())
        if (CVaroBaseRibbonElement* open = bar->FindDroppedDown(); open && open != this)
            open->ReleasePopupMenu();
    if (parentCategory)
        if (CVaroBaseRibbonElement* open = parentCategory->FindDroppedDown(); open && open != this)
            open->ReleasePopupMenu();
}

void CVaroBaseRibbonElement::OnUpdateCmdUI(CVaroRibbonCmdUI* update, CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (id == 0 || (id >= 0xF000 && id < 0xF1F0) || id >= 0xFF00 || !update || !target)
        return;
    update->element = this;
    update->m_nID = id;
    update->DoUpdate(target, disableIfNoHandler);
    update->element = nullptr;
}

void CVaroBaseRibbonElement::CollectCommandIDs(std::vector<UINT>& ids) const
{
    if (HasCommand() && std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

int CVaroBaseRibbonElement::GetArrowWidth() const
{
    CVaroMenuImages::Initialize();
    const int width = CVaroMenuImages::Size().cx;
    const double scale = uiGlobals.imageScalingEnabled ? uiGlobals.imageScale : 1.0;
    return scale > 1.0 ? static_cast<int>(width * scale + 0.5) : width;
}

void CVaroBaseRibbonElement::OnOwnedPopupClosed(CVaroPopupMenu* popup)
{
    if (popupMenu == popup)
        SetDroppedDown(nullptr);
}

CWnd* CVaroBaseRibbonElement::GetParentWnd() const
{
    if (parentBar)
        return parentBar;
    if (parentMenuBar)
        return parentMenuBar;
    if (parentCategory)
        return parentCategory->GetRibbonBar();
    return nullptr;
}

CVaroRibbonBar* CVaroBaseRibbonElement::GetRibbonBar() const
{
    return dynamic_cast<CVaroRibbonBar*>(parentBar);
}

CVaroRibbonBar* CVaroBaseRibbonElement::FindOwningRibbonBar() const
{
    if (CVaroRibbonBar* bar = GetRibbonBar())
        return bar;
    if (parentCategory && parentCategory->GetRibbonBar())
        return parentCategory->GetRibbonBar();
    return parentMenuBar ? parentMenuBar->FindRibbonBar() : nullptr;
}

CVaroRibbonPanel* CVaroBaseRibbonElement::FindParentPanel() const
{
    const CVaroBaseRibbonElement* held = parentGroup ? static_cast<const CVaroBaseRibbonElement*>(parentGroup) : this;
    if (parentMenuBar) {
        if (CVaroRibbonCategory* category = parentMenuBar->category) {
            if (CVaroRibbonPanel* panel = category->FindPanelOf(this))
                return panel;
            return category->FindPanelOf(held);
        }
        return parentMenuBar->panel;
    }
    if (!parentCategory)
        return nullptr;
    if (CVaroRibbonPanel* panel = parentCategory->FindPanelOf(this))
        return panel;
    return parentCategory->FindPanelOf(held);
}

BOOL CVaroBaseRibbonElement::IsMenuMode() const
{
    return menuMode || (parentMenuBar && parentMenuBar->panel && parentMenuBar->panel->IsMenuMode());
}

void CVaroBaseRibbonElement::SetDroppedDown(CVaroPopupMenu* popup)
{
    popupMenu = popup;
    if (popup)
        popup->SetParentRibbonElement(this);
    const BOOL wasDropped = droppedDown;
    droppedDown = popup != nullptr;
    if (!popup) {
        pressed = FALSE;
        highlighted = FALSE;
    }
    if (wasDropped != droppedDown)
        Redraw();
    if (!popup && parentMenuBar && parentMenuBar->GetSafeHwnd())
        if (auto* host = dynamic_cast<CVaroPopupMenu*>(parentMenuBar->GetParent()))
            CVaroPopupMenu::SetActivePopup(host);
}

BOOL CVaroBaseRibbonElement::RaiseCommand(BOOL post)
{
    CVaroBaseRibbonElement* root = this;
    while (root->source)
        root = root->source;
    if (!root->HasCommand())
        return FALSE;
    CVaroRibbonBar* bar = FindOwningRibbonBar();
    if (!bar)
        bar = root->FindOwningRibbonBar();
    CWnd* target = bar && bar->GetSafeHwnd() ? bar->GetParent() : nullptr;
    if (!target)
        return FALSE;
    root->focused = root->pressed = root->highlighted = FALSE;
    root->Redraw();
    if (root->id == windowListCommand) {
        const HWND child = reinterpret_cast<HWND>(root->data);
        auto* frame = dynamic_cast<CVaroMDIFrameWnd*>(VaroGetParentFrame(bar));
        if (!::IsWindow(child) || !frame)
            return FALSE;
        WINDOWPLACEMENT placement = {sizeof placement};
        if (::GetWindowPlacement(child, &placement) && placement.showCmd == SW_SHOWMINIMIZED)
            ::ShowWindow(child, SW_RESTORE);
        if (post)
            ::PostMessageA(frame->m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
        else
            ::SendMessageA(frame->m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
        return TRUE;
    }
    // A gallery chosen in its popup answers its menu command here, once.
    const UINT command = root->GetID();
    if (post)
        target->PostMessage(WM_COMMAND, command);
    else
        target->SendMessage(WM_COMMAND, command);
    return TRUE;
}

void CVaroBaseRibbonElement::ClosePopupMenu()
{
    droppedDown = FALSE;
    Redraw();
    if (parentMenuBar && parentMenuBar->GetSafeHwnd())
        if (CWnd* popup = parentMenuBar->GetParent())
            popup->SendMessage(WM_CLOSE);
}
