#include "ribbon/RibbonMainPanel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "classlib/app/RecentFileList.h"
#include "classlib/app/WinApp.h"
#include "classlib/core/ModuleState.h"
#include "classlib/res/FrameworkResource.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonCategory.h"
#include "ribbon/RibbonLabel.h"
#include "ribbon/RibbonPanelMenu.h"
#include "ribbon/RibbonSeparator.h"
#include "ribbon/RibbonScale.h"
#include "theme/PaintHelpers.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroRibbonRecentFilesList, CVaroRibbonButtonsGroup)
IMPLEMENT_DYNCREATE(CVaroRibbonMainPanel, CVaroRibbonPanel)

namespace {

constexpr int recentListSide = 300;
constexpr int bottomGap = 4;
constexpr int numberedFiles = 10;


} // namespace

// --- Recent files ---------------------------------------------------------------------

void CVaroRibbonRecentFilesList::Fill()
{
    DeleteChildren();
    AppendChild(new CVaroRibbonLabel(name.c_str()));
    CRecentFileList* list = files;
    if (!list && AfxGetApp())
        list = AfxGetApp()->m_pRecentFileList;
    if (!list)
        return;
    char directory[MAX_PATH + 1] = {};
    GetCurrentDirectoryA(MAX_PATH, directory);
    std::string current = directory;
    if (!current.empty() && current.back() != '\\')
        current += '\\';
    int shown = 0;
    for (int i = 0; i < list->GetSize(); ++i) {
        CString display;
        if (!list->GetDisplayName(display, i, current.c_str(), static_cast<int>(current.size())) || display.IsEmpty())
            continue;
        ++shown;
        char text[MAX_PATH + 16], keysText[8] = {};
        if (shown <= numberedFiles) {
            std::snprintf(text, sizeof text, "&%d %s", shown, static_cast<const char*>(display));
            std::snprintf(keysText, sizeof keysText, "%d", shown);
        } else {
            std::snprintf(text, sizeof text, "%s", static_cast<const char*>(display));
        }
        auto* button = new CVaroRibbonButton(ID_FILE_MRU_FIRST + i, nullptr);
        button->name = text;
        button->SetToolTipText(static_cast<const char*>((*list)[i]));
        button->SetKeyTipKeys(keysText);
        AppendChild(button);
    }
}

SIZE CVaroRibbonRecentFilesList::GetCompactSize(HDC)
{
    return {RibbonScaled(recentListSide), recentListSide};
}

void CVaroRibbonRecentFilesList::OnAfterLayout(HDC dc)
{
    int y = rect.top + 2;
    for (auto& item : elements) {
        item->SetParentMenu(parentMenuBar);
        item->MeasureText(dc);
        RECT text = {};
        DrawTextA(dc, "Wg", -1, &text, DT_CALCRECT | DT_SINGLELINE);
        const int height = text.bottom - text.top;
        item->SetRect(rect.left + 1, y, rect.right - 2, y + height + 8);
        y += height + 8;
        item->OnAfterLayout(dc);
    }
}

void CVaroRibbonRecentFilesList::OnDraw(HDC dc)
{
    if (IsRectEmpty(&rect))
        return;
    for (auto& item : elements)
        item->OnDraw(dc);
}

BOOL CVaroRibbonRecentFilesList::HandleKey(UINT key)
{
    const char wanted = static_cast<char>(std::toupper(static_cast<int>(key)));
    for (auto& item : elements) {
        auto* button = dynamic_cast<CVaroRibbonButton*>(item.get());
        if (!button || dynamic_cast<CVaroRibbonLabel*>(button))
            continue;
        const std::string& text = button->GetText();
        const size_t amp = text.find('&');
        if (amp == std::string::npos || amp + 1 >= text.size() || button->IsDisabled() ||
            std::toupper(static_cast<unsigned char>(text[amp + 1])) != wanted)
            continue;
        button->OnClick({button->rect.left, button->rect.top});
        return TRUE;
    }
    return FALSE;
}

void CVaroRibbonRecentFilesList::CopyFrom(const CVaroBaseRibbonElement& from)
{
    CVaroRibbonButtonsGroup::CopyFrom(from);
    if (const auto* other = dynamic_cast<const CVaroRibbonRecentFilesList*>(&from))
        files = other->files;
}

// --- Main panel -------------------------------------------------------------------------------

CVaroRibbonMainPanel::CVaroRibbonMainPanel()
{
    menuLayout = TRUE;
    noCaption = TRUE;
}

int CVaroRibbonMainPanel::GetCommandCount() const
{
    return GetCount() - bottomElementCount - (hasRecentList ? 1 : 0);
}

CVaroRibbonRecentFilesList* CVaroRibbonMainPanel::GetRecentFilesList() const
{
    return hasRecentList ? dynamic_cast<CVaroRibbonRecentFilesList*>(elements[GetCommandCount()].get()) : nullptr;
}

void CVaroRibbonMainPanel::Add(CVaroBaseRibbonElement* element)
{
    CVaroRibbonPanel::Add(element);
    // The new element goes before the recent files and the bottom row.
    std::rotate(elements.begin() + GetCommandCount() - 1, elements.end() - 1, elements.end());
}

void CVaroRibbonMainPanel::AddRecentFilesList(CVaroRibbonRecentFilesList* list)
{
    if (hasRecentList)
        return;
    CVaroRibbonPanel::Add(list);
    std::rotate(elements.end() - 1 - bottomElementCount, elements.end() - 1, elements.end());
    hasRecentList = TRUE;
}

void CVaroRibbonMainPanel::AddToBottom(CVaroBaseRibbonElement* element)
{
    CVaroRibbonPanel::Add(element);
    ++bottomElementCount;
}

void CVaroRibbonMainPanel::CopyFrom(const CVaroRibbonPanel& from)
{
    CVaroRibbonPanel::CopyFrom(from);
    const auto* other = dynamic_cast<const CVaroRibbonMainPanel*>(&from);
    if (!other)
        return;
    bottomElementCount = other->bottomElementCount;
    hasRecentList = other->hasRecentList;
    menuElementsRect = other->menuElementsRect;
    topMargin = other->topMargin;
    mainButton = other->mainButton;
    // The copy's list fills itself afresh when it is laid out.
    if (CVaroRibbonRecentFilesList* list = GetRecentFilesList())
        list->DeleteChildren();
}

void CVaroRibbonMainPanel::ComputeWidths(HDC dc, int)
{
    Arrange(dc, {0, 0, unboundedHeight, unboundedHeight});
    widths.assign(1, RectWidth(rect));
}

void CVaroRibbonMainPanel::Arrange(HDC dc, RECT area)
{
    menuElementsRect = area;
    InflateRect(&menuElementsRect, -marginX, -marginY);
    menuElementsRect.top += topMargin;
    const int imageRoom = category ? category->GetImageSize(TRUE).cx : 0;
    const int commands = GetCommandCount();
    int y = menuElementsRect.top, widest = 0;
    for (int i = 0; i < commands; ++i) {
        CVaroBaseRibbonElement& element = *elements[i];
        element.MeasureText(dc);
        element.SetTextBesideLargeImage(TRUE);
        const SIZE size = element.GetSize(dc);
        if (size.cx == 0 && size.cy == 0) {
            element.SetRect(RECT{});
            continue;
        }
        element.SetRect(area.left + marginX, y, area.left + marginX + size.cx, y + size.cy);
        y += size.cy;
        widest = std::max<int>(widest, size.cx);
    }
    const int columnWidth = widest + 2 * marginX;
    menuElementsRect.right = menuElementsRect.left + columnWidth;
    menuElementsRect.bottom = y + marginY;
    InflateRect(&menuElementsRect, 1, 1);
    int fullWidth = columnWidth + 2 * marginX;
    for (int i = 0; i < commands; ++i) {
        CVaroBaseRibbonElement& element = *elements[i];
        if (IsRectEmpty(&element.rect))
            continue;
        element.rect.right = element.rect.left + columnWidth;
        if (dynamic_cast<CVaroRibbonSeparator*>(&element))
            element.textIndent = imageRoom + 4;
    }
    int bottom = menuElementsRect.bottom;
    if (CVaroRibbonRecentFilesList* list = GetRecentFilesList()) {
        if (list->GetCount() == 0)
            list->Fill();
        const SIZE size = list->GetCompactSize(dc);
        const int left = menuElementsRect.right;
        list->SetRect(left, menuElementsRect.top, left + size.cx, menuElementsRect.bottom);
        fullWidth += size.cx;
    }
    // The bottom row, from the right edge leftwards.
    const int right = area.left + fullWidth;
    int x = right, rowTop = bottom + marginY, rowHeight = 0;
    for (int i = GetCount() - bottomElementCount; i < GetCount(); ++i) {
        CVaroBaseRibbonElement& element = *elements[i];
        element.MeasureText(dc);
        const SIZE size = element.GetSize(dc);
        if (x - size.cx < area.left + marginX && x != right) {
            rowTop += rowHeight;
            rowHeight = 0;
            x = right;
        }
        element.SetRect(x - size.cx, rowTop, x, rowTop + size.cy);
        x -= size.cx + bottomGap;
        rowHeight = std::max<int>(rowHeight, size.cy);
        bottom = std::max<int>(bottom, rowTop + size.cy);
    }
    rect = {area.left, area.top, area.left + marginX + fullWidth, bottom + marginY};
    defaultButton.SetRect(RECT{});
    collapsed = FALSE;
    for (auto& element : elements)
        element->OnAfterLayout(dc);
}

BOOL CVaroRibbonMainPanel::GetPopupPlacement(RECT& placement)
{
    CVaroRibbonRecentFilesList* list = GetRecentFilesList();
    if (!list)
        return FALSE;
    placement = list->rect;
    InflateRect(&placement, -2, -2);
    const int shadow = CVaroPopupMenu::menuShadows ? GetVisualManager()->GetMenuShadowDepth() : 0;
    placement.right -= 3 + shadow;
    placement.bottom -= 3 + shadow;
    return TRUE;
}

RECT CVaroRibbonMainPanel::MainButtonRect() const
{
    if (!mainButton || !parentMenuBar || !parentMenuBar->GetSafeHwnd())
        return {};
    CVaroRibbonBar* bar = mainButton->FindOwningRibbonBar();
    if (!bar || !bar->GetSafeHwnd())
        return {};
    RECT button = mainButton->rect;
    bar->ClientToScreen(&button);
    parentMenuBar->ScreenToClient(&button);
    return button;
}

void CVaroRibbonMainPanel::DrawMainButton(HDC dc)
{
    const RECT place = MainButtonRect();
    if (IsRectEmpty(&place) || place.top >= menuElementsRect.bottom)
        return;
    auto* button = dynamic_cast<CVaroRibbonButton*>(mainButton);
    if (!button)
        return;
    const RECT own = button->rect;
    button->rect = place;
    GetVisualManager()->OnDrawRibbonApplicationButton(dc, button);
    button->rect = own;
}

void CVaroRibbonMainPanel::DoPaint(HDC dc)
{
    CVaroVisualManager* look = GetVisualManager();
    const COLORREF text = look->OnDrawRibbonPanel(dc, this, rect, RECT{});
    DrawMainButton(dc);
    if (CVaroRibbonRecentFilesList* list = GetRecentFilesList())
        look->OnDrawRibbonRecentFilesFrame(dc, this, list->rect);
    look->OnFillRibbonMainPanelArea(dc, this, menuElementsRect);
    RECT clip = {}, overlap;
    GetClipBox(dc, &clip);
    const COLORREF old = SetTextColor(dc, text == (COLORREF)-1 ? GetSysColor(COLOR_MENUTEXT) : text);
    for (auto& element : elements) {
        if (!IntersectRect(&overlap, &element->rect, &clip))
            continue;
        element->OnDraw(dc);
        if (auto* button = dynamic_cast<CVaroRibbonButton*>(element.get());
            button && GetCount() - bottomElementCount <= static_cast<int>(&element - &elements.front()))
            look->OnDrawRibbonMainPanelButtonBorder(dc, button);
    }
    SetTextColor(dc, old);
}

void CVaroRibbonMainPanel::DrawPopupBorder(HDC dc, CVaroRibbonPanelMenuBar*)
{
    DrawMainButton(dc);
}

CVaroBaseRibbonElement* CVaroRibbonMainPanel::OnButtonPress(POINT point)
{
    const RECT place = MainButtonRect();
    if (!IsRectEmpty(&place) && PtInRect(&place, point)) {
        // A press on the application button drawn here closes the menu.
        if (mainButton)
            mainButton->ReleasePopupMenu();
        return nullptr;
    }
    return CVaroRibbonPanel::OnButtonPress(point);
}
