// Toolbars built from toolbar resources: the button list from the resource's
// command ids and the images from its bitmap, appended to the strips shared
// by all toolbars (or kept by a locked bar for itself).
#include <algorithm>
#include <map>

#include "classlib/core/ModuleState.h"
#include "commandbars/CommandManager.h"
#include "commandbars/ToolBar.h"
#include "classlib/docview/FrameWnd.h"
#include "frames/FrameImpl.h"

namespace {

const LPCSTR resourceTypeToolbar = MAKEINTRESOURCEA(241);

std::map<UINT, int>& DefaultImages()
{
    static std::map<UINT, int> images;
    return images;
}

// The command ids of a toolbar resource and its image size.
struct ToolBarResource
{
    SIZE imageSize = {};
    std::vector<UINT> ids;
};

// Reads a toolbar resource: version, width, height, count, then the ids;
// a resource shorter than its count says is refused.
bool ReadToolBarResource(UINT resourceId, ToolBarResource& resource)
{
    const HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(resourceId), resourceTypeToolbar);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const auto* words = loaded ? static_cast<const WORD*>(LockResource(loaded)) : nullptr;
    const DWORD size = found ? SizeofResource(module, found) : 0;
    if (!words || size < 8)
        return false;
    const WORD count = words[3];
    if (size < 8u + 2u * count || words[1] == 0 || words[2] == 0)
        return false;
    resource.imageSize = {words[1], words[2]};
    resource.ids.assign(words + 4, words + 4 + count);
    return true;
}

} // namespace

CVaroToolBarImages& CVaroToolBar::SharedImages(VaroImageRole role)
{
    static std::array<CVaroToolBarImages, ImageRoleCount> shared;
    return shared[role];
}

CVaroToolBarImages& CVaroToolBar::Images(VaroImageRole role)
{
    return locked ? lockedImages[role] : SharedImages(role);
}

int CVaroToolBar::LookupDefaultImage(UINT command)
{
    auto found = DefaultImages().find(command);
    return found == DefaultImages().end() ? -1 : found->second;
}

const std::map<UINT, int>& CVaroToolBar::GetDefaultImages()
{
    return DefaultImages();
}

BOOL CVaroToolBar::IsCommandRestricted(UINT command)
{
    return std::find(restrictedCommands.begin(), restrictedCommands.end(), command) != restrictedCommands.end();
}

void CVaroToolBar::ReleaseSharedImages()
{
    for (int role = 0; role < ImageRoleCount; ++role)
        SharedImages(static_cast<VaroImageRole>(role)).Clear();
    DefaultImages().clear();
    CVaroToolBarImages::ReleaseShared();
}

BOOL CVaroToolBar::LoadBitmap(UINT standardId, UINT coldId, UINT menuId, BOOL lockedBar, UINT disabledId,
                              UINT disabledMenuId)
{
    CVaroToolBarInfo info;
    info.bitmaps[ImagesStandard] = standardId;
    info.bitmaps[ImagesCold] = coldId;
    info.bitmaps[ImagesMenu] = menuId;
    info.bitmaps[ImagesDisabled] = disabledId;
    info.bitmaps[ImagesDisabledMenu] = disabledMenuId;
    return LoadBitmapFromInfo(info, lockedBar);
}

BOOL CVaroToolBar::LoadToolBar(UINT toolBarId, UINT coldId, UINT menuId, BOOL lockedBar, UINT disabledId,
                               UINT disabledMenuId, UINT standardId)
{
    CVaroToolBarInfo info;
    info.bitmaps[ImagesStandard] = standardId;
    info.bitmaps[ImagesCold] = coldId;
    info.bitmaps[ImagesMenu] = menuId;
    info.bitmaps[ImagesDisabled] = disabledId;
    info.bitmaps[ImagesDisabledMenu] = disabledMenuId;
    return LoadToolBarFromInfo(toolBarId, info, lockedBar);
}

BOOL CVaroToolBar::LoadBitmapFromInfo(const CVaroToolBarInfo& info, BOOL lockedBar)
{
    locked = lockedBar;
    const HINSTANCE module = AfxGetResourceHandle();
    if (info.bitmaps[ImagesStandard] == 0)
        return FALSE;
    if (locked) {
        for (int role = 0; role < ImageRoleCount; ++role)
            if (info.bitmaps[role] && !lockedImages[role].Load(info.bitmaps[role], module, TRUE))
                return FALSE;
        return TRUE;
    }
    CVaroToolBarImages& standard = SharedImages(ImagesStandard);
    if (!standard.Load(info.bitmaps[ImagesStandard], module, TRUE))
        return FALSE;
    firstImageIndex = standard.GetResourceOffset(info.bitmaps[ImagesStandard]);
    for (VaroImageRole role : {ImagesCold, ImagesMenu, ImagesDisabled, ImagesDisabledMenu, ImagesLargeStandard,
                               ImagesLargeCold, ImagesLargeDisabled})
        if (info.bitmaps[role] && !SharedImages(role).Load(info.bitmaps[role], module, TRUE))
            return FALSE;
    return TRUE;
}

BOOL CVaroToolBar::LoadToolBarFromInfo(UINT toolBarId, CVaroToolBarInfo info, BOOL lockedBar)
{
    ToolBarResource resource;
    if (!ReadToolBarResource(toolBarId, resource))
        return FALSE;
    const SIZE button = {resource.imageSize.cx + 6, resource.imageSize.cy + 6};
    if (lockedBar)
        SetLockedSizes(button, resource.imageSize);
    else
        SetSizes(button, resource.imageSize);
    if (info.bitmaps[ImagesStandard] == 0)
        info.bitmaps[ImagesStandard] = toolBarId;
    if (resourceId == 0 && !LoadBitmapFromInfo(info, lockedBar))
        return FALSE;
    if (!lockedBar) {
        int image = firstImageIndex;
        for (UINT id : resource.ids)
            if (id != 0)
                DefaultImages()[id] = image++;
    }
    resourceId = toolBarId;
    if (!SetButtons(resource.ids.data(), static_cast<int>(resource.ids.size()), TRUE)) {
        resourceId = 0;
        return FALSE;
    }
    if (CWnd* frame = m_hWnd ? VaroGetParentFrame(this) : nullptr) {
        frame->SendMessage(ResetToolbarMessage(), toolBarId);
        // Resetting the bar later brings back what the frame made of it.
        CaptureResetItems();
    }
    return TRUE;
}

BOOL CVaroToolBar::ReadResourceCommands(UINT toolBarId, std::vector<UINT>& commands)
{
    ToolBarResource resource;
    if (!ReadToolBarResource(toolBarId, resource))
        return FALSE;
    commands = resource.ids;
    return TRUE;
}

UINT CVaroToolBar::ResetToolbarMessage()
{
    static const UINT message = RegisterWindowMessageA("VornTOOLBAR_RESETTOOLBAR");
    return message;
}

BOOL CVaroToolBar::LoadImagesFromToolBarResource(UINT resourceId, UINT imageId, UINT coldId, UINT menuId,
                                                 UINT disabledId, UINT disabledMenuId)
{
    CVaroToolBar temporary;
    return temporary.LoadToolBar(resourceId, coldId, menuId, FALSE, disabledId, disabledMenuId, imageId);
}

BOOL CVaroToolBar::SetButtons(const UINT* ids, int count, BOOL assignImages)
{
    RemoveAllButtonsButChevron();
    originalItems.clear();
    if (!ids) {
        for (int i = 0; i < count; ++i)
            InsertSeparator(-1);
    } else {
        int image = firstImageIndex;
        for (int i = 0; i < count; ++i) {
            const UINT id = ids[i];
            auto original = std::make_unique<CVaroToolbarButton>();
            original->id = id;
            original->style = id == 0 ? static_cast<UINT>(VARO_TBBS_SEPARATOR) : 0u;
            original->image = -1;
            originalItems.push_back(std::move(original));
            if (id == 0) {
                InsertSeparator(-1);
                continue;
            }
            if (assignImages) {
                CVaroToolbarButton button(id, image, nullptr, FALSE, locked);
                if (InsertButtonCopy(button) != -1 && !locked)
                    DefaultImages()[id] = image;
            } else if (const int defaultImage = LookupDefaultImage(id); defaultImage >= 0) {
                CVaroToolbarButton button(id, defaultImage, nullptr, FALSE, locked);
                InsertButtonCopy(button);
            }
            ++image;
        }
    }
    if (m_hWnd)
        CaptureResetItems();
    return TRUE;
}

void CVaroToolBar::CaptureResetItems()
{
    resetItems.clear();
    for (const auto& button : buttons)
        if (button.get() != chevron)
            resetItems.push_back(button->Clone());
}

void CVaroToolBar::ResetAllImages()
{
    if (locked)
        return;
    for (auto& button : buttons)
        if (!button->userImage && button->id != 0 && !button->IsSeparator()) {
            const int image = LookupDefaultImage(button->id);
            if (image >= 0)
                button->SetImage(image);
        }
    if (floating)
        AdjustLayout();
}

BOOL CVaroToolBar::RestoreOriginalState()
{
    if (!resourceId)
        return FALSE;
    const BOOL loaded = LoadToolBar(resourceId);
    AdjustLayout();
    // The bar's new size reaches its floating frame, or its row and the frame's layout.
    if (IsFloating())
        OnSizeChanged();
    else
        RecalcSizeIfChanged(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    return loaded;
}
