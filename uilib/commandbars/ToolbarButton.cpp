#include "commandbars/ToolbarButton.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "classlib/core/ModuleState.h"
#include "classlib/ole/OleDataObject.h"
#include "classlib/ole/OleDataSource.h"
#include "classlib/windows/Wnd.h"
#include "commandbars/CommandManager.h"
#include "commandbars/DropDownToolbarButton.h"
#include "commandbars/HelpComboBoxButton.h"
#include "commandbars/OutlookButton.h"
#include "commandbars/ToolBar.h"
#include "commandbars/ToolbarComboBoxButton.h"
#include "commandbars/ToolbarEditBoxButton.h"
#include "commandbars/ToolbarMenuButton.h"
#include "commandbars/UserToolsManager.h"
#include "classlib/gdi/GdiHandle.h"
#include "theme/GlobalData.h"
#include "theme/ToolBarImages.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroToolbarButton, CObject)

namespace {

constexpr int separatorDefaultWidth = 8;

// The user tool whose icon replaces the button's image, or null.
const CVaroUserTool* ToolOf(const CVaroToolbarButton& button)
{
    const CVaroUserToolsManager* tools = GetUserToolsManager();
    return tools && !button.userImage ? tools->FindTool(button.id) : nullptr;
}

SIZE TextExtent(HDC dc, const std::string& text)
{
    SIZE extent = {};
    if (!text.empty())
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    return extent;
}

} // namespace

CVaroToolbarButton::CVaroToolbarButton(UINT command, int imageIndex, const char* label, BOOL user, BOOL lockedBar)
    : id(command), text(label ? label : ""), userImage(user), locked(lockedBar)
{
    SetImage(imageIndex);
}

std::unique_ptr<CVaroToolbarButton> CVaroToolbarButton::Clone() const
{
    std::unique_ptr<CVaroToolbarButton> copy(static_cast<CVaroToolbarButton*>(GetRuntimeClass()->CreateObject()));
    if (copy)
        copy->CopyFrom(*this);
    return copy;
}

void CVaroToolbarButton::CopyFrom(const CVaroToolbarButton& other)
{
    id = other.id;
    locked = other.locked;
    userImage = other.userImage;
    style = other.style;
    SetImage(other.GetImage());
    text = other.text;
    showText = other.showText;
    showImage = other.showImage;
    wrap = other.wrap;
    customText = other.customText;
    visible = other.visible;
    fromCommandList = FALSE;
}

void CVaroToolbarButton::SetImage(int index)
{
    if (IsSeparator()) {
        image = index;
        return;
    }
    (userImage ? userImageIndex : image) = index;
    if (!locked && id != 0) {
        CVaroCommandManager* commands = GetCommandManager();
        if (index == -1) {
            image = commands->LookupImage(id, FALSE);
            userImageIndex = commands->LookupImage(id, TRUE);
            if (image == -1)
                userImage = !userImage;
        } else if (userImage || CVaroCommandManager::registerImages) {
            commands->SetImage(id, index, userImage);
        }
    }
    if (GetImage() < 0) {
        showImage = FALSE;
        showText = TRUE;
    }
}

void CVaroToolbarButton::OnParentChanged(CWnd* parent)
{
    parentBar = parent;
    auto* toolBar = dynamic_cast<CVaroToolBar*>(parent);
    extraSize = toolBar && toolBar->AllowsExtraButtonBorder();
}

std::string CVaroToolbarButton::DisplayText(const std::string& label)
{
    std::string result;
    for (size_t i = 0; i < label.size(); ++i) {
        if (label[i] != '&')
            result += label[i];
        else if (i + 1 < label.size() && label[i + 1] == '&')
            result += label[i++];
    }
    return result;
}

BOOL CVaroToolbarButton::IsDynamicCommand(UINT command)
{
    // The user tools' placeholder stands for the whole list of tools.
    const CVaroUserToolsManager* tools = GetUserToolsManager();
    if (tools && command != 0 && command == tools->GetPlaceholderCommand())
        return TRUE;
    return (command >= 0xE110 && command <= 0xE11F) || (command >= 0xE210 && command <= 0xE21F) ||
           (command >= 0xF000 && command <= 0xF1EF) || command > 0xFEFF;
}

SIZE CVaroToolbarButton::CalculateSize(HDC dc, SIZE defaultSize, BOOL onHorizontalBar)
{
    if (!visible)
        return {0, 0};
    if (IsSeparator())
        return onHorizontalBar ? SIZE{image < 1 ? separatorDefaultWidth : image, defaultSize.cy}
                               : SIZE{defaultSize.cx, separatorDefaultWidth};
    SIZE size = defaultSize;
    if (!showImage || (GetImage() < 0 && !ToolOf(*this))) {
        const SIZE extra = GetVisualManager()->GetButtonExtraBorder();
        (onHorizontalBar ? size.cx : size.cy) = IsExtraSizeAvailable() ? (onHorizontalBar ? extra.cx : extra.cy) : 0;
    }
    textBoxSize = {};
    if (text.empty())
        return size;
    if (textBelow && onHorizontalBar) {
        RECT box = {0, 0, defaultSize.cx * 3, 0};
        DrawTextA(dc, text.c_str(), -1, &box, DT_CALCRECT | DT_CENTER | DT_WORDBREAK);
        textBoxSize = {box.right - box.left + 6, box.bottom - box.top};
        size.cx = std::max<int>(size.cx, textBoxSize.cx) + 12;
        size.cy += textBoxSize.cy + 1;
    } else if (showText) {
        const SIZE extent = TextExtent(dc, DisplayText(text));
        const int padding = showImage && GetImage() >= 0 ? 6 : 9;
        (onHorizontalBar ? size.cx : size.cy) += extent.cx + padding;
    }
    return size;
}

void CVaroToolbarButton::FillInterior(HDC dc, RECT area, BOOL highlighted)
{
    if (noFill)
        return;
    VaroButtonState state = ButtonsIsRegular;
    if (!(CVaroToolBar::IsCustomizeMode() && !locked)) {
        if (highlighted)
            state = ButtonsIsHighlighted;
        else if (style & (VARO_TBBS_CHECKED | VARO_TBBS_PRESSED))
            state = ButtonsIsPressed;
    }
    GetVisualManager()->OnFillButtonInterior(dc, this, area, state);
}

void CVaroToolbarButton::OnDraw(HDC dc, RECT area, CVaroToolBarImages* images, BOOL onHorizontalBar,
                                BOOL customizeMode, BOOL highlighted, BOOL drawBorder, BOOL grayDisabled)
{
    horizontal = onHorizontalBar;
    FillInterior(dc, area, highlighted);
    CVaroVisualManager* look = GetVisualManager();
    const RECT border = area;
    if (IsExtraSizeAvailable()) {
        const SIZE extra = look->GetButtonExtraBorder();
        InflateRect(&area, -extra.cx / 2, -extra.cy / 2);
    }
    const SIZE imageSize = images ? images->GetImageSize() : SIZE{0, 0};
    const CVaroUserTool* tool = ToolOf(*this);
    const BOOL hasImage = showImage && (tool ? tool->GetIcon() != nullptr : GetImage() >= 0 && images);
    const BOOL pressedLook = (style & (VARO_TBBS_CHECKED | VARO_TBBS_PRESSED)) && !customizeMode &&
                             look->IsOffsetPressedButton();
    const std::string label = DisplayText(text);
    const BOOL textBeside = showText && !label.empty() && !(textBelow && onHorizontalBar);
    const int textExtent = textBeside ? TextExtent(dc, label).cx + (hasImage ? 0 : 3) : 0;

    SIZE cell = {area.right - area.left, area.bottom - area.top};
    if (textBeside && onHorizontalBar)
        cell.cx -= textExtent;
    else if (textBelow && onHorizontalBar)
        cell.cy = imageSize.cy + 6;
    else if (textBeside)
        cell.cy -= textExtent;
    int x = area.left + (cell.cx - imageSize.cx) / 2;
    int y = area.top + (cell.cy - imageSize.cy) / 2;
    if (textBeside)
        (onHorizontalBar ? x : y) = (onHorizontalBar ? area.left : area.top) + 3;
    if (pressedLook) {
        ++x;
        ++y;
    }
    if (hasImage)
        imageRect = {x, y, x + imageSize.cx, y + imageSize.cy};
    if (hasImage && tool) {
        tool->DrawToolIcon(dc, {x, y, x + imageSize.cx, y + imageSize.cy});
    } else if (hasImage) {
        const BOOL disabled = IsDisabled() && !customizeMode && !(style & VARO_TBBS_PRESSED);
        const BOOL fade = !highlighted && look->IsFadeInactiveImage();
        images->Draw(dc, x, y, GetImage(), FALSE, disabled && grayDisabled,
                     (style & VARO_TBBS_INDETERMINATE) != 0, FALSE, fade);
    }

    if (textBeside || (textBelow && onHorizontalBar && !label.empty())) {
        const VaroButtonState state = highlighted                                          ? ButtonsIsHighlighted
                                      : style & (VARO_TBBS_CHECKED | VARO_TBBS_PRESSED) ? ButtonsIsPressed
                                                                                          : ButtonsIsRegular;
        SetTextColor(dc, look->GetToolbarButtonTextColor(this, state));
        SetBkMode(dc, TRANSPARENT);
        RECT textRect = area;
        if (textBelow && onHorizontalBar) {
            textRect.top += 3 + imageSize.cy + 3;
            DrawTextA(dc, text.c_str(), -1, &textRect, DT_CENTER | DT_WORDBREAK);
        } else if (onHorizontalBar) {
            textRect.left = hasImage ? x + imageSize.cx + 3 : area.left + 4;
            if (pressedLook)
                OffsetRect(&textRect, 0, 1);
            DrawTextA(dc, text.c_str(), -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        } else {
            textRect.top = hasImage ? y + imageSize.cy + 3 : area.top + 4;
            DrawTextA(dc, text.c_str(), -1, &textRect, DT_SINGLELINE | DT_CENTER);
        }
    }

    if (!customizeMode && HaveHotBorder() && drawBorder) {
        if (style & (VARO_TBBS_CHECKED | VARO_TBBS_PRESSED))
            look->OnDrawButtonBorder(dc, this, border, ButtonsIsPressed);
        else if (highlighted && !(style & (VARO_TBBS_DISABLED | VARO_TBBS_INDETERMINATE)))
            look->OnDrawButtonBorder(dc, this, border, ButtonsIsHighlighted);
    }
}

int CVaroToolbarButton::DrawInCustomizeList(HDC dc, RECT area, BOOL selected)
{
    CVaroVisualManager* look = GetVisualManager();
    // No strip keeps user images yet: such a button shows its text alone.
    CVaroToolBarImages* strip = nullptr;
    if (!userImage) {
        CVaroToolBarImages& menu = CVaroToolBar::SharedImages(ImagesMenu);
        CVaroToolBarImages& standard = CVaroToolBar::SharedImages(ImagesStandard);
        strip = menu.GetCount() == standard.GetCount() && menu.GetCount() > 0 ? &menu : &standard;
    }
    const SIZE menuImage = CVaroToolBar::GetMenuImageSize();
    const int imageColumn = menuImage.cx + 6;
    RECT rest = area;
    if (selected && !look->IsHighlightWholeMenuItem()) {
        const RECT cell = {area.left, area.top, area.left + imageColumn, area.bottom};
        look->OnFillButtonInterior(dc, this, cell, ButtonsIsHighlighted);
        look->OnDrawButtonBorder(dc, this, cell, ButtonsIsHighlighted);
        rest.left = cell.right;
    }
    const COLORREF textColor = look->OnFillCommandsListBackground(dc, rest, selected);
    CVaroDrawState state;
    if (strip && GetImage() >= 0 && GetImage() < strip->GetCount() && strip->PrepareDraw(state)) {
        if (selected && look->IsShadowHighlightedImage() && !uiGlobals.IsHighContrastMode()) {
            strip->Draw(dc, area.left + 4, area.top + 4, GetImage(), FALSE, FALSE, FALSE, TRUE);
            strip->Draw(dc, area.left + 2, area.top + 2, GetImage());
        } else {
            strip->Draw(dc, area.left + 3, area.top + 3, GetImage(), FALSE, FALSE, FALSE, FALSE,
                        !selected && look->IsFadeInactiveImage());
        }
        strip->EndDraw(state);
    }
    RECT textRect = area;
    textRect.left += menuImage.cx + 10;
    int width = imageColumn;
    const std::string label = DisplayText(text);
    if (!label.empty()) {
        SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, textColor);
        DrawTextA(dc, label.c_str(), -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        width += std::min<int>(TextExtent(dc, label).cx, std::max<int>(0, area.right - area.left - imageColumn));
    }
    return width;
}

BOOL CVaroToolbarButton::ExportToMenuButton(CVaroToolbarMenuButton& menuButton) const
{
    if (text.empty() && id != 0)
        menuButton.text = CommandTooltip(id);
    return TRUE;
}

std::string CVaroToolbarButton::CommandTooltip(UINT command)
{
    char resource[256] = {};
    LoadStringA(AfxGetResourceHandle(), command, resource, sizeof resource);
    const char* tip = std::strchr(resource, '\n');
    return tip ? tip + 1 : std::string();
}

ArchiveButton CVaroToolbarButton::ToArchive() const
{
    ArchiveButton archived;
    archived.kind = ArchiveButtonKind::Plain;
    archived.id = id;
    archived.style = style;
    archived.image = GetImage();
    archived.text = text;
    archived.userImage = userImage;
    archived.fromCommandList = fromCommandList;
    archived.showText = showText;
    archived.showImage = showImage;
    archived.visible = visible;
    return archived;
}

void CVaroToolbarButton::FromArchive(const ArchiveButton& archived)
{
    id = archived.id;
    style = archived.style;
    text = archived.text;
    userImage = archived.userImage != 0;
    fromCommandList = archived.fromCommandList != 0;
    showText = archived.showText != 0;
    showImage = archived.showImage != 0;
    visible = archived.visible != 0;
    SetImage(archived.image);
}

std::unique_ptr<CVaroToolbarButton> CVaroToolbarButton::CreateFromArchive(const ArchiveButton& archived)
{
    std::unique_ptr<CVaroToolbarButton> button;
    switch (archived.kind) {
    case ArchiveButtonKind::Menu:
        button = std::make_unique<CVaroToolbarMenuButton>();
        break;
    case ArchiveButtonKind::ComboBox:
        button = std::make_unique<CVaroToolbarComboBoxButton>();
        break;
    case ArchiveButtonKind::EditBox:
        button = std::make_unique<CVaroToolbarEditBoxButton>();
        break;
    case ArchiveButtonKind::DropDown:
        button = std::make_unique<CVaroDropDownToolbarButton>();
        break;
    case ArchiveButtonKind::HelpComboBox:
        button = std::make_unique<CHelpComboBoxButton>();
        break;
    case ArchiveButtonKind::Outlook:
        button = std::make_unique<CVaroOutlookButton>();
        break;
    case ArchiveButtonKind::ColorMenu:
    case ArchiveButtonKind::CalendarMenu: {
        // The pickers' buttons live above the bars: made by their run-time class.
        CObject* made = CRuntimeClass::CreateObject(ArchiveClassName(archived.kind));
        if (auto* picker = dynamic_cast<CVaroToolbarButton*>(made))
            button.reset(picker);
        else {
            delete made;
            button = std::make_unique<CVaroToolbarMenuButton>();
        }
        break;
    }
    default:
        button = std::make_unique<CVaroToolbarButton>();
        break;
    }
    button->FromArchive(archived);
    return button;
}

UINT CVaroToolbarButton::GetClipboardFormat()
{
    static const auto format = [] {
        char name[64];
        std::snprintf(name, sizeof name, "VornToolbarButton%lx",
                      static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(AfxGetInstanceHandle())));
        return static_cast<CLIPFORMAT>(RegisterClipboardFormatA(name));
    }();
    return format;
}

BOOL CVaroToolbarButton::PrepareDrag(COleDataSource& source) const
{
    if (!CanBeStored())
        return TRUE;
    const std::vector<std::uint8_t> bytes = WriteButtonObject(ToArchive(), varoCurrentDataVersion);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!block)
        return FALSE;
    void* target = GlobalLock(block);
    if (!target) {
        GlobalFree(block);
        return FALSE;
    }
    std::memcpy(target, bytes.data(), bytes.size());
    GlobalUnlock(block);
    source.CacheGlobalData(static_cast<CLIPFORMAT>(GetClipboardFormat()), block);
    return TRUE;
}

std::unique_ptr<CVaroToolbarButton> CVaroToolbarButton::CreateFromOleData(COleDataObject& data)
{
    HGLOBAL block = data.GetGlobalData(static_cast<CLIPFORMAT>(GetClipboardFormat()));
    if (!block)
        return nullptr;
    std::optional<ArchiveButton> archived;
    if (const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(block))) {
        // Data of another program under our format name is read as carefully as a saved layout.
        archived = ReadButtonObject(std::span(bytes, GlobalSize(block)), varoCurrentDataVersion);
        GlobalUnlock(block);
    }
    GlobalFree(block);
    return archived ? CreateFromArchive(*archived) : nullptr;
}

void CVaroToolbarButton::EnableWindow(BOOL enable)
{
    if (HWND window = GetHwnd())
        ::EnableWindow(window, enable);
}

BOOL CVaroToolbarButton::IsWindowVisible() const
{
    HWND window = GetHwnd();
    return window && (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE);
}

BOOL CVaroToolbarButton::IsOwnerOf(HWND window) const
{
    HWND own = GetHwnd();
    return own && window && (window == own || IsChild(own, window));
}

BOOL CVaroToolbarButton::HasFocus() const
{
    return IsOwnerOf(GetFocus());
}
