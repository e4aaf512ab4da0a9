#include "commandbars/DropDownToolbarButton.h"

#include "classlib/gdi/Menu.h"
#include "commandbars/DropDownFrame.h"
#include "commandbars/PopupMenuBar.h"
#include "commandbars/ToolBar.h"
#include "commandbars/ToolbarMenuButton.h"
#include "theme/UiLibResources.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroDropDownToolbarButton, CVaroToolbarButton)

namespace {

// Its own id: the toolbar's timers (a menu bar's and a popup menu bar's 1 and 2) go on beside it.
constexpr UINT_PTR holdTimerId = 0xE100;

// The one button whose hold timer runs.
CVaroDropDownToolbarButton* holding = nullptr;

} // namespace

CVaroDropDownToolbarButton::CVaroDropDownToolbarButton(const std::string& groupName, CVaroDropDownToolBar* source)
    : sourceToolBar(source), name(groupName)
{
    locked = TRUE;
}

CVaroDropDownToolbarButton::~CVaroDropDownToolbarButton()
{
    KillHoldTimer();
    if (frame && frame->m_hWnd)
        frame->DestroyWindow();
}

void CVaroDropDownToolbarButton::SetDefaultCommand(UINT command)
{
    id = command;
    currentImage = 0;
    currentUserImage = FALSE;
    if (!sourceToolBar)
        return;
    int imageIndex = 0;
    for (int i = 0; i < sourceToolBar->GetCount(); ++i) {
        const CVaroToolbarButton* button = sourceToolBar->GetButton(i);
        if (button->IsSeparator())
            continue;
        if (button->id == command) {
            currentUserImage = button->userImage;
            currentImage = button->userImage ? button->GetImage() : imageIndex;
            return;
        }
        ++imageIndex;
    }
    currentImage = 0;
}

void CVaroDropDownToolbarButton::CopyFrom(const CVaroToolbarButton& other)
{
    CVaroToolbarButton::CopyFrom(other);
    if (const auto* button = dynamic_cast<const CVaroDropDownToolbarButton*>(&other)) {
        sourceToolBar = button->sourceToolBar;
        name = button->name;
        currentImage = button->currentImage;
        currentUserImage = button->currentUserImage;
    }
}

void CVaroDropDownToolbarButton::OnParentChanged(CWnd* parent)
{
    CVaroToolbarButton::OnParentChanged(parent);
    // The image always comes from the source toolbar.
    text.clear();
    showText = FALSE;
    userImage = FALSE;
}

SIZE CVaroDropDownToolbarButton::CalculateSize(HDC dc, SIZE defaultSize, BOOL onHorizontalBar)
{
    if (!sourceToolBar)
        return CVaroToolbarButton::CalculateSize(dc, defaultSize, onHorizontalBar);
    if (id == 0)
        for (int i = 0; i < sourceToolBar->GetCount(); ++i)
            if (!sourceToolBar->GetButton(i)->IsSeparator()) {
                SetDefaultCommand(sourceToolBar->GetButton(i)->id);
                break;
            }
    image = currentImage;
    SIZE size = CVaroToolbarButton::CalculateSize(dc, defaultSize, onHorizontalBar);
    size.cx += CVaroToolBar::largeIcons ? 9 : 4;
    return size;
}

void CVaroDropDownToolbarButton::OnDraw(HDC dc, RECT area, CVaroToolBarImages* images, BOOL onHorizontalBar,
                                        BOOL customizeMode, BOOL highlighted, BOOL drawBorder, BOOL grayDisabled)
{
    if (!sourceToolBar) {
        CVaroToolbarButton::OnDraw(dc, area, images, onHorizontalBar, customizeMode, highlighted, drawBorder,
                                   grayDisabled);
        return;
    }
    const BOOL large = CVaroToolBar::largeIcons;
    // The current command's picture, from the source toolbar's own strip.
    image = currentImage;
    CVaroToolBarImages* strip = &sourceToolBar->Images(large ? ImagesLargeStandard : ImagesStandard);
    if (strip->GetCount() == 0)
        strip = &sourceToolBar->Images(ImagesStandard);
    RECT imageArea = area;
    imageArea.right -= large ? 8 : 4;
    const UINT savedStyle = style;
    if (frame)
        style |= VARO_TBBS_PRESSED;
    internalDraw = TRUE;
    CVaroToolbarButton::OnDraw(dc, imageArea, strip, onHorizontalBar, customizeMode, FALSE, FALSE, grayDisabled);
    internalDraw = FALSE;

    // The corner triangle that tells the button holds more commands.
    const int f = large ? 14 : 7, e = large ? 7 : 4;
    const int shift = (style & VARO_TBBS_PRESSED) ? 1 : 0;
    const int r = area.right + shift, b = area.bottom + shift;
    const POINT corner[3] = {{r - f - 1, b - e + 1}, {r - e + 1, b - e + 1}, {r - e + 1, b - f - 1}};
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    Polygon(dc, corner, 3);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);

    if (!customizeMode && drawBorder && HaveHotBorder() && (highlighted || frame || (style & VARO_TBBS_PRESSED))) {
        const BOOL down = frame || (style & (VARO_TBBS_PRESSED | VARO_TBBS_CHECKED));
        GetVisualManager()->OnDrawButtonBorder(dc, this, area, down ? ButtonsIsPressed : ButtonsIsHighlighted);
    }
    style = savedStyle;
}

BOOL CVaroDropDownToolbarButton::IsExtraSizeAvailable() const
{
    return internalDraw ? FALSE : CVaroToolbarButton::IsExtraSizeAvailable();
}

int CVaroDropDownToolbarButton::DrawInCustomizeList(HDC dc, RECT area, BOOL selected)
{
    // Its pictures are the source toolbar's own, not in the strips the list draws from.
    const std::string savedText = text;
    const int savedImage = image;
    text = name;
    image = -1;
    const int width = CVaroToolbarButton::DrawInCustomizeList(dc, area, selected);
    text = savedText;
    image = savedImage;
    return width;
}

BOOL CVaroDropDownToolbarButton::ExportToMenuButton(CVaroToolbarMenuButton& menuButton) const
{
    if (!CVaroToolbarButton::ExportToMenuButton(menuButton))
        return FALSE;
    if (!sourceToolBar)
        return TRUE;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return FALSE;
    for (int i = 0; i < sourceToolBar->GetCount(); ++i) {
        const CVaroToolbarButton* button = sourceToolBar->GetButton(i);
        if (button->IsSeparator()) {
            menu.AppendMenu(MF_SEPARATOR);
        } else if (button->id != 0 && button->id != static_cast<UINT>(-1)) {
            const std::string label = button->text.empty() ? CommandTooltip(button->id) : button->text;
            menu.AppendMenu(MF_STRING, button->id, label.c_str());
        }
    }
    menuButton.id = 0;
    menuButton.text = name;
    menuButton.userImage = FALSE;
    menuButton.SetImage(-1);
    menuButton.CreateFromMenu(menu);
    return TRUE;
}

BOOL CVaroDropDownToolbarButton::OnClick(CWnd* parent, BOOL delayed)
{
    if (!holdTimer) {
        if (parent && parent->m_hWnd && !holding) {
            holdTimer = ::SetTimer(parent->m_hWnd, holdTimerId, holdDelay, OnHoldTimer);
            holding = this;
        }
        return FALSE;
    }
    KillHoldTimer();
    if (frame) {
        frame->DestroyWindow();
    } else if (!(dynamic_cast<CVaroPopupMenuBar*>(parent) && delayed && !CVaroToolBar::IsCustomizeMode())) {
        if (DropDownToolbar(parent))
            if (auto* bar = dynamic_cast<CVaroToolBar*>(parent))
                bar->SetHotButtonByPointer(this);
    }
    Repaint();
    return TRUE;
}

void CALLBACK CVaroDropDownToolbarButton::OnHoldTimer(HWND window, UINT, UINT_PTR, DWORD)
{
    if (holding)
        holding->OnClick(CWnd::FromHandle(window), FALSE);
}

void CVaroDropDownToolbarButton::KillHoldTimer()
{
    if (holdTimer && parentBar && parentBar->m_hWnd)
        ::KillTimer(parentBar->m_hWnd, holdTimerId);
    holdTimer = 0;
    if (holding == this)
        holding = nullptr;
}

BOOL CVaroDropDownToolbarButton::OnClickUp()
{
    if (holdTimer) {
        KillHoldTimer();
        return FALSE;
    }
    if (!frame)
        return FALSE;
    frame->DestroyWindow();
    if (auto* bar = dynamic_cast<CVaroToolBar*>(parentBar))
        bar->SetHotButton(-1);
    return TRUE;
}

BOOL CVaroDropDownToolbarButton::DropDownToolbar(CWnd* window)
{
    if (!sourceToolBar || frame)
        return FALSE;
    if (!window)
        window = parentBar;
    if (!window || !window->m_hWnd)
        return FALSE;
    auto* bar = dynamic_cast<CVaroBaseControlBar*>(window);
    const BOOL vertical = bar && !bar->IsHorizontal();
    POINT point = vertical ? POINT{rect.right + 1, rect.top} : POINT{rect.left - 1, rect.bottom};
    window->ClientToScreen(&point);
    auto* dropDown = new CVaroDropDownFrame(this, sourceToolBar);
    frame = dropDown;
    if (!dropDown->Create(window, point.x, point.y)) {
        frame = nullptr;
        return FALSE;
    }
    return TRUE;
}

ArchiveButton CVaroDropDownToolbarButton::ToArchive() const
{
    ArchiveButton archived = CVaroToolbarButton::ToArchive();
    archived.kind = ArchiveButtonKind::DropDown;
    archived.sourceToolBarId = sourceToolBar ? sourceToolBar->resourceId : 0;
    archived.groupName = name;
    archived.currentImage = currentImage;
    return archived;
}

void CVaroDropDownToolbarButton::FromArchive(const ArchiveButton& archived)
{
    CVaroToolbarButton::FromArchive(archived);
    name = archived.groupName;
    currentImage = archived.currentImage;
    sourceToolBar = nullptr;
    for (CVaroToolBar* bar : CVaroToolBar::GetAllToolbars())
        if (auto* source = dynamic_cast<CVaroDropDownToolBar*>(bar);
            source && archived.sourceToolBarId != 0 && source->resourceId == archived.sourceToolBarId) {
            sourceToolBar = source;
            break;
        }
    SetDefaultCommand(id);
}

void CVaroDropDownToolbarButton::OnFrameDestroyed()
{
    frame = nullptr;
    style &= ~VARO_TBBS_PRESSED;
}

void CVaroDropDownToolbarButton::OnCancelMode()
{
    Repaint();
}

BOOL CVaroDropDownToolbarButton::OnCustomizeMenu(HMENU menu)
{
    for (UINT command : {VARO_ID_IMAGE_ONLY, VARO_ID_TEXT_ONLY, VARO_ID_IMAGE_AND_TEXT, VARO_ID_BUTTON_APPEARANCE,
                         VARO_ID_COPY_IMAGE})
        EnableMenuItem(menu, command, MF_BYCOMMAND | MF_GRAYED);
    return TRUE;
}

void CVaroDropDownToolbarButton::Repaint()
{
    if (auto* bar = dynamic_cast<CVaroToolBar*>(parentBar); bar && bar->m_hWnd)
        bar->InvalidateButton(bar->ButtonToIndex(this));
}
