#include "ribbon/RibbonQuickAccessToolbar.h"

#include <cstdio>

#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonPanelMenu.h"
#include "ribbon/RibbonResource.h"
#include "ribbon/RibbonScale.h"
#include "ribbon/RibbonSeparator.h"
#include "theme/MenuImages.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroRibbonQuickAccessCustomizeButton, CVaroRibbonButton)
IMPLEMENT_DYNCREATE(CVaroRibbonQuickAccessToolbar, CVaroRibbonButtonsGroup)

namespace {

constexpr int customizeGlyph = 29;
constexpr int moreButtonsGlyph = 31;

SIZE GlyphSize()
{
    CVaroMenuImages::Initialize();
    const SIZE size = CVaroMenuImages::Size();
    return {RibbonScaled(size.cx), RibbonScaled(size.cy)};
}

} // namespace

// --- Customise button -------------------------------------------------------------------

CVaroRibbonQuickAccessCustomizeButton::CVaroRibbonQuickAccessCustomizeButton()
{
    char text[128] = {};
    LoadStringA(AfxGetResourceHandle(), IDS_VARO_RIBBON_MORE_BUTTONS, text, sizeof text);
    overflowTip = text;
}

SIZE CVaroRibbonQuickAccessCustomizeButton::GetImageSize(int) const
{
    return GlyphSize();
}

SIZE CVaroRibbonQuickAccessCustomizeButton::GetCompactSize(HDC)
{
    const SIZE glyph = GlyphSize();
    return {glyph.cx + 4, 2 * glyph.cy};
}

std::string CVaroRibbonQuickAccessCustomizeButton::GetToolTipText() const
{
    if (droppedDown)
        return {};
    return hiddenElements.empty() ? toolTip : overflowTip;
}

void CVaroRibbonQuickAccessCustomizeButton::OnDraw(HDC dc)
{
    if (IsRectEmpty(&rect))
        return;
    CVaroVisualManager* look = GetVisualManager();
    look->OnFillRibbonButton(dc, this);
    keys = hiddenElements.empty() ? "" : "00";
    const int glyph = hiddenElements.empty() ? customizeGlyph : moreButtonsGlyph;
    RECT lower = rect;
    OffsetRect(&lower, 0, 1);
    CVaroMenuImages::DrawCentered(dc, glyph, lower, CVaroMenuImages::White);
    CVaroMenuImages::DrawCentered(dc, glyph, rect, CVaroMenuImages::Black);
    look->OnDrawRibbonButtonBorder(dc, this);
}

void CVaroRibbonQuickAccessCustomizeButton::OnLButtonDown(POINT)
{
    if (droppedDown) {
        highlighted = TRUE;
        Redraw();
        return;
    }
    CVaroRibbonBar* bar = FindOwningRibbonBar();
    CWnd* host = parentMenuBar ? static_cast<CWnd*>(parentMenuBar) : static_cast<CWnd*>(bar);
    if (!bar || !host || !host->GetSafeHwnd())
        return;
    RECT screen = rect;
    host->ClientToScreen(&screen);
    const BOOL rightToLeft = (bar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    const POINT at = {rightToLeft ? screen.right : screen.left, screen.bottom};
    if (!hiddenElements.empty()) {
        auto* popup = new CVaroRibbonPanelMenu(bar, hiddenElements);
        popup->GetRibbonMenuBar()->quickAccess = TRUE;
        SetDroppedDown(popup);
        if (!popup->Create(bar, at.x, at.y, nullptr, FALSE, TRUE))
            SetDroppedDown(nullptr);
        return;
    }
    droppedDown = TRUE;
    const HWND window = host->GetSafeHwnd();
    if (!bar->ShowContextMenu(host, at.x, at.y, this) && ::IsWindow(window)) {
        droppedDown = FALSE;
        Redraw();
    }
}

RECT CVaroRibbonQuickAccessCustomizeButton::PlaceKeyTip(HDC dc, BOOL)
{
    if (IsRectEmpty(&rect) || parentMenuBar)
        return {};
    const SIZE size = MeasureKeyTip(dc);
    if (size.cx == 0 && size.cy == 0)
        return {};
    const int top = (rect.top + rect.bottom) / 2;
    return {rect.left, top, rect.left + size.cx, top + size.cy};
}

BOOL CVaroRibbonQuickAccessCustomizeButton::OnKey(BOOL)
{
    OnLButtonDown({rect.left, rect.top});
    return FALSE;
}

void CVaroRibbonQuickAccessCustomizeButton::CopyFrom(const CVaroBaseRibbonElement& from)
{
    CVaroRibbonButton::CopyFrom(from);
    parentBar = from.parentBar;
    if (const auto* other = dynamic_cast<const CVaroRibbonQuickAccessCustomizeButton*>(&from))
        overflowTip = other->overflowTip;
}

// --- Toolbar ---------------------------------------------------------------------------------

CVaroRibbonQuickAccessCustomizeButton* CVaroRibbonQuickAccessToolbar::GetCustomizeButton() const
{
    return elements.empty() ? nullptr : dynamic_cast<CVaroRibbonQuickAccessCustomizeButton*>(elements.back().get());
}

SIZE CVaroRibbonQuickAccessToolbar::GetRegularSize(HDC dc)
{
    SIZE size = CVaroRibbonButtonsGroup::GetRegularSize(dc);
    CVaroRibbonBar* bar = GetRibbonBar();
    if (bar && bar->IsQuickAccessToolbarOnTop() && GetCount() > 1)
        size.cx += GetVisualManager()->GetRibbonQuickAccessToolbarChevronOffset();
    return size;
}

void CVaroRibbonQuickAccessToolbar::OnAfterLayout(HDC dc)
{
    CVaroRibbonButtonsGroup::OnAfterLayout(dc);
    UpdateHiddenElements();
    CVaroRibbonQuickAccessCustomizeButton* button = GetCustomizeButton();
    commandsRect = rect;
    if (!button)
        return;
    commandsRect.right = button->rect.left;
    CVaroRibbonBar* bar = GetRibbonBar();
    CVaroVisualManager* look = GetVisualManager();
    if (bar && bar->IsQuickAccessToolbarOnTop() && GetCount() > 1) {
        OffsetRect(&button->rect, look->GetRibbonQuickAccessToolbarChevronOffset(), 0);
        if (look->GetRibbonQuickAccessToolbarRightMargin() > 0)
            button->rect.top -= 2;
    }
    button->OnAfterLayout(dc);
}

void CVaroRibbonQuickAccessToolbar::UpdateHiddenElements()
{
    CVaroRibbonQuickAccessCustomizeButton* button = GetCustomizeButton();
    if (!button)
        return;
    button->hiddenElements.clear();
    for (size_t i = 0; i + 1 < elements.size(); ++i)
        if (IsRectEmpty(&elements[i]->rect))
            button->hiddenElements.push_back(elements[i].get());
    if (!button->hiddenElements.empty() && !parentMenuBar)
        button->hiddenElements.push_back(button);
}

void CVaroRibbonQuickAccessToolbar::UpdateKeys()
{
    for (size_t i = 0; i + 1 < elements.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        char keys[8] = {};
        if (n <= 9)
            std::snprintf(keys, sizeof keys, "%d", n);
        else if (n <= 18)
            std::snprintf(keys, sizeof keys, "0%d", 19 - n);
        else if (n <= 44)
            std::snprintf(keys, sizeof keys, "%c%c", '0' + (n - 19) / 26, 'a' + (n - 19) % 26);
        elements[i]->SetKeyTipKeys(keys, nullptr);
    }
}

void CVaroRibbonQuickAccessToolbar::RebuildFromCommands(CVaroRibbonBar* bar, const std::vector<UINT>& ids,
                                                        CVaroRibbonQuickAccessCustomizeButton* customizeButton)
{
    std::unique_ptr<CVaroBaseRibbonElement> button(customizeButton);
    if (!button && !elements.empty()) {
        button = std::move(elements.back());
        elements.pop_back();
    }
    DeleteChildren();
    SetParentRibbonBar(bar);
    const BOOL recording = customizeButton && defaultIds.empty();
    for (UINT command : ids) {
        if (command == 0) {
            auto* separator = new CVaroRibbonSeparator(TRUE);
            separator->SetParentRibbonBar(bar);
            separator->quickAccess = TRUE;
            AppendChild(separator);
            continue;
        }
        CVaroBaseRibbonElement* found = bar ? bar->FindByID(command, FALSE) : nullptr;
        CVaroBaseRibbonElement* copy = found ? CreateElementCopy(*found) : nullptr;
        if (!copy)
            continue;
        copy->SetParentRibbonBar(bar);
        copy->SetSourceElement(found);
        copy->quickAccess = TRUE;
        AppendChild(copy);
        if (recording)
            AddDefaultEntry(command, TRUE);
    }
    if (button) {
        button->SetParentRibbonBar(bar);
        AppendChild(button.release());
    }
    UpdateKeys();
}

void CVaroRibbonQuickAccessToolbar::CollectCommands(std::vector<UINT>& ids) const
{
    for (size_t i = 0; i + 1 < elements.size(); ++i) {
        const CVaroBaseRibbonElement& element = *elements[i];
        if (dynamic_cast<const CVaroRibbonSeparator*>(&element))
            ids.push_back(0);
        else if (element.HasCommand())
            ids.push_back(element.GetID());
    }
}

void CVaroRibbonQuickAccessToolbar::InsertCopy(const CVaroBaseRibbonElement& element)
{
    CVaroBaseRibbonElement* copy = CreateElementCopy(element);
    if (!copy)
        return;
    copy->SetParentRibbonBar(GetRibbonBar());
    copy->SetSourceElement(const_cast<CVaroBaseRibbonElement*>(&element));
    copy->quickAccess = TRUE;
    copy->SetParentCategory(element.parentCategory);
    copy->parentGroup = this;
    const size_t at = elements.empty() ? 0 : elements.size() - 1;
    elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(at), std::unique_ptr<CVaroBaseRibbonElement>(copy));
    buttonCount = GetCount();
    UpdateKeys();
}

void CVaroRibbonQuickAccessToolbar::RemoveCopy(const CVaroBaseRibbonElement& element)
{
    for (size_t i = 0; i + 1 < elements.size(); ++i) {
        if (elements[i]->GetID() == element.GetID()) {
            elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(i));
            buttonCount = GetCount();
            break;
        }
    }
    UpdateHiddenElements();
    UpdateKeys();
}

void CVaroRibbonQuickAccessToolbar::AddDefaultEntry(UINT command, BOOL visible)
{
    defaultIds.push_back(command);
    defaultVisible.push_back(visible);
}

void CVaroRibbonQuickAccessToolbar::CollectDefaultCommands(std::vector<UINT>& ids) const
{
    for (size_t i = 0; i < defaultIds.size(); ++i)
        if (defaultVisible[i])
            ids.push_back(defaultIds[i]);
}
