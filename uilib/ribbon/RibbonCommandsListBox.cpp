#include "ribbon/RibbonCommandsListBox.h"

#include <algorithm>

#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonCategory.h"
#include "theme/GlobalData.h"

CVaroRibbonCommandsListBox::CVaroRibbonCommandsListBox(CVaroRibbonBar* bar, BOOL withSeparator) : ribbonBar(bar)
{
    if (withSeparator) {
        separatorEntry = std::make_unique<CVaroRibbonSeparator>(TRUE);
        separatorEntry->SetParentRibbonBar(bar);
    }
}

void CVaroRibbonCommandsListBox::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    item->itemHeight = static_cast<UINT>(uiGlobals.textHeight + 6);
}

void CVaroRibbonCommandsListBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    const int index = static_cast<int>(item->itemID);
    CVaroBaseRibbonElement* element = index < 0 ? nullptr : GetElement(index);
    if (!element)
        return;
    const HDC dc = item->hDC;
    const BOOL selected = (item->itemState & ODS_SELECTED) != 0;
    const BOOL focused = selected && ::GetFocus() == m_hWnd;
    HBRUSH fill = uiGlobals.brushWindow;
    COLORREF text = uiGlobals.colorWindowText;
    if (focused) {
        fill = GetSysColorBrush(COLOR_HIGHLIGHT);
        text = GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else if (selected) {
        fill = uiGlobals.brushButtonFace;
        text = uiGlobals.colorButtonText;
    }
    FillRect(dc, &item->rcItem, fill);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, text);
    CString rowText;
    GetText(index, rowText);
    element->DrawInList(dc, static_cast<const char*>(rowText), textOffset, item->rcItem, selected, focused);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
}

void CVaroRibbonCommandsListBox::FillWithElements(const std::vector<CVaroBaseRibbonElement*>& elements, BOOL deep,
                                                  BOOL skipSeparators)
{
    ResetContent();
    textOffset = 0;
    for (CVaroBaseRibbonElement* element : elements)
        if (element && !(skipSeparators && element->IsSeparator()))
            element->AddToListBox(this, deep);
    UpdateTextOffset();
    SetCurSel(0);
}

void CVaroRibbonCommandsListBox::FillWithCommands(const std::vector<UINT>& ids, BOOL deep)
{
    std::vector<CVaroBaseRibbonElement*> elements;
    for (UINT command : ids) {
        CVaroBaseRibbonElement* element = nullptr;
        if (command == 0)
            element = separatorEntry.get();
        else if (ribbonBar)
            element = ribbonBar->FindByID(command, FALSE);
        // The quick access toolbar's copies go when it is rebuilt; their sources stay.
        if (element && element->GetSourceElement())
            element = element->GetSourceElement();
        if (element)
            elements.push_back(element);
    }
    FillWithElements(elements, deep, FALSE);
}

void CVaroRibbonCommandsListBox::FillWithCategory(CVaroRibbonCategory* category)
{
    ResetContent();
    textOffset = 0;
    if (!category)
        return;
    std::vector<CVaroBaseRibbonElement*> elements;
    category->CollectElements(elements);
    FillWithElements(elements, TRUE, TRUE);
    if (separatorEntry) {
        separatorEntry->AddToListBox(this, FALSE);
        UpdateTextOffset();
    }
}

CVaroBaseRibbonElement* CVaroRibbonCommandsListBox::GetElement(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return static_cast<CVaroBaseRibbonElement*>(GetItemDataPtr(index));
}

CVaroBaseRibbonElement* CVaroRibbonCommandsListBox::GetSelectedElement() const
{
    return GetElement(GetCurSel());
}

int CVaroRibbonCommandsListBox::IndexOfCommand(UINT command) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (CVaroBaseRibbonElement* element = GetElement(i); element && element->GetID() == command)
            return i;
    return -1;
}

BOOL CVaroRibbonCommandsListBox::AppendElement(CVaroBaseRibbonElement* element, BOOL select, BOOL deep)
{
    if (!element || (element->GetID() != 0 && IndexOfCommand(element->GetID()) >= 0))
        return FALSE;
    const int index = element->AddToListBox(this, deep);
    // An element added to a list that was empty (or held only narrower images) still gets its image column.
    UpdateTextOffset();
    if (select && index >= 0)
        SetCurSel(index);
    return TRUE;
}

void CVaroRibbonCommandsListBox::UpdateTextOffset()
{
    int widest = 0;
    for (int i = 0; i < GetCount(); ++i)
        if (CVaroBaseRibbonElement* element = GetElement(i))
            widest = std::max(widest, static_cast<int>(element->GetImageSize(1).cx));
    textOffset = widest + 2;
    if (GetSafeHwnd())
        Invalidate();
}
