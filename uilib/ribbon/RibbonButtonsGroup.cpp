#include "ribbon/RibbonButtonsGroup.h"

#include <algorithm>

#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonScale.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroRibbonButtonsGroup, CVaroBaseRibbonElement)

namespace {

// Runs the call with the element's text emptied when it has a small image:
// such children show their image only.
template <class Call>
auto WithImageOnlyText(CVaroBaseRibbonElement& child, Call call)
{
    if (child.GetImageSize(1).cx <= 0)
        return call();
    const std::string text = child.name;
    child.SetText("");
    child.ClearTextSizes();
    auto result = call();
    child.SetText(text.c_str());
    child.ClearTextSizes();
    return result;
}

} // namespace

CVaroRibbonButtonsGroup::CVaroRibbonButtonsGroup() = default;

CVaroRibbonButtonsGroup::~CVaroRibbonButtonsGroup() = default;

void CVaroRibbonButtonsGroup::AppendChild(CVaroBaseRibbonElement* element)
{
    element->SetParentCategory(parentCategory);
    element->parentGroup = this;
    elements.emplace_back(element);
    buttonCount = GetCount();
}

void CVaroRibbonButtonsGroup::DeleteChildren()
{
    elements.clear();
    buttonCount = 0;
}

SIZE CVaroRibbonButtonsGroup::GetGroupImageSize() const
{
    if (images.GetCount() == 0)
        return {0, 0};
    const SIZE size = images.GetImageSize();
    return {RibbonScaled(size.cx), RibbonScaled(size.cy)};
}

SIZE CVaroRibbonButtonsGroup::GetRegularSize(HDC dc)
{
    SIZE size = {0, 0};
    for (auto& child : elements) {
        const SIZE one = WithImageOnlyText(*child, [&] {
            child->MeasureText(dc);
            return child->GetCompactSize(dc);
        });
        size.cx += one.cx;
        size.cy = std::max(size.cy, one.cy);
    }
    return {size.cx + 2, size.cy + 2};
}

void CVaroRibbonButtonsGroup::OnAfterLayout(HDC dc)
{
    RECT area = rect;
    InflateRect(&area, -1, -1);
    const int height = rect.bottom - rect.top - 2;
    const int count = GetCount();
    int pinnedWidth = 0;
    if (HasPinnedLastElement() && count > 0) {
        pinnedWidth = elements.back()->GetCompactSize(dc).cx;
        area.right -= pinnedWidth;
    }
    CVaroRibbonBar* bar = FindOwningRibbonBar();
    int x = area.left;
    for (int i = 0; i < count; ++i) {
        CVaroBaseRibbonElement& child = *elements[i];
        child.shown = !(bar && bar->DeclinesGroup(this));
        if (IsRectEmpty(&rect)) {
            child.SetRect(RECT{});
        } else {
            child.SetParentCategory(parentCategory);
            const SIZE size = WithImageOnlyText(child, [&] { return child.GetCompactSize(dc); });
            const BOOL pinned = HasPinnedLastElement() && i == count - 1;
            child.SetRect(x, area.top, x + size.cx, area.top + height);
            if (pinned || x + size.cx <= area.right)
                x += size.cx;
            else
                child.SetRect(RECT{});
        }
        child.OnAfterLayout(dc);
        child.groupPosition = count == 1 ? GroupSingle : i == 0 ? GroupFirst : i == count - 1 ? GroupLast : GroupMiddle;
    }
}

void CVaroRibbonButtonsGroup::OnDraw(HDC dc)
{
    if (IsRectEmpty(&rect))
        return;
    const COLORREF text = GetVisualManager()->OnDrawRibbonButtonsGroup(dc, this, rect);
    const COLORREF old = text == (COLORREF)-1 ? CLR_INVALID : SetTextColor(dc, text);
    for (auto& child : elements)
        if (!IsRectEmpty(&child->rect))
            WithImageOnlyText(*child, [&] {
                child->OnDraw(dc);
                return 0;
            });
    if (old != CLR_INVALID)
        SetTextColor(dc, old);
}

CVaroBaseRibbonElement* CVaroRibbonButtonsGroup::HitTest(POINT point)
{
    for (auto& child : elements)
        if (PtInRect(&child->rect, point))
            return child.get();
    return nullptr;
}

void CVaroRibbonButtonsGroup::DrawGroupImage(HDC dc, RECT where, CVaroBaseRibbonElement* child, int index)
{
    CVaroToolBarImages* list = &images;
    if (child->IsDisabled() && disabledImages.GetCount() > 0)
        list = &disabledImages;
    else if (child->IsHighlighted() && hotImages.GetCount() > 0)
        list = &hotImages;
    if (list->GetCount() == 0)
        return;
    if (preparedFace != uiGlobals.colorButtonFace) {
        for (CVaroToolBarImages* each : {&images, &hotImages, &disabledImages})
            each->OnSysColorChange();
        preparedFace = uiGlobals.colorButtonFace;
    }
    const SIZE size = GetGroupImageSize();
    CVaroDrawState state;
    if (!list->PrepareDraw(state, RibbonScaleActive() ? size.cx : 0, RibbonScaleActive() ? size.cy : 0))
        return;
    list->Draw(dc, where.left, where.top, index, FALSE, child->IsDisabled() && disabledImages.GetCount() == 0);
    list->EndDraw(state);
}

void CVaroRibbonButtonsGroup::OnShow(BOOL visible)
{
    for (auto& child : elements)
        child->OnShow(visible);
}

void CVaroRibbonButtonsGroup::SetParentRibbonBar(CVaroRibbonBar* bar)
{
    CVaroBaseRibbonElement::SetParentRibbonBar(bar);
    for (auto& child : elements)
        child->SetParentRibbonBar(bar);
}

void CVaroRibbonButtonsGroup::SetParentCategory(CVaroRibbonCategory* category)
{
    CVaroBaseRibbonElement::SetParentCategory(category);
    for (auto& child : elements)
        child->SetParentCategory(category);
}

void CVaroRibbonButtonsGroup::SetParentMenu(CVaroRibbonPanelMenuBar* menuBar)
{
    CVaroBaseRibbonElement::SetParentMenu(menuBar);
    for (auto& child : elements)
        child->SetParentMenu(menuBar);
}

void CVaroRibbonButtonsGroup::ClearTextSizes()
{
    for (auto& child : elements)
        child->ClearTextSizes();
}

void CVaroRibbonButtonsGroup::CreateKeyTips(std::vector<CVaroRibbonKeyTip*>& tips)
{
    for (auto& child : elements)
        child->CreateKeyTips(tips);
}

void CVaroRibbonButtonsGroup::CollectByID(UINT command, std::vector<CVaroBaseRibbonElement*>& found)
{
    for (auto& child : elements)
        child->CollectByID(command, found);
}

void CVaroRibbonButtonsGroup::OnLayoutDirectionChanged(BOOL rightToLeft)
{
    for (auto& child : elements)
        child->OnLayoutDirectionChanged(rightToLeft);
}

void CVaroRibbonButtonsGroup::OnUpdateCmdUI(CVaroRibbonCmdUI* update, CCmdTarget* target, BOOL disableIfNoHandler)
{
    for (auto& child : elements)
        child->OnUpdateCmdUI(update, target, disableIfNoHandler);
}

void CVaroRibbonButtonsGroup::CollectCommandIDs(std::vector<UINT>& ids) const
{
    for (const auto& child : elements)
        child->CollectCommandIDs(ids);
}

void CVaroRibbonButtonsGroup::SetSourceElement(CVaroBaseRibbonElement* element)
{
    CVaroBaseRibbonElement::SetSourceElement(element);
    auto* from = dynamic_cast<CVaroRibbonButtonsGroup*>(element);
    if (from && from->GetCount() == GetCount())
        for (int i = 0; i < GetCount(); ++i)
            elements[i]->SetSourceElement(from->elements[i].get());
}

CVaroBaseRibbonElement* CVaroRibbonButtonsGroup::FindByID(UINT command)
{
    return FirstAnswer([command](CVaroBaseRibbonElement& child) { return child.FindByID(command); });
}

CVaroBaseRibbonElement* CVaroRibbonButtonsGroup::FindByData(DWORD_PTR value)
{
    return FirstAnswer([value](CVaroBaseRibbonElement& child) { return child.FindByData(value); });
}

CVaroBaseRibbonElement* CVaroRibbonButtonsGroup::FindBySource(CVaroBaseRibbonElement* element)
{
    return FirstAnswer([element](CVaroBaseRibbonElement& child) { return child.FindBySource(element); });
}

CVaroBaseRibbonElement* CVaroRibbonButtonsGroup::FindPressed()
{
    return FirstAnswer([](CVaroBaseRibbonElement& child) { return child.FindPressed(); });
}

CVaroBaseRibbonElement* CVaroRibbonButtonsGroup::FindDroppedDown()
{
    return FirstAnswer([](CVaroBaseRibbonElement& child) { return child.FindDroppedDown(); });
}

CVaroBaseRibbonElement* CVaroRibbonButtonsGroup::FindHighlighted()
{
    return FirstAnswer([](CVaroBaseRibbonElement& child) { return child.FindHighlighted(); });
}

int CVaroRibbonButtonsGroup::AddToListBox(CListBox* list, BOOL deep)
{
    int index = -1;
    for (auto& child : elements)
        index = child->AddToListBox(list, deep);
    return index;
}

BOOL CVaroRibbonButtonsGroup::ReplaceChildByID(UINT command, CVaroBaseRibbonElement* replacement)
{
    for (auto& child : elements) {
        if (child->GetID() == command) {
            replacement->CopyFrom(*child);
            replacement->parentGroup = this;
            child.reset(replacement);
            return TRUE;
        }
    }
    for (auto& child : elements)
        if (child->ReplaceChildByID(command, replacement))
            return TRUE;
    return FALSE;
}

void CVaroRibbonButtonsGroup::CopyFrom(const CVaroBaseRibbonElement& from)
{
    CVaroBaseRibbonElement::CopyFrom(from);
    const auto* group = dynamic_cast<const CVaroRibbonButtonsGroup*>(&from);
    if (!group)
        return;
    DeleteChildren();
    for (const auto& child : group->elements)
        if (CVaroBaseRibbonElement* copy = CreateElementCopy(*child))
            AppendChild(copy);
    noGroupFrame = group->noGroupFrame;
    group->images.CopyTo(images);
    group->hotImages.CopyTo(hotImages);
    group->disabledImages.CopyTo(disabledImages);
}
