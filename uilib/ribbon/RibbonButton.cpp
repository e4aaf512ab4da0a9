#include "ribbon/RibbonButton.h"

#include <algorithm>
#include <cstdio>

#include "classlib/controls/ListBox.h"
#include "classlib/gdi/GdiHandle.h"
#include "frames/FrameImpl.h"
#include "frames/MDIChildWnd.h"
#include "frames/MDIFrameWnd.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonButtonsGroup.h"
#include "ribbon/RibbonCategory.h"
#include "ribbon/RibbonPanel.h"
#include "ribbon/RibbonPanelMenu.h"
#include "ribbon/RibbonSeparator.h"
#include "theme/GlobalData.h"
#include "ribbon/RibbonScale.h"
#include "theme/PaintHelpers.h"
#include "theme/MenuImages.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroRibbonButton, CVaroBaseRibbonElement)

namespace {

constexpr int maxListedWindows = 9;


int MenuGlyphHeight()
{
    CVaroMenuImages::Initialize();
    return CVaroMenuImages::Size().cy;
}

} // namespace

CVaroRibbonButton::CVaroRibbonButton() = default;

CVaroRibbonButton::CVaroRibbonButton(UINT command, const char* text, int smallImage, int largeImage,
                                     BOOL alwaysShowDescription)
    : smallImageIndex(smallImage), largeImageIndex(largeImage), alwaysShowDescription(alwaysShowDescription)
{
    id = command;
    SetText(text);
}

CVaroRibbonButton::~CVaroRibbonButton()
{
    subElements.clear();
    if (ownsMenu && menu)
        ::DestroyMenu(menu);
}

void CVaroRibbonButton::SetText(const char* text)
{
    CVaroBaseRibbonElement::SetText(text);
    ClearTextSizes();
    marginX = name.empty() ? 3 : 5;
}

std::string CVaroRibbonButton::GetToolTipText() const
{
    if (!quickAccess && alwaysShowDescription && !description.empty())
        return {};
    return CVaroBaseRibbonElement::GetToolTipText();
}

void CVaroRibbonButton::SetDescription(const char* text)
{
    CVaroBaseRibbonElement::SetDescription(text);
    if (alwaysShowDescription)
        ClearTextSizes();
}

void CVaroRibbonButton::SetMenu(HMENU handle, BOOL own)
{
    if (ownsMenu && menu && menu != handle)
        ::DestroyMenu(menu);
    menu = handle;
    ownsMenu = own;
}

void CVaroRibbonButton::UseToolbarMargins()
{
    marginX = 3;
    marginY = RibbonScaleActive() ? 2 : 3;
}

SIZE CVaroRibbonButton::GetImageSize(int type) const
{
    if (auto* from = dynamic_cast<const CVaroRibbonButton*>(source))
        return from->GetImageSize(type);
    if (icon)
        return {RibbonScaled(uiGlobals.smallIconWidth), RibbonScaled(uiGlobals.smallIconHeight)};
    const int index = type == 0 ? largeImageIndex : smallImageIndex;
    if (index < 0)
        return {0, 0};
    if (parentGroup && parentGroup->HasOwnImages())
        return parentGroup->GetGroupImageSize();
    if (parentCategory && parentCategory->HasImage(type == 0, index))
        return parentCategory->GetImageSize(type == 0);
    return {0, 0};
}

SIZE CVaroRibbonButton::GetRegularSize(HDC dc)
{
    if (quickAccess || toolbarMode) {
        UseToolbarMargins();
        return GetCompactSize(dc);
    }
    for (auto& sub : subElements)
        sub->SetParentCategory(parentCategory);
    const SIZE L = GetImageSize(0);
    if (IsImageOnlyButton())
        return L;
    const SIZE T = textSize;
    const int m = marginX, v = marginY, a = arrowMargin;
    if (!IsEmptySize(L) && !textBesideLargeImage) {
        int width = std::max<int>(largeTextSize.cx, L.cx) + 2 * m;
        if (IsCollapsedPanelButton())
            width += 2 * m;
        int height;
        if (!IsEmptySize(largeTextSize))
            height = L.cy + 4 * v + (largeTextSize.cy == T.cy ? 2 * T.cy : largeTextSize.cy);
        else
            height = L.cy + 2 * v + (HasMenu() ? MenuGlyphHeight() + 2 * a : 0);
        return {width, height};
    }
    const SIZE S = textBesideLargeImage ? L : GetImageSize(1);
    const int g = parentGroup ? 0 : 1;
    int height = std::max<int>(T.cy, S.cy) + 2 * v + 2 * g;
    if (IsEmptySize(S))
        height += 2 * v;
    int width = T.cx == 0 ? S.cx + 2 * m : S.cx + T.cx + 3 * m;
    if (HasMenu()) {
        width += GetArrowWidth();
        if (split && HasCommand())
            width += a;
    }
    return {width, height};
}

SIZE CVaroRibbonButton::GetCompactSize(HDC dc)
{
    const int D = HasMenu() ? GetArrowWidth() : 0;
    const int a = arrowMargin;
    if (quickAccess || toolbarMode) {
        UseToolbarMargins();
        SIZE S = GetImageSize(1);
        if (IsEmptySize(S))
            S = {RibbonScaled(16), RibbonScaled(16)};
        return {S.cx + 2 * marginX + (HasMenu() ? D + a : 0), S.cy + 2 * marginY};
    }
    const SIZE S = GetImageSize(1);
    if (IsImageOnlyButton())
        return S;
    const SIZE T = textSize;
    const int m = marginX, v = marginY, g = parentGroup ? 0 : 1;
    if (!IsEmptySize(GetImageSize(0))) {
        if (IsEmptySize(S))
            return GetRegularSize(dc);
        return {GetTextMargin() + 2 * m + T.cx + S.cx + (HasMenu() ? D + 2 * a : 0),
                std::max<int>(T.cy, S.cy) + 2 * v + g};
    }
    const int content = S.cx > 0 ? S.cx : T.cx;
    const int height = S.cy > 0 ? S.cy + 2 * v + g : T.cy + 2 * v;
    return {2 * m + content + (HasMenu() ? D + a : 0), height};
}

void CVaroRibbonButton::MeasureText(HDC dc)
{
    if (name.empty() || IsImageOnlyButton()) {
        ClearTextSizes();
        return;
    }
    if (textSize.cx > 0 && (largeTextSize.cx > 0 || !HasLargeImage()))
        return;
    if (alwaysShowDescription && !description.empty()) {
        RECT title = {};
        {
            const SelectedObject bold(dc, uiGlobals.fontBold);
            DrawTextA(dc, name.c_str(), -1, &title, DT_CALCRECT | DT_SINGLELINE);
        }
        const int titleWidth = title.right - title.left, titleHeight = title.bottom - title.top;
        int width = titleWidth;
        RECT wrapped;
        for (;;) {
            wrapped = {0, 0, width, 0};
            DrawTextA(dc, description.c_str(), -1, &wrapped, DT_CALCRECT | DT_WORDBREAK);
            if (wrapped.bottom - wrapped.top <= 2 * titleHeight || width >= 10 * titleWidth)
                break;
            width += 10;
        }
        textSize = {std::max<LONG>(titleWidth, wrapped.right - wrapped.left),
                    titleHeight + 2 * marginY + std::min<LONG>(2 * titleHeight, wrapped.bottom - wrapped.top)};
    } else {
        RECT extent = {};
        DrawTextA(dc, name.c_str(), -1, &extent, DT_CALCRECT | DT_SINGLELINE);
        textSize = {extent.right - extent.left, extent.bottom - extent.top};
    }
    MeasureLargeText(dc);
}

void CVaroRibbonButton::MeasureLargeText(HDC dc)
{
    const SIZE L = GetImageSize(0);
    if (IsEmptySize(L)) {
        largeTextSize = {0, 0};
        return;
    }
    const std::string text = HasMenu() ? name + "1W" : name;
    const int lineHeight = textSize.cy;
    RECT oneLine = {};
    DrawTextA(dc, text.c_str(), -1, &oneLine, DT_CALCRECT | DT_SINGLELINE);
    int width = L.cx * 3 / 2;
    RECT wrapped;
    for (;;) {
        wrapped = {0, 0, width, lineHeight * 3 / 2};
        DrawTextA(dc, text.c_str(), -1, &wrapped, DT_CALCRECT | DT_WORDBREAK);
        if (wrapped.bottom - wrapped.top <= 2 * lineHeight || wrapped.right - wrapped.left >= 4 * L.cx)
            break;
        width += L.cx / 2;
    }
    if (HasMenu() && oneLine.right - oneLine.left <= width) {
        // A text that fits on one line keeps it, the arrow going on a line of its own.
        largeTextSize = {textSize.cx, 2 * lineHeight};
        return;
    }
    largeTextSize = {wrapped.right - wrapped.left, std::min<LONG>(wrapped.bottom - wrapped.top, 2 * lineHeight)};
}

void CVaroRibbonButton::DrawImage(HDC dc, int type, RECT where)
{
    if (auto* from = dynamic_cast<CVaroRibbonButton*>(source)) {
        const RECT ownRect = from->rect;
        const BOOL ownDisabled = from->disabled;
        from->rect = rect;
        from->disabled = disabled;
        from->DrawImage(dc, type, where);
        from->rect = ownRect;
        from->disabled = ownDisabled;
        return;
    }
    if (icon) {
        const int cx = RibbonScaled(uiGlobals.smallIconWidth), cy = RibbonScaled(uiGlobals.smallIconHeight);
        CWnd* host = GetParentWnd();
        const BOOL mirrored = host && host->GetSafeHwnd() && (host->GetExStyle() & WS_EX_LAYOUTRTL);
        if (RibbonScaleActive() || mirrored)
            DrawIconEx(dc, where.left, where.top, icon, cx, cy, 0, nullptr, DI_NORMAL | (mirrored ? 0x0010 : 0));
        else
            DrawState(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, where.left, where.top, cx, cy,
                      DST_ICON | (disabled ? DSS_DISABLED : 0));
        return;
    }
    if (parentGroup && parentGroup->HasOwnImages()) {
        parentGroup->DrawGroupImage(dc, where, this, smallImageIndex);
        return;
    }
    if (parentCategory && where.right > where.left && where.bottom > where.top)
        parentCategory->DrawElementImage(dc, where, this, type == 0, FALSE, type == 0 ? largeImageIndex : smallImageIndex);
}

void CVaroRibbonButton::OnAfterLayout(HDC dc)
{
    CVaroBaseRibbonElement::OnAfterLayout(dc);
    if (IsImageOnlyButton()) {
        large = TRUE;
    } else if (quickAccess || toolbarMode) {
        large = FALSE;
    } else if (compactMode) {
        large = HasLargeImage() && !HasSmallImage();
    } else {
        const SIZE L = GetImageSize(0);
        large = L.cx > 0 && !(icon && uiGlobals.smallIconWidth >= L.cx);
        if (icon)
            large = FALSE;
    }
    // The parts, for the mouse before the first paint.
    arrowBox = menuRect = commandRect = {};
    menuOnBottom = FALSE;
    commandRect = rect;
    if (!HasMenu() || IsRectEmpty(&rect))
        return;
    const int D = GetArrowWidth(), a = arrowMargin;
    arrowBox = {rect.right - a - D, rect.top, rect.right, rect.bottom - 2 * a};
    if (!split || !HasCommand())
        return;
    if (large && !textBesideLargeImage) {
        const int imageBottom = rect.top + marginY + GetImageSize(0).cy;
        commandRect = {rect.left, rect.top, rect.right, imageBottom + marginY + 1};
        menuRect = {rect.left, commandRect.bottom, rect.right, rect.bottom};
        menuOnBottom = TRUE;
    } else {
        menuRect = {rect.right - a - D, rect.top, rect.right, rect.bottom};
        commandRect = {rect.left, rect.top, menuRect.left, rect.bottom};
    }
}

COLORREF CVaroRibbonButton::FillBackground(HDC dc)
{
    const BOOL wasDisabled = disabled;
    if (HasMenu())
        disabled = FALSE;
    const COLORREF color = GetVisualManager()->OnFillRibbonButton(dc, this);
    disabled = wasDisabled;
    return color;
}

void CVaroRibbonButton::DrawBorder(HDC dc)
{
    const BOOL wasDisabled = disabled;
    if (HasMenu())
        disabled = FALSE;
    GetVisualManager()->OnDrawRibbonButtonBorder(dc, this);
    disabled = wasDisabled;
}

int CVaroRibbonButton::DrawElementText(HDC dc, const std::string& text, RECT where, UINT flags, COLORREF color)
{
    if (uiGlobals.drawOnGlass) {
        GetVisualManager()->DrawTextOnGlass(dc, text, where, flags, 0, color == (COLORREF)-1 ? 0 : color);
        SIZE extent = {};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        return extent.cy;
    }
    const COLORREF old = color == (COLORREF)-1 ? CLR_INVALID : SetTextColor(dc, color);
    const int height = DrawTextA(dc, text.c_str(), -1, &where, flags);
    if (old != CLR_INVALID)
        SetTextColor(dc, old);
    return height;
}

void CVaroRibbonButton::OnDraw(HDC dc)
{
    if (IsRectEmpty(&rect))
        return;
    struct Saved
    {
        BOOL highlighted, disabled, droppedDown, commandHot, menuHot;
    };
    const Saved saved = {highlighted, disabled, droppedDown, commandHot, menuHot};
    const BOOL isSplit = split && HasCommand() && HasMenu();
    if (disabled && HasMenu()) {
        if (isSplit || HasCommand())
            highlighted = FALSE;
        else
            disabled = FALSE;
    }
    if (noDroppedDownLook)
        droppedDown = FALSE;
    if (focused)
        highlighted = commandHot = menuHot = TRUE;
    CVaroVisualManager* look = GetVisualManager();
    const BOOL imageOnly = IsImageOnlyButton();
    const BOOL toolbarLook = quickAccess || toolbarMode;
    const BOOL drawText = !imageOnly && !toolbarLook && !(compactMode && !HasLargeImage() && HasSmallImage());

    // The image box.
    const SIZE image = large ? GetImageSize(0) : GetImageSize(1);
    RECT inner = rect;
    InflateRect(&inner, -marginX, -marginY);
    RECT imageBox = {inner.left, inner.top, inner.left + image.cx, inner.top + image.cy};
    if (imageOnly || (!drawText && toolbarLook) || (icon && name.empty() && !HasMenu())) {
        const RECT area = HasMenu() && !IsRectEmpty(&arrowBox) ? RECT{rect.left, rect.top, arrowBox.left, rect.bottom}
                                                               : rect;
        OffsetRect(&imageBox, (area.left + area.right - image.cx) / 2 - imageBox.left,
                   (area.top + area.bottom - image.cy) / 2 - imageBox.top);
    } else if (large && !textBesideLargeImage) {
        OffsetRect(&imageBox, (rect.left + rect.right - image.cx) / 2 + 1 - imageBox.left, 0);
        if (!drawText)
            OffsetRect(&imageBox, 0, (rect.top + rect.bottom - image.cy) / 2 - imageBox.top);
    } else {
        OffsetRect(&imageBox, 0, (rect.top + rect.bottom - image.cy) / 2 - imageBox.top);
    }

    COLORREF textColor = (COLORREF)-1;
    if (!imageOnly) {
        textColor = FillBackground(dc);
        if (textColor == (COLORREF)-1 && saved.disabled && (isSplit || HasCommand()))
            textColor = look->GetToolbarDisabledTextColor();
    }
    if (checked && IsMenuMode() && image.cx > 0) {
        RECT frame = imageBox;
        InflateRect(&frame, 1, 1);
        look->OnDrawRibbonMenuCheckFrame(dc, this, frame);
    }
    if (toolbarLook && image.cx == 0)
        look->OnDrawDefaultRibbonImage(dc, imageBox.right > imageBox.left ? imageBox : rect, disabled, pressed,
                                       highlighted);
    else if (image.cx > 0) {
        const double savedScale = uiGlobals.imageScale;
        if (IsMenuMode() && !large && !(parentMenuBar && parentMenuBar->IsMainPanelMenu()))
            uiGlobals.imageScale = 1.0;
        DrawImage(dc, large ? 0 : 1, imageBox);
        uiGlobals.imageScale = savedScale;
    }
    if (drawText)
        DrawLabel(dc, image.cx > 0 ? imageBox : RECT{inner.left, inner.top, inner.left, inner.bottom}, textColor);
    if (!imageOnly && !IsRectEmpty(&arrowBox))
        DrawArrow(dc, arrowBox, IsMenuMode());
    if (!imageOnly)
        DrawBorder(dc);
    highlighted = saved.highlighted;
    disabled = saved.disabled;
    droppedDown = saved.droppedDown;
    commandHot = saved.commandHot;
    menuHot = saved.menuHot;
}

void CVaroRibbonButton::DrawLabel(HDC dc, RECT imageBox, COLORREF color)
{
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const int m = marginX, v = marginY;
    if (large && !textBesideLargeImage) {
        RECT text = {rect.left + m, imageBox.bottom + v, rect.right - m, rect.bottom - v};
        DrawElementText(dc, name, text, DT_CENTER | DT_WORDBREAK, color);
        if (HasMenu() && !split) {
            // One line of text: the arrow under it; two: at the end of the second line.
            const int glyph = MenuGlyphHeight();
            RECT below = rect;
            InflateRect(&below, -arrowMargin, -arrowMargin);
            if (largeTextSize.cy <= textSize.cy || largeTextSize.cy == 2 * textSize.cy)
                arrowBox = {below.left, below.bottom - glyph, below.right, below.bottom};
            else
                arrowBox = {below.right - GetArrowWidth(), below.bottom - glyph, below.right, below.bottom};
        }
    } else {
        int left = imageBox.right > imageBox.left ? imageBox.right + m : rect.left + GetTextMargin();
        if (textIndent > 0)
            left = rect.left + textIndent + 3 * m;
        const int right = IsRectEmpty(&arrowBox) ? rect.right - m : arrowBox.left;
        if (alwaysShowDescription && !description.empty()) {
            const int top = (rect.top + rect.bottom - textSize.cy) / 2;
            RECT title = {left, top, right, top + textSize.cy};
            int titleHeight;
            {
                const SelectedObject bold(dc, uiGlobals.fontBold);
                titleHeight = DrawElementText(dc, name, title, DT_SINGLELINE | DT_END_ELLIPSIS, color);
            }
            RECT body = {left, top + titleHeight + v, rect.right - m, top + textSize.cy};
            DrawElementText(dc, description, body, DT_WORDBREAK | DT_END_ELLIPSIS, color);
        } else {
            DrawElementText(dc, name, {left, rect.top, right, rect.bottom}, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS,
                            color);
        }
    }
    SetBkMode(dc, oldMode);
}

void CVaroRibbonButton::DrawArrow(HDC dc, RECT box, BOOL menuArrow)
{
    const int glyph = menuArrow ? CVaroMenuImages::ArrowRightLarge
                                : (RibbonScaleFactor() > 1.0 ? CVaroMenuImages::ArrowDownLarge : CVaroMenuImages::ArrowDown);
    RECT lower = box;
    OffsetRect(&lower, 0, 1);
    CVaroMenuImages::DrawCentered(dc, glyph, lower, CVaroMenuImages::White);
    CVaroMenuImages::DrawCentered(dc, glyph, box, disabled ? CVaroMenuImages::Gray : CVaroMenuImages::Black);
}

void CVaroRibbonButton::DrawInList(HDC dc, const std::string& text, int textOffset, RECT where, BOOL selected, BOOL)
{
    const BOOL wasDisabled = disabled;
    disabled = FALSE;
    const SIZE image = GetImageSize(1);
    if (image.cx > 0) {
        const int top = (where.top + where.bottom - image.cy) / 2;
        DrawImage(dc, 1, {where.left + 1, top, where.left + 1 + image.cx, top + image.cy});
    } else {
        GetVisualManager()->OnDrawDefaultRibbonImage(dc, {where.left + 1, where.top, where.left + textOffset - 1,
                                                          where.bottom});
    }
    RECT textArea = {where.left + textOffset + marginX, where.top, where.right, where.bottom};
    if (HasMenu()) {
        const int side = where.bottom - where.top;
        const RECT square = {where.right - side, where.top, where.right, where.bottom};
        const int glyph = RibbonScaleFactor() > 1.0 ? CVaroMenuImages::ArrowRightLarge : CVaroMenuImages::ArrowRight;
        RECT lower = square;
        OffsetRect(&lower, 0, 1);
        const COLORREF highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
        const BOOL light = selected && GetRValue(highlightText) + GetGValue(highlightText) + GetBValue(highlightText) > 384;
        CVaroMenuImages::DrawCentered(dc, glyph, lower, light ? CVaroMenuImages::Black : CVaroMenuImages::White);
        CVaroMenuImages::DrawCentered(dc, glyph, square, light ? CVaroMenuImages::White : CVaroMenuImages::Black);
        textArea.right = square.left;
    }
    DrawTextA(dc, text.c_str(), -1, &textArea, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    disabled = wasDisabled;
}

RECT CVaroRibbonButton::PlaceKeyTip(HDC dc, BOOL menuKey)
{
    const SIZE size = MeasureKeyTip(dc);
    if (IsEmptySize(size) || IsRectEmpty(&rect))
        return {};
    const int w = size.cx, h = size.cy;
    int x = menuKey ? rect.right - w / 2 : rect.left + 10;
    int y = rect.bottom - h / 2;
    const BOOL menuLook = IsMenuMode();
    CVaroRibbonPanel* panel = FindParentPanel();
    int panelLine = -1;
    RECT panelRect = {};
    if (!menuLook && !(quickAccess && toolbarMode) && panel && !IsRectEmpty(&(panelRect = panel->GetRect()))) {
        panelLine = panelRect.bottom + panel->GetCaptionOffset();
        y = panelLine - h / 2;
    }
    const int centreX = (rect.left + rect.right) / 2, centreY = (rect.top + rect.bottom) / 2;
    if (IsCollapsedPanelButton() && !quickAccess && !toolbarMode) {
        y = rect.bottom;
        x = centreX - w / 2;
    } else if (IsImageOnlyButton()) {
        x = centreX - w / 2;
        y = centreY - h / 2;
    } else if (large || toolbarMode) {
        if (textBesideLargeImage) {
            if (!menuKey)
                x = rect.left + GetImageSize(0).cx - w + 4;
            y = rect.bottom - h - 4;
        } else if (!menuKey) {
            x = centreX - w / 2;
        }
    } else if (menuLook) {
        y = centreY;
    } else {
        if (quickAccess) {
            x = centreX - w / 2;
            y = centreY;
        }
        if (panelLine >= 0) {
            const int panelCentre = (panelRect.top + panelRect.bottom) / 2;
            if (rect.top < panelCentre && rect.bottom > panelCentre)
                y = centreY - h / 2;
            else if (rect.bottom <= panelCentre)
                y = rect.top - h / 2;
        }
    }
    return {x, y, x + w, y + h};
}

BOOL CVaroRibbonButton::OnKey(BOOL menuKey)
{
    if (disabled)
        return FALSE;
    if (!IsOnScreen())
        return CVaroBaseRibbonElement::OnKey(menuKey);
    if (!HasMenu() || (!menuKey && !menuKeys.empty())) {
        if (CFrameWnd* frame = VaroGetParentFrame(GetParentWnd()))
            frame->SetFocus();
        OnClick({rect.left, rect.top});
        return TRUE;
    }
    if (CVaroRibbonBar* bar = FindOwningRibbonBar())
        bar->HideKeyTips();
    OpenPopup();
    return subElements.empty();
}

void CVaroRibbonButton::OnLButtonDown(POINT point)
{
    CVaroBaseRibbonElement::OnLButtonDown(point);
    const BOOL isSplit = split && HasCommand() && HasMenu();
    if (HasMenu() && !IsMenuMode() && (IsRectEmpty(&menuRect) || PtInRect(&menuRect, point)) &&
        !(disabled && isSplit))
        OpenPopup();
}

void CVaroRibbonButton::OnLButtonUp(POINT point)
{
    const BOOL isSplit = split && HasCommand() && HasMenu();
    if ((pressed || IsMenuMode()) && !disabled && highlighted && !droppedDown &&
        (!isSplit || PtInRect(&commandRect, point)))
        OnClick(point);
}

void CVaroRibbonButton::OnClick(POINT)
{
    if (IsMenuMode() && HasMenu() && IsRectEmpty(&commandRect))
        return;
    if (parentMenuBar) {
        parentMenuBar->OnClickButton(this);
        return;
    }
    RaiseCommand(FALSE);
}

void CVaroRibbonButton::OnMouseMove(POINT point)
{
    if (!HasMenu() || !HasCommand())
        return;
    TrackParts(point);
}

void CVaroRibbonButton::TrackParts(POINT point)
{
    const BOOL inMenu = PtInRect(&menuRect, point), inCommand = PtInRect(&commandRect, point);
    if (inMenu == menuHot && inCommand == commandHot)
        return;
    menuHot = inMenu;
    commandHot = inCommand;
    Redraw();
    if (parentMenuBar)
        parentMenuBar->OnChangeHighlight(this);
}

void CVaroRibbonButton::OpenPopup()
{
    CWnd* host = GetParentWnd();
    CVaroRibbonBar* bar = FindOwningRibbonBar();
    if (!host || !host->GetSafeHwnd() || !bar || !bar->GetSafeHwnd())
        return;
    const BOOL rightToLeft = (host->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    POINT at = {rightAlignedMenu || rightToLeft ? rect.right : rect.left, rect.bottom};
    if (IsMenuMode())
        at = {rect.right, rect.top};
    host->ClientToScreen(&at);
    CWnd* owner = CWnd::GetSafeOwner(nullptr);
    if (!owner)
        owner = host;
    if (windowsList)
        UpdateWindowsList();
    if (subElements.empty()) {
        if (!menu)
            return;
        auto* popup = new CVaroPopupMenu;
        popup->rightAlign = rightAlignedMenu;
        popup->ownsMenu = FALSE;
        if (CVaroPopupMenu* active = CVaroPopupMenu::GetActivePopup();
            active && active->GetSafeHwnd() && active != owner)
            active->SendMessage(WM_CLOSE);
        if (!popup->Create(owner, at.x, at.y, menu, FALSE, TRUE))
            return;
        SetDroppedDown(popup);
        return;
    }
    std::vector<CVaroBaseRibbonElement*> elements;
    for (auto& sub : subElements)
        elements.push_back(sub.get());
    auto* popup = new CVaroRibbonPanelMenu(bar, elements);
    popup->rightAlign = noSubItemsInLists && rightAlignedMenu;
    RECT placement = {};
    if (CVaroRibbonPanel* panel = FindParentPanel(); panel && panel->GetPopupPlacement(placement)) {
        host->ClientToScreen(&placement);
        popup->GetRibbonMenuBar()->forcedSize = {placement.right - placement.left, placement.bottom - placement.top};
        at = {placement.left, placement.top};
    }
    popup->GetRibbonMenuBar()->openedByElement = TRUE;
    if (!popup->Create(owner, at.x, at.y, nullptr, FALSE, TRUE))
        return;
    SetDroppedDown(popup);
}

void CVaroRibbonButton::UpdateWindowsList()
{
    const int keep = static_cast<int>(subElements.size()) - windowListCount;
    subElements.resize(std::max(0, keep));
    windowListCount = 0;
    auto* frame = dynamic_cast<CVaroMDIFrameWnd*>(VaroGetParentFrame(FindOwningRibbonBar()));
    if (!frame || !frame->m_hWndMDIClient)
        return;
    int listed = 0;
    for (HWND child = ::GetWindow(frame->m_hWndMDIClient, GW_CHILD); child && listed < maxListedWindows;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        auto* mdiChild = dynamic_cast<CVaroMDIChildWnd*>(CWnd::FromHandlePermanent(child));
        if (!mdiChild || !mdiChild->CanShowOnWindowsMenu())
            continue;
        if (listed == 0) {
            auto separator = std::make_unique<CVaroRibbonSeparator>(TRUE);
            separator->windowListItem = TRUE;
            AppendSubElement(separator.release());
            ++windowListCount;
        }
        char caption[256] = {};
        ::GetWindowTextA(child, caption, sizeof caption);
        char text[300];
        std::snprintf(text, sizeof text, "&%d %s", listed + 1, caption);
        auto entry = std::make_unique<CVaroRibbonButton>(windowListCommand, nullptr);
        entry->name = text;
        entry->data = reinterpret_cast<DWORD_PTR>(child);
        entry->windowListItem = TRUE;
        entry->SetParentRibbonBar(FindOwningRibbonBar());
        AppendSubElement(entry.release());
        ++windowListCount;
        ++listed;
    }
    if (frame->windowsDialogCommand && frame->showWindowsDialog && (listed == maxListedWindows || frame->showWindowsDialogAlways)) {
        auto entry = std::make_unique<CVaroRibbonButton>(frame->windowsDialogCommand, frame->windowsDialogText.c_str());
        entry->windowListItem = TRUE;
        AppendSubElement(entry.release());
        ++windowListCount;
    }
}

void CVaroRibbonButton::SetParentRibbonBar(CVaroRibbonBar* bar)
{
    CVaroBaseRibbonElement::SetParentRibbonBar(bar);
    for (auto& sub : subElements)
        sub->SetParentRibbonBar(bar);
}

void CVaroRibbonButton::SetParentCategory(CVaroRibbonCategory* category)
{
    CVaroBaseRibbonElement::SetParentCategory(category);
    for (auto& sub : subElements)
        sub->SetParentCategory(category);
}

void CVaroRibbonButton::ReleasePopupMenu()
{
    for (auto& sub : subElements)
        sub->ReleasePopupMenu();
    CVaroBaseRibbonElement::ReleasePopupMenu();
}

CVaroBaseRibbonElement* CVaroRibbonButton::FindByID(UINT command)
{
    if (CVaroBaseRibbonElement* found = CVaroBaseRibbonElement::FindByID(command))
        return found;
    for (auto& sub : subElements)
        if (CVaroBaseRibbonElement* found = sub->FindByID(command))
            return found;
    return nullptr;
}

CVaroBaseRibbonElement* CVaroRibbonButton::FindByData(DWORD_PTR value)
{
    if (CVaroBaseRibbonElement* found = CVaroBaseRibbonElement::FindByData(value))
        return found;
    for (auto& sub : subElements)
        if (CVaroBaseRibbonElement* found = sub->FindByData(value))
            return found;
    return nullptr;
}

void CVaroRibbonButton::CollectByID(UINT command, std::vector<CVaroBaseRibbonElement*>& found)
{
    CVaroBaseRibbonElement::CollectByID(command, found);
    for (auto& sub : subElements)
        sub->CollectByID(command, found);
}

void CVaroRibbonButton::SetSourceElement(CVaroBaseRibbonElement* element)
{
    CVaroBaseRibbonElement::SetSourceElement(element);
    auto* from = dynamic_cast<CVaroRibbonButton*>(element);
    if (from && from->subElements.size() == subElements.size())
        for (size_t i = 0; i < subElements.size(); ++i)
            subElements[i]->SetSourceElement(from->subElements[i].get());
}

int CVaroRibbonButton::AddToListBox(CListBox* list, BOOL deep)
{
    int index = CVaroBaseRibbonElement::AddToListBox(list, deep);
    if (deep && !noSubItemsInLists)
        for (auto& sub : subElements)
            if (sub->HasCommand())
                index = sub->AddToListBox(list, deep);
    return index;
}

void CVaroRibbonButton::CopyFrom(const CVaroBaseRibbonElement& from)
{
    CVaroBaseRibbonElement::CopyFrom(from);
    const auto* button = dynamic_cast<const CVaroRibbonButton*>(&from);
    if (!button)
        return;
    smallImageIndex = button->smallImageIndex;
    largeImageIndex = button->largeImageIndex;
    SetMenu(button->menu, FALSE);
    rightAlignedMenu = button->rightAlignedMenu;
    split = button->split;
    marginX = button->marginX;
    marginY = button->marginY;
    icon = button->icon;
    editElement = button->editElement;
    alwaysShowDescription = button->alwaysShowDescription;
    noSubItemsInLists = button->noSubItemsInLists;
    windowsList = button->windowsList;
    windowListCount = button->windowListCount;
    DeleteSubElements();
    for (const auto& sub : button->subElements)
        if (CVaroBaseRibbonElement* copy = CreateElementCopy(*sub))
            AppendSubElement(copy);
}

void CVaroRibbonButton::AppendSubElement(CVaroBaseRibbonElement* element, int index)
{
    element->SetParentCategory(parentCategory);
    std::unique_ptr<CVaroBaseRibbonElement> owned(element);
    if (index < 0 || index >= static_cast<int>(subElements.size()))
        subElements.push_back(std::move(owned));
    else
        subElements.insert(subElements.begin() + index, std::move(owned));
}

void CVaroRibbonButton::DeleteSubElements()
{
    subElements.clear();
}
