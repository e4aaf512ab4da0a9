#include "commandbars/CustomizeButton.h"

#include <commctrl.h>

#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "commandbars/ToolBar.h"
#include "commandbars/UserToolsManager.h"
#include "customize/CustomizeMenuButton.h"
#include "docking/DockBarRow.h"
#include "theme/LocalResource.h"
#include "theme/MenuImages.h"
#include "theme/UiLibResources.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CCustomizeButton, CVaroToolbarMenuButton)

namespace {

BOOL IsCommand(UINT id)
{
    return id != 0 && id != static_cast<UINT>(-1);
}

} // namespace

std::string CCustomizeButton::CommandName(UINT id)
{
    char text[512] = {};
    if (!LoadStringA(AfxGetResourceHandle(), id, text, sizeof text))
        return {};
    std::string name = text;
    const size_t start = name.find('\n');
    if (start == std::string::npos)
        return {};
    name.erase(0, start + 1);
    return name.substr(0, name.find('\n'));
}

CCustomizeButton::CCustomizeButton(UINT command, const std::string& commandText)
    : customizeCommand(command), customizeText(commandText)
{
}

void CCustomizeButton::CopyFrom(const CVaroToolbarButton& other)
{
    CVaroToolbarMenuButton::CopyFrom(other);
    if (const auto* chevron = dynamic_cast<const CCustomizeButton*>(&other)) {
        customizeCommand = chevron->customizeCommand;
        customizeText = chevron->customizeText;
        collapsed = chevron->collapsed;
        pipeStyle = chevron->pipeStyle;
        rightAligned = chevron->rightAligned;
    }
}

void CCustomizeButton::OnParentChanged(CWnd* parent)
{
    CVaroToolbarMenuButton::OnParentChanged(parent);
    toolBar = dynamic_cast<CVaroToolBar*>(parent);
    showText = FALSE;
    collapsed = FALSE;
    char className[32] = {};
    HWND grandParent = parent && parent->m_hWnd ? ::GetParent(parent->m_hWnd) : nullptr;
    onRebar = grandParent && GetClassNameA(grandParent, className, sizeof className) &&
              lstrcmpiA(className, REBARCLASSNAMEA) == 0;
}

SIZE CCustomizeButton::CalculateSize(HDC, SIZE defaultSize, BOOL onHorizontalBar)
{
    if (collapsed)
        return {0, 0};
    if (text.empty())
        text = LibraryString(IDS_VARO_TOOLBAR_OPTIONS);
    if (toolBar && toolBar->IsFloating())
        return {0, 0};
    const int margin = 2 * GetVisualManager()->GetToolbarCustomizeButtonMargin();
    const int factor = CVaroToolBar::largeIcons ? 2 : 1;
    const SIZE glyph = CVaroMenuImages::Size();
    return onHorizontalBar ? SIZE{margin + factor * glyph.cx, defaultSize.cy}
                           : SIZE{defaultSize.cx, margin + factor * glyph.cy};
}

void CCustomizeButton::OnDraw(HDC dc, RECT area, CVaroToolBarImages*, BOOL onHorizontalBar, BOOL customizeMode,
                              BOOL highlighted, BOOL drawBorder, BOOL)
{
    if (dynamic_cast<CVaroPopupMenuBar*>(parentBar))
        return;
    const BOOL down = (style & (VARO_TBBS_PRESSED | VARO_TBBS_CHECKED)) || popupMenu;
    FillInterior(dc, area, highlighted || popupMenu);
    CVaroVisualManager* look = GetVisualManager();
    SIZE glyph = CVaroMenuImages::Size();
    if (CVaroToolBar::largeIcons)
        glyph = {glyph.cx * 2, glyph.cy * 2};
    const int margin = 2 * look->GetToolbarCustomizeButtonMargin();
    const int shift = down && !look->IsMenuFlatLook() ? 1 : 0;
    const SIZE drawn = CVaroToolBar::largeIcons ? glyph : SIZE{0, 0};
    if (customizeCommand) {
        RECT part = area;
        if (onHorizontalBar)
            part.top = part.bottom - margin - glyph.cy;
        else
            part.right = part.left + margin + glyph.cx;
        OffsetRect(&part, shift, shift);
        CVaroMenuImages::DrawCentered(dc, onHorizontalBar ? CVaroMenuImages::ArrowDown : CVaroMenuImages::ArrowLeft,
                                      part, CVaroMenuImages::Black, drawn);
    }
    if (!hiddenButtons.empty()) {
        RECT part = area;
        if (onHorizontalBar)
            part.bottom = part.top + margin + glyph.cy;
        else
            part.left = part.right - margin - glyph.cx;
        OffsetRect(&part, shift, shift);
        CVaroMenuImages::DrawCentered(dc, onHorizontalBar ? CVaroMenuImages::MoreRight : CVaroMenuImages::MoreDown,
                                      part, CVaroMenuImages::Black, drawn);
    }
    if (customizeMode || !drawBorder)
        return;
    if (down)
        look->OnDrawButtonBorder(dc, this, area, ButtonsIsPressed);
    else if (highlighted && !(style & (VARO_TBBS_DISABLED | VARO_TBBS_INDETERMINATE | VARO_TBBS_CHECKED)))
        look->OnDrawButtonBorder(dc, this, area, ButtonsIsHighlighted);
}

CVaroPopupMenu* CCustomizeButton::CreatePopupMenuObject()
{
    if (CVaroToolBar::IsCustomizeMode() || CVaroToolBar::altDrag)
        return nullptr;
    auto* popup = new CVaroPopupMenu;
    CVaroPopupMenuBar* bar = popup->GetMenuBar();
    if (toolBar && toolBar->locked)
        bar->sourceToolBar = toolBar;
    popup->rightAlign = rightAligned && !(toolBar && toolBar->m_hWnd && (toolBar->GetExStyle() & WS_EX_LAYOUTRTL));

    // The hidden buttons, without separators at either end.
    BOOL added = FALSE;
    for (size_t i = 0; i < hiddenButtons.size(); ++i) {
        const CVaroToolbarButton* hidden = hiddenButtons[i];
        std::unique_ptr<CVaroToolbarButton> item;
        if (hidden->IsSeparator()) {
            if (!added || i + 1 == hiddenButtons.size())
                continue;
            bar->InsertSeparator();
            continue;
        }
        if (dynamic_cast<const CVaroToolbarMenuButton*>(hidden)) {
            item = hidden->Clone();
        } else {
            const BOOL withImage = toolBar && !toolBar->locked;
            item = std::make_unique<CVaroToolbarMenuButton>(hidden->id, nullptr, withImage ? hidden->GetImage() : -1,
                                                            hidden->text.c_str(), withImage && hidden->userImage);
        }
        if (item->text.empty() && hidden->id != 0)
            item->text = CommandName(hidden->id);
        item->showText = TRUE;
        bar->InsertButton(item);
        added = TRUE;
    }
    if (customizeCommand) {
        if (added)
            bar->InsertSeparator();
        AddCustomizeItems(*popup);
    }
    if (toolBar)
        popup->messageWindow = toolBar->GetOwner() ? toolBar->GetOwner() : toolBar->GetParent();
    return popup;
}

void CCustomizeButton::AddCustomizeItems(CVaroPopupMenu& popup)
{
    CVaroPopupMenuBar* bar = popup.GetMenuBar();
    if (!toolBar || !toolBar->quickCustomize) {
        std::unique_ptr<CVaroToolbarButton> customize =
            std::make_unique<CVaroToolbarMenuButton>(customizeCommand, nullptr, -1, customizeText.c_str());
        bar->InsertButton(customize);
        return;
    }
    std::vector<std::pair<std::string, std::string>> sections;
    for (CVaroToolBar* shown : RowToolBars()) {
        char name[256] = {};
        shown->GetWindowText(name, sizeof name);
        sections.emplace_back(name[0] ? name : LibraryString(IDS_VARO_UNTITLED),
                              std::to_string(shown->GetDlgCtrlID()));
    }
    HMENU menu = BuildAddOrRemoveMenu(sections, customizeCommand, customizeText);
    auto item = std::make_unique<CVaroToolbarMenuButton>(static_cast<UINT>(-1), menu, -1,
                                                         LibraryString(IDS_VARO_ADD_OR_REMOVE_BUTTONS).c_str());
    ::DestroyMenu(menu);
    item->extraArrow = TRUE;
    const CVaroToolBar* sibling = toolBar->siblingToolBar;
    if (toolBar->siblingPaired && sibling && sibling->GetParentDockBar() &&
        sibling->GetParentDockBar() == toolBar->GetParentDockBar()) {
        const UINT text = toolBar->IsSiblingOnSameRow() ? IDS_VARO_BUTTONS_TWO_ROWS : IDS_VARO_BUTTONS_ONE_ROW;
        auto rows = std::make_unique<CVaroCustomizeMenuButton>(CVaroCustomizeMenuButton::rowToggleCommand, nullptr,
                                                               -1, LibraryString(text).c_str());
        rows->toolBar = toolBar;
        rows->rowToggle = TRUE;
        std::unique_ptr<CVaroToolbarButton> rowItem = std::move(rows);
        bar->InsertButton(rowItem);
    }
    std::unique_ptr<CVaroToolbarButton> addOrRemove = std::move(item);
    bar->InsertButton(addOrRemove);
    popup.SuspendRecentlyUsedMenus();
    popup.customizeMenu = TRUE;
}

std::vector<CVaroToolBar*> CCustomizeButton::RowToolBars() const
{
    if (!toolBar->dockBarRow)
        return {toolBar};
    std::vector<CVaroToolBar*> shown;
    for (CVaroControlBar* bar : toolBar->dockBarRow->bars)
        if (auto* rowBar = dynamic_cast<CVaroToolBar*>(bar);
            rowBar && rowBar->m_hWnd && rowBar->IsWindowVisible() && rowBar->GetChevron())
            shown.push_back(rowBar);
    return shown;
}

HMENU CCustomizeButton::BuildAddOrRemoveMenu(const std::vector<std::pair<std::string, std::string>>& toolbars,
                                             UINT command, const std::string& commandText)
{
    HMENU menu = ::CreatePopupMenu();
    for (const auto& [name, placeholder] : toolbars) {
        HMENU buttons = ::CreatePopupMenu();
        ::AppendMenuA(buttons, MF_STRING, 1, placeholder.c_str());
        ::AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(buttons), name.c_str());
    }
    ::AppendMenuA(menu, MF_STRING, command, commandText.c_str());
    return menu;
}

std::string CCustomizeButton::LibraryString(UINT id)
{
    CVaroLocalResource scope;
    char text[256] = {};
    LoadStringA(AfxGetResourceHandle(), id, text, sizeof text);
    return text;
}

BOOL CCustomizeButton::InvokeHiddenButton(CVaroPopupMenuBar* bar, CVaroToolbarButton* item)
{
    const int index = bar ? bar->ButtonToIndex(item) : -1;
    if (!toolBar || index < 0)
        return FALSE;
    // The popup left out the separators before the first item, however many there were.
    size_t hiddenIndex = index;
    for (const CVaroToolbarButton* hidden : hiddenButtons) {
        if (!hidden->IsSeparator())
            break;
        ++hiddenIndex;
    }
    if (hiddenIndex >= hiddenButtons.size())
        return FALSE;
    CVaroToolbarButton* hidden = hiddenButtons[hiddenIndex];
    if (toolBar->OnSendCommand(hidden) || toolBar->ActivateMenuItem(hidden) || !IsCommand(hidden->id))
        return TRUE;
    CVaroToolBar::AddCommandUsage(hidden->id);
    if (hidden->OnClickUp())
        return TRUE;
    if (CVaroUserToolsManager* tools = GetUserToolsManager(); tools && tools->InvokeTool(hidden->id))
        return TRUE;
    if (CWnd* target = toolBar->GetCommandTarget())
        target->PostMessage(WM_COMMAND, hidden->id);
    return TRUE;
}

void CCustomizeButton::OnCancelMode()
{
    CVaroToolbarMenuButton::OnCancelMode();
    if ((extraSize.cx != 0 || extraSize.cy != 0) && toolBar && toolBar->m_hWnd)
        toolBar->InvalidateButton(toolBar->ButtonToIndex(this));
}
