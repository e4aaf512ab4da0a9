#include "ribbon/RibbonPaletteIcon.h"

#include "ribbon/RibbonPaletteButton.h"
#include "ribbon/RibbonPanelMenuBar.h"
#include "ribbon/RibbonQuickAccessToolbar.h"
#include "theme/MenuImages.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroRibbonPaletteIcon, CVaroRibbonButton)

CVaroRibbonPaletteIcon::CVaroRibbonPaletteIcon(CVaroRibbonPaletteButton* gallery, int imageIndex)
    : index(imageIndex), owner(gallery)
{
    if (gallery)
        id = gallery->id;
}

SIZE CVaroRibbonPaletteIcon::GetRegularSize(HDC)
{
    if (!owner)
        return {0, 0};
    const SIZE I = owner->GetItemSize();
    const int padding = owner->smallIcons ? 0 : 8;
    return {I.cx + padding, I.cy + padding};
}

BOOL CVaroRibbonPaletteIcon::ActivateFromKeyboard()
{
    if (disabled || !owner)
        return FALSE;
    owner->OnItemClicked(this);
    return TRUE;
}

void CVaroRibbonPaletteIcon::CopyFrom(const CVaroBaseRibbonElement& from)
{
    CVaroRibbonButton::CopyFrom(from);
    if (const auto* icon = dynamic_cast<const CVaroRibbonPaletteIcon*>(&from)) {
        index = icon->index;
        owner = icon->owner;
        checked = icon->checked;
    }
}

void CVaroRibbonPaletteIcon::OnDraw(HDC dc)
{
    if (IsRectEmpty(&rect) || !owner)
        return;
    if (index < 0) {
        GetVisualManager()->OnDrawRibbonPaletteButton(dc, this);
        const int glyph = index == ScrollUp     ? CVaroMenuImages::ArrowUp
                          : index == ScrollDown ? CVaroMenuImages::ArrowDown
                                                : CVaroMenuImages::CustomizeArrowDown;
        RECT lower = rect;
        OffsetRect(&lower, 0, 1);
        CVaroMenuImages::DrawCentered(dc, glyph, lower, CVaroMenuImages::White);
        CVaroMenuImages::DrawCentered(dc, glyph, rect, disabled ? CVaroMenuImages::Gray : CVaroMenuImages::Black);
        return;
    }
    if (owner->IsDisabled())
        return;
    FillBackground(dc);
    RECT picture = rect;
    if (!owner->smallIcons)
        InflateRect(&picture, -4, -4);
    const SIZE I = owner->GetItemSize();
    CVaroDrawState state;
    if (owner->images.PrepareDraw(state, I.cx, I.cy)) {
        owner->images.Draw(dc, picture.left, picture.top, index, FALSE, owner->IsDisabled(), FALSE, FALSE, FALSE, 255);
        owner->images.EndDraw(state);
    }
    DrawBorder(dc);
}

BOOL CVaroRibbonPaletteIcon::OnAddToQuickAccessToolbar(CVaroRibbonQuickAccessToolbar* toolbar)
{
    return owner ? owner->OnAddToQuickAccessToolbar(toolbar) : FALSE;
}

void CVaroRibbonPaletteIcon::OnClick(POINT)
{
    if (!owner)
        return;
    auto* sourceIcon = dynamic_cast<CVaroRibbonPaletteIcon*>(source);
    owner->OnItemClicked(sourceIcon ? sourceIcon : this);
    if (index < 0)
        return;
    if (parentMenuBar) {
        if (owner->menuCommand != 0)
            owner->SetMenuCommandPending(TRUE);
        parentMenuBar->OnClickButton(owner);
        return;
    }
    owner->RaiseCommand(FALSE);
}
