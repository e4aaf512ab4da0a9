// Toolbar sizes, the breaking of buttons into rows, the placement of buttons
// (hiding what does not fit behind the chevron) and painting.
#include <algorithm>
#include <cmath>

#include "classlib/docview/FrameWnd.h"
#include "commandbars/ToolBar.h"
#include "docking/DockBar.h"
#include "docking/DockBarRow.h"
#include "frames/FrameImpl.h"
#include "classlib/gdi/GdiHandle.h"
#include "theme/GlobalData.h"
#include "theme/MemDC.h"
#include "theme/VisualManager.h"

namespace {

SIZE Scaled(SIZE size)
{
    return {static_cast<LONG>(std::floor(size.cx * CVaroToolBar::largeIconFactor + 0.5)),
            static_cast<LONG>(std::floor(size.cy * CVaroToolBar::largeIconFactor + 0.5))};
}

// A DC with the bar's font, for measuring outside painting. A memory DC
// measures text as the screen does, and unlike the screen's DC it costs no
// round trip to the window system: a layout pass measures hundreds of times.
class MeasuringDc
{
public:
    explicit MeasuringDc(HFONT font) : m_dc(CreateCompatibleDC(nullptr)), m_font(m_dc, font) {}
    MeasuringDc(const MeasuringDc&) = delete;
    MeasuringDc& operator=(const MeasuringDc&) = delete;
    operator HDC() const { return m_dc; }

private:
    MemoryDcHandle m_dc;
    SelectedObject m_font;
};

constexpr int rowGap = 5;

} // namespace

HFONT CVaroToolBar::BarFont() const
{
    return IsHorizontal() || !GetCurrentAlignment() ? uiGlobals.fontRegular.Get() : uiGlobals.fontVertDown.Get();
}

SIZE CVaroToolBar::GetButtonSize() const
{
    SIZE size = locked ? (followsLargeIcons ? lockedLargeButtonSize : lockedButtonSize)
                       : (followsLargeIcons ? largeButtonSize : sharedButtonSize);
    if (AllowsExtraButtonBorder()) {
        const SIZE extra = GetVisualManager()->GetButtonExtraBorder();
        size.cx += extra.cx;
        size.cy += extra.cy;
    }
    return size;
}

SIZE CVaroToolBar::GetImageSize() const
{
    return locked ? (followsLargeIcons ? lockedLargeImageSize : lockedImageSize)
                  : (followsLargeIcons ? largeImageSize : sharedImageSize);
}

int CVaroToolBar::GetColumnWidth() const
{
    return menuMode ? sharedButtonSize.cx : GetButtonSize().cx;
}

int CVaroToolBar::GetRowHeight() const
{
    if (labelsTaller)
        return textLabelRowHeight;
    const int height = menuMode ? sharedButtonSize.cy : GetButtonSize().cy;
    const BOOL horizontal = IsHorizontal() || !GetCurrentAlignment();
    return std::max(height, horizontal ? uiGlobals.textHeight : uiGlobals.textHeightVert);
}

SIZE CVaroToolBar::GetMenuImageSize()
{
    return menuImageSize.cx > 0 && menuImageSize.cy > 0 ? menuImageSize : sharedImageSize;
}

SIZE CVaroToolBar::GetMenuButtonSize()
{
    return menuButtonSize.cx > 0 && menuButtonSize.cy > 0 ? menuButtonSize : sharedButtonSize;
}

void CVaroToolBar::SetSizes(SIZE button, SIZE image)
{
    sharedButtonSize = largeButtonSize = button;
    sharedImageSize = largeImageSize = image;
    for (VaroImageRole role : {ImagesStandard, ImagesCold, ImagesDisabled})
        SharedImages(role).SetImageSize(image);
    for (VaroImageRole role : {ImagesLargeStandard, ImagesLargeCold, ImagesLargeDisabled})
        SharedImages(role).SetImageSize(Scaled(image));
    if (largeIcons) {
        largeButtonSize = Scaled(button);
        largeImageSize = Scaled(image);
    }
}

void CVaroToolBar::SetLockedSizes(SIZE button, SIZE image)
{
    lockedButtonSize = lockedLargeButtonSize = button;
    lockedImageSize = lockedLargeImageSize = image;
    for (VaroImageRole role : {ImagesStandard, ImagesCold, ImagesDisabled, ImagesMenu})
        lockedImages[role].SetImageSize(image);
    for (VaroImageRole role : {ImagesLargeStandard, ImagesLargeCold, ImagesLargeDisabled})
        lockedImages[role].SetImageSize(Scaled(image));
    if (largeIcons) {
        lockedLargeButtonSize = Scaled(button);
        lockedLargeImageSize = Scaled(image);
    }
}

void CVaroToolBar::SetLargeIcons(BOOL large)
{
    largeIcons = large;
    largeButtonSize = large ? Scaled(sharedButtonSize) : sharedButtonSize;
    largeImageSize = large ? Scaled(sharedImageSize) : sharedImageSize;
    for (CVaroToolBar* toolBar : GetAllToolbars()) {
        if (toolBar->locked) {
            toolBar->lockedLargeButtonSize = large ? Scaled(toolBar->lockedButtonSize) : toolBar->lockedButtonSize;
            toolBar->lockedLargeImageSize = large ? Scaled(toolBar->lockedImageSize) : toolBar->lockedImageSize;
        }
        if (toolBar->HasLiveWindow())
            toolBar->AdjustLayout();
    }
}

int CVaroToolBar::CalcMaxTextLabelHeight()
{
    labelsTaller = FALSE;
    if (!showTextLabels || !IsHorizontal())
        return 0;
    MeasuringDc dc(BarFont());
    int tallest = 0;
    for (auto& button : buttons) {
        if (!button->textBelow)
            continue;
        if (button->text.empty())
            LoadButtonTextFromCommand(button.get());
        tallest = std::max<int>(tallest, button->CalculateSize(dc, GetButtonSize(), TRUE).cy);
    }
    labelsTaller = GetButtonSize().cy < tallest;
    return tallest;
}

void CVaroToolBar::SetTextLabels(BOOL on)
{
    if (menuMode)
        return;
    showTextLabels = on;
    AdjustLayout();
}

int CVaroToolBar::WrapToolBar(int width, int height, HDC dc, int columnWidth, int rowHeight)
{
    if (columnWidth < 0 || rowHeight < 0) {
        columnWidth = GetColumnWidth();
        rowHeight = GetRowHeight();
    }
    MeasuringDc screen(BarFont());
    if (!dc)
        dc = screen;
    const SIZE defaultSize = {columnWidth, rowHeight};
    if (chevron && parentDockBar && IsHorizontal())
        width -= chevron->CalculateSize(dc, defaultSize, TRUE).cx;
    int rows = 0, rowWidth = 0, y = 0;
    CVaroToolbarButton* previous = nullptr;
    for (auto& button : buttons) {
        button->wrap = FALSE;
        if (button.get() == chevron || !button->visible)
            continue;
        const SIZE size = button->CalculateSize(dc, defaultSize, TRUE);
        if (button->IsSeparator() && rowWidth == 0)
            continue;
        if (previous && !button->IsSeparator() && rowWidth + size.cx > width &&
            (floating || y + size.cy < height)) {
            previous->wrap = TRUE;
            ++rows;
            y += size.cy + rowGap;
            rowWidth = 0;
        }
        rowWidth += size.cx;
        previous = button.get();
    }
    return rows + 1;
}

SIZE CVaroToolBar::CalcSize(BOOL vertical)
{
    if (buttons.empty())
        return GetButtonSize();
    MeasuringDc dc(BarFont());
    const int columnWidth = GetColumnWidth(), rowHeight = GetRowHeight();
    const SIZE defaultSize = {columnWidth, labelsTaller ? textLabelRowHeight : rowHeight};
    SIZE result = {columnWidth, rowHeight};
    int x = vertical ? 0 : 1, y = vertical ? 1 : 0;
    BOOL rowStart = TRUE;
    for (auto& button : buttons) {
        if (floating && button.get() == chevron)
            continue;
        SIZE size = button->CalculateSize(dc, defaultSize, !vertical);
        if (labelsTaller)
            size.cy = textLabelRowHeight;
        if (vertical) {
            result.cx = std::max<int>(result.cx, x + size.cx);
            result.cy = std::max<int>(result.cy, y + size.cy);
            y += size.cy;
            continue;
        }
        if (button->IsSeparator() && (rowStart || button->wrap))
            size.cx = 0;
        x += size.cx;
        rowStart = FALSE;
        result.cx = std::max<int>(result.cx, x);
        result.cy = std::max<int>(result.cy, y + size.cy);
        if (button->wrap) {
            y += rowHeight + rowGap;
            x = 1;
            rowStart = TRUE;
        }
    }
    return result;
}

void CVaroToolBar::SizeToolBar(int length, BOOL fitVertically)
{
    if (fitVertically) {
        WrapToolBar(32767, 32767);
        SIZE size = CalcSize(FALSE);
        if (size.cy < length) {
            const int step = GetButtonSize().cx;
            for (int width = step; width < 32767; width += step) {
                WrapToolBar(width, 32767);
                size = CalcSize(FALSE);
                if (size.cy <= length)
                    break;
            }
        } else {
            WrapToolBar(32767, 32767);
        }
        WrapToolBar(CalcSize(FALSE).cx);
        return;
    }
    const int rowsAtZero = WrapToolBar(0);
    const int rowsAtLength = WrapToolBar(length);
    int hi = length;
    if (rowsAtZero != rowsAtLength && length > 0) {
        int lo = 0;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (WrapToolBar(mid) == rowsAtLength) {
                hi = mid;
            } else if (lo == mid) {
                break;
            } else {
                lo = mid;
            }
        }
    }
    WrapToolBar(hi);
    WrapToolBar(CalcSize(FALSE).cx);
}

SIZE CVaroToolBar::CalcLayout(DWORD mode, int length)
{
    constexpr DWORD stretch = 0x1, horizontalMode = 0x2, mostRecent = 0x4, horizontalDock = 0x8,
                    verticalDock = 0x10, lengthIsVertical = 0x20, commit = 0x40;
    constexpr DWORD fixedSize = 0x2, dynamicSize = 0x4;
    const BOOL horizontal = (mode & horizontalMode) != 0;
    if (chevron)
        chevron->collapsed = FALSE;
    textLabelRowHeight = CalcMaxTextLabelHeight();

    RECT insets = {};
    DeflateForBorders(insets, horizontal);
    const SIZE borders = {insets.left - insets.right, insets.top - insets.bottom};
    if (!(barStyle & fixedSize)) {
        int target;
        BOOL fitVertically = FALSE;
        if (!(barStyle & dynamicSize))
            target = horizontal ? 32767 : 0;
        else if (mode & mostRecent)
            target = recentFloatingLength;
        else if (mode & horizontalDock)
            target = 32767;
        else if (mode & verticalDock)
            target = 0;
        else if (length != -1) {
            fitVertically = (mode & lengthIsVertical) != 0;
            target = length + (fitVertically ? borders.cy : borders.cx);
        } else
            target = floating ? recentFloatingLength : horizontal ? 32767 : 0;
        SizeToolBar(target, fitVertically);
    }
    // The size the bar wants holds every button; a chevron without a menu of
    // its own takes room only inside a bar shortened below that size, so
    // that the bar grows back to the same length when room returns.
    SIZE size = CalcSize(!horizontal);
    if (chevron && chevron->customizeCommand == 0) {
        chevron->collapsed = TRUE;
        size = CalcSize(!horizontal);
    }
    if ((mode & commit) && floating && (barStyle & dynamicSize) && horizontal)
        recentFloatingLength = size.cx;
    size.cx += borders.cx;
    size.cy += borders.cy;
    if (mode & stretch) {
        if (horizontal)
            size.cx = std::max<int>(size.cx, 32767);
        else
            size.cy = std::max<int>(size.cy, 32767);
    }
    RebuildMnemonics();
    return size;
}

SIZE CVaroToolBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    return CalcLayout((stretch ? 0x1 : 0) | (horizontal ? 0x2 : 0));
}

SIZE CVaroToolBar::CalcFixedSize(int length, BOOL fitVertically)
{
    if (chevron)
        chevron->collapsed = FALSE;
    textLabelRowHeight = CalcMaxTextLabelHeight();
    SizeToolBar(length, fitVertically);
    const SIZE size = CalcSize(!IsHorizontal());
    if (!parentDockBar)
        recentFloatingLength = IsHorizontal() ? size.cx : size.cy;
    return size;
}

void CVaroToolBar::AdjustLayout()
{
    for (auto& button : buttons)
        button->textBelow = !button->IsSeparator() && showTextLabels && IsHorizontal();
    UpdateBarSize();
    AdjustLocations();
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVaroToolBar::UpdateBarSize()
{
    if (!m_hWnd)
        return;
    // A floating bar's size is its mini frame's: the frame fits itself around the new content.
    if (CVaroMiniFrameWnd* miniFrame = GetParentMiniFrame()) {
        miniFrame->RecalcLayoutForBar();
        return;
    }
    if (!VaroGetParentFrame(this))
        return;
    SIZE size = CalcFixedLayout(parentDockBar == nullptr, IsHorizontal());
    RECT parentClient = {};
    ::GetClientRect(::GetParent(m_hWnd), &parentClient);
    if (size.cx == 32767)
        size.cx = maxStretchLength > 0 ? std::min<int>(parentClient.right, maxStretchLength) : parentClient.right;
    if (size.cy == 32767)
        size.cy = maxStretchLength > 0 ? std::min<int>(parentClient.bottom, maxStretchLength) : parentClient.bottom;
    const RECT window = GetRectInParent();
    const SIZE current = {window.right - window.left, window.bottom - window.top};
    if (current.cx != size.cx || current.cy != size.cy) {
        const SIZE minimum = GetMinSize();
        if (!IsCustomizeMode()) {
            size.cx = std::max(size.cx, minimum.cx);
            size.cy = std::max(size.cy, minimum.cy);
        }
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        StoreWantedPlaces();
    }
    if (parentDockBar && dockBarRow && IsWindowVisible()) {
        const int thickness = IsHorizontal() ? size.cy : size.cx;
        if (thickness != dockBarRow->height)
            parentDockBar->ResizeRow(dockBarRow, thickness, TRUE);
        // The row gives the bar the length it now wants, as far as it can.
        StoreWantedPlaces();
        dockBarRow->ArrangeBars(this);
    }
    if (CFrameWnd* frame = VaroGetParentFrame(this))
        frame->RecalcLayout();
}

void CVaroToolBar::StoreWantedPlaces()
{
    // In a row every bar takes where it is now as the place it wants: a bar
    // pushed along by a neighbour that grew would otherwise keep wanting its
    // old place, and one that changes its own size would take its new place,
    // so that the row, arranged by those wishes, could put a bar before one
    // that stood before it.
    if (dockBarRow)
        dockBarRow->StoreFullSizeRects();
    else
        StoreFullSizeRect();
}

void CVaroToolBar::AdjustLocations()
{
    if (buttons.empty() || !m_hWnd)
        return;
    RECT client;
    GetClientRect(&client);
    const BOOL horizontal = IsHorizontal() || !GetCurrentAlignment();
    MeasuringDc dc(BarFont());
    const int columnWidth = GetColumnWidth(), rowHeight = GetRowHeight();
    const SIZE defaultSize = {columnWidth, rowHeight};
    const int start = horizontal ? client.left + 1 : client.top + 1;
    int x = horizontal ? start : client.left;
    int y = horizontal ? client.top : start;
    const BOOL overflowHides = chevron && parentDockBar && !floating && !IsCustomizeMode();
    SIZE chevronSize = {};
    if (overflowHides) {
        chevron->hiddenButtons.clear();
        chevron->collapsed = FALSE;
        chevronSize = chevron->CalculateSize(dc, horizontal ? SIZE{columnWidth, client.bottom - client.top}
                                                            : SIZE{client.right - client.left, rowHeight},
                                             horizontal);
    }
    BOOL previousSeparator = TRUE;
    const int lastIndex = GetCount() - 1 - (chevron ? 1 : 0);
    for (int i = 0; i <= lastIndex; ++i) {
        CVaroToolbarButton* button = buttons[i].get();
        SIZE size = button->CalculateSize(dc, defaultSize, horizontal);
        if (horizontal && button->textBelow)
            size.cy = rowHeight;
        BOOL hide = FALSE;
        RECT place = {};
        if (button->IsSeparator() && previousSeparator) {
            hide = TRUE;
        } else {
            if (overflowHides) {
                const BOOL reservesNothing =
                    chevron->customizeCommand == 0 && chevron->hiddenButtons.empty() && i == lastIndex;
                const int reserve = reservesNothing ? 0 : (horizontal ? chevronSize.cx : chevronSize.cy);
                if (horizontal ? x + size.cx > client.right - reserve : y + size.cy > client.bottom - reserve) {
                    hide = TRUE;
                    chevron->hiddenButtons.push_back(button);
                }
            }
            if (!hide) {
                place = horizontal ? RECT{x, y, x + size.cx, y + size.cy}
                                   : RECT{client.left, y, client.left + size.cx, y + size.cy};
                (horizontal ? x : y) += horizontal ? size.cx : size.cy;
                if (size.cx > 0 || size.cy > 0)
                    previousSeparator = button->IsSeparator();
            }
        }
        if (button->hidden != hide) {
            button->hidden = hide;
            button->OnShow(!hide);
        }
        if (!EqualRect(&button->rect, &place)) {
            button->rect = place;
            button->OnMove();
        }
        if (horizontal && (button->wrap || i == lastIndex)) {
            if (floating && showTextLabels) {
                const int shift = (client.right - (x - start) - start) / 2;
                for (int j = i; shift > 0 && j >= 0 && buttons[j]->rect.top == y; --j)
                    OffsetRect(&buttons[j]->rect, shift, 0);
            }
            y += rowHeight + rowGap;
            x = start;
            previousSeparator = TRUE;
        }
    }
    if (chevron) {
        const BOOL shown = overflowHides && (chevron->customizeCommand != 0 || !chevron->hiddenButtons.empty());
        chevron->hidden = !shown;
        chevron->rect = !shown ? RECT{}
                        : horizontal ? RECT{client.right - chevronSize.cx, client.top, client.right - 1, client.bottom}
                                     : RECT{client.left, client.bottom - 1 - chevronSize.cy, client.right,
                                            client.bottom - 1};
    }
    UpdateTooltips();
    Invalidate(TRUE);
}

void CVaroToolBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    impl.CalcNcSize(params->rgrc[0]);
}

void CVaroToolBar::OnNcPaint()
{
    impl.OnNcPaint();
}

void CVaroToolBar::OnSize(UINT type, int cx, int cy)
{
    Default();
    AdjustLocations();
    if (dockBarRow && !GetDragMode())
        OnSizeChanged();
}

void CVaroToolBar::OnAfterStretch(int delta)
{
    AdjustLocations();
    CVaroBaseToolBar::OnAfterStretch(delta);
}

BOOL CVaroToolBar::IsButtonHighlighted(int index) const
{
    if (IsCustomizeMode() && !locked)
        return FALSE;
    if (menuMode)
        return index == hotIndex;
    return index == pressedIndex || (index == hotIndex && pressedIndex == -1);
}

CVaroToolBarImages* CVaroToolBar::GetLockedMenuImages()
{
    if (!locked)
        return nullptr;
    for (VaroImageRole role : {ImagesMenu, ImagesStandard})
        if (lockedImages[role].GetCount() > 0)
            return &lockedImages[role];
    return nullptr;
}

CVaroToolBarImages* CVaroToolBar::PaintImages(VaroImageRole role)
{
    auto strip = [this](VaroImageRole which) -> CVaroToolBarImages& {
        return locked ? lockedImages[which] : SharedImages(which);
    };
    if (largeIcons && !menuMode && role <= ImagesDisabled) {
        CVaroToolBarImages& large = strip(static_cast<VaroImageRole>(role + ImagesLargeStandard));
        if (large.GetCount() > 0)
            return &large;
    }
    return &strip(role);
}

void CVaroToolBar::DrawSeparator(HDC dc, RECT rect, BOOL horizontal)
{
    GetVisualManager()->OnDrawSeparator(dc, this, rect, horizontal);
}

BOOL CVaroToolBar::DrawButton(HDC dc, CVaroToolbarButton* button, CVaroToolBarImages* images, BOOL highlighted,
                              BOOL fromDisabledStrip)
{
    if (!button->visible || button->hidden || !RectVisible(dc, &button->rect))
        return TRUE;
    button->OnDraw(dc, button->rect, images, IsHorizontal() || !GetCurrentAlignment(), IsCustomizeMode() && !locked,
                   highlighted, TRUE, !fromDisabledStrip);
    return TRUE;
}

void CVaroToolBar::DoPaint(HDC paintDc)
{
    RECT client, clip;
    GetClientRect(&client);
    GetClipBox(paintDc, &clip);
    CVaroMemDC memory(paintDc, m_hWnd);
    const HDC dc = memory.GetDC();
    CVaroVisualManager* look = GetVisualManager();
    look->OnFillBarBackground(dc, this, client, clip, FALSE);
    OnFillBackground(dc);
    ::SetTextColor(dc, uiGlobals.colorButtonText);
    SetBkMode(dc, TRANSPARENT);
    SelectedObject font(dc, BarFont());

    CVaroToolBarImages* normal = PaintImages(ImagesStandard);
    CVaroToolBarImages* cold = PaintImages(ImagesCold);
    CVaroToolBarImages* disabled = PaintImages(ImagesDisabled);
    CVaroToolBarImages* menu = PaintImages(ImagesMenu);
    CVaroToolBarImages* disabledMenu = PaintImages(ImagesDisabledMenu);
    for (CVaroToolBarImages* strip : {normal, cold, disabled, menu, disabledMenu})
        strip->SetTransparentColor(uiGlobals.colorButtonFace);
    if (userImages)
        userImages->SetTransparentColor(uiGlobals.colorButtonFace);

    const BOOL fade = look->IsFadeInactiveImage();
    if (cold->GetCount() > 0)
        look->SetFadeInactiveImage(FALSE);

    CVaroToolBarImages* current = nullptr;
    CVaroDrawState state;
    const BOOL horizontal = IsHorizontal() || !GetCurrentAlignment();
    for (int i = 0; i < GetCount(); ++i) {
        CVaroToolbarButton* button = buttons[i].get();
        RECT overlap;
        if (!IntersectRect(&overlap, &button->rect, &clip) || button->hidden)
            continue;
        if (button->IsSeparator()) {
            const BOOL wrapped = button->wrap && horizontal;
            RECT rect = button->rect;
            if (wrapped)
                rect = {client.left, rect.bottom, client.right, rect.bottom + 5};
            DrawSeparator(dc, rect, wrapped ? FALSE : horizontal);
            continue;
        }
        CVaroToolBarImages* strip;
        BOOL fromDisabled = FALSE;
        const BOOL highlighted = IsButtonHighlighted(i);
        if (button->userImage) {
            strip = userImages;
        } else if (!menuMode) {
            if (button->IsDisabled() && !IsCustomizeMode() && disabled->GetCount() > 0) {
                strip = disabled;
                fromDisabled = TRUE;
            } else if (!highlighted && !(button->style & VARO_TBBS_PRESSED) && !button->IsDroppedDown() &&
                       cold->GetCount() > 0) {
                strip = cold;
            } else {
                strip = normal;
            }
        } else if (button->IsDisabled() && disabledMenu->GetCount() > 0) {
            strip = disabledMenu;
        } else if (menu->GetCount() > 0) {
            strip = menu;
        } else {
            strip = button->IsDisabled() && disabled->GetCount() > 0 ? disabled : normal;
        }
        if (strip != current) {
            if (current)
                current->EndDraw(state);
            current = strip && strip->GetImageWell() && strip->PrepareDraw(state) ? strip : nullptr;
        }
        DrawButton(dc, button, current, highlighted, fromDisabled);
    }
    if (current)
        current->EndDraw(state);
    look->SetFadeInactiveImage(fade);
    PaintCustomizeMarks(dc);
}
