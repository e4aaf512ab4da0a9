#include "commandbars/CustomizeButton.h"

#include <commctrl.h>

#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "commandbars/ToolBar.h"
#include "theme/MenuImages.h"
#include "theme/UiLibResources.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CCustomizeButton, CVaroToolbarMenuButton)

namespace {

BOOL IsCommand(UINT id)
{
    return id != 0 && id != static_cast<UINT>(-1);
}

// The short name of a command: its string after the first line feed, up to the next.
std::string CommandName(UINT id)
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

} // namespace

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
    if (text.empty()) {
        char name[128] = {};
        if (LoadStringA(AfxGetResourceHandle(), IDS_VARO_TOOLBAR_OPTIONS, name, sizeof name))
            text = name;
    }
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
        CVaroMenuImages::DrawCentered(dc, onHorizontalBar ? CVaroMenuImages::ArrowDown : CVaroMenuImages::MoreDown,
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
        std::unique_ptr<CVaroToolbarButton> customize =
            std::make_unique<CVaroToolbarMenuButton>(customizeCommand, nullptr, -1, customizeText.c_str());
        bar->InsertButton(customize);
    }
    if (toolBar)
        popup->messageWindow = toolBar->GetOwner() ? toolBar->GetOwner() : toolBar->GetParent();
    return popup;
}

BOOL CCustomizeButton::InvokeHiddenButton(CVaroPopupMenuBar* bar, CVaroToolbarButton* item)
{
    const int index = bar ? bar->ButtonToIndex(item) : -1;
    if (!toolBar || index < 0)
        return FALSE;
    // The popup left out a leading separator.
    const size_t hiddenIndex = index + (!hiddenButtons.empty() && hiddenButtons.front()->IsSeparator() ? 1 : 0);
    if (hiddenIndex >= hiddenButtons.size())
        return FALSE;
    CVaroToolbarButton* hidden = hiddenButtons[hiddenIndex];
    if (toolBar->ActivateMenuItem(hidden) || !IsCommand(hidden->id))
        return TRUE;
    CVaroToolBar::AddCommandUsage(hidden->id);
    if (hidden->OnClickUp())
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
