#include "commandbars/TooltipManager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "theme/GlobalData.h"

namespace {

CVaroTooltipManager* tooltipManager = nullptr;

std::vector<HWND>& TooltipOwners()
{
    static std::vector<HWND> owners;
    return owners;
}

// The index of a family's bit, or -1 for anything else.
int KindIndex(UINT kind)
{
    for (int index = 0; index < CVaroTooltipManager::kindCount; ++index)
        if (kind == 1u << index)
            return index;
    return -1;
}

std::unique_ptr<CToolTipCtrl> NewTooltip(CRuntimeClass* tooltipClass)
{
    if (!tooltipClass)
        return std::make_unique<CToolTipCtrl>();
    std::unique_ptr<CObject> object(tooltipClass->CreateObject());
    auto* tooltip = dynamic_cast<CToolTipCtrl*>(object.get());
    if (!tooltip)
        return nullptr;
    object.release();
    return std::unique_ptr<CToolTipCtrl>(tooltip);
}

} // namespace

CVaroTooltipManager* GetTooltipManager()
{
    return tooltipManager;
}

CVaroTooltipManager::CVaroTooltipManager()
{
    tooltipManager = this;
}

CVaroTooltipManager::~CVaroTooltipManager()
{
    if (tooltipManager == this)
        tooltipManager = nullptr;
}

UINT CVaroTooltipManager::UpdateMessage()
{
    static const UINT message = RegisterWindowMessageA("VornM_UPDATETOOLTIPS");
    return message;
}

void CVaroTooltipManager::AddOwner(HWND owner)
{
    std::vector<HWND>& owners = TooltipOwners();
    if (std::find(owners.begin(), owners.end(), owner) == owners.end())
        owners.push_back(owner);
}

void CVaroTooltipManager::RemoveOwner(HWND owner)
{
    std::vector<HWND>& owners = TooltipOwners();
    owners.erase(std::remove(owners.begin(), owners.end(), owner), owners.end());
}

void CVaroTooltipManager::UpdateTooltips()
{
    // A receiver may make or free tooltips, which changes the list.
    const std::vector<HWND> owners = TooltipOwners();
    for (HWND owner : owners)
        if (IsWindow(owner))
            SendMessageA(owner, UpdateMessage(), VARO_TOOLTIP_TYPE_ALL, 0);
}

void CVaroTooltipManager::SetTooltipParams(UINT kinds, CRuntimeClass* tooltipClass, const CVaroToolTipParams* given)
{
    for (int index = 0; index < kindCount; ++index) {
        if (!(kinds & 1u << index))
            continue;
        classes[index] = tooltipClass;
        params[index] = given ? *given : CVaroToolTipParams{};
    }
}

BOOL CVaroTooltipManager::GetToolTip(std::unique_ptr<CToolTipCtrl>& tooltip, int kindIndex) const
{
    if (kindIndex < 0 || kindIndex >= kindCount)
        return FALSE;
    tooltip = NewTooltip(classes[kindIndex]);
    return tooltip != nullptr;
}

BOOL CVaroTooltipManager::CreateToolTip(std::unique_ptr<CToolTipCtrl>& tooltip, CWnd* owner, UINT kind)
{
    const int index = KindIndex(kind);
    if (index < 0)
        return FALSE;
    DeleteToolTip(tooltip);
    std::unique_ptr<CToolTipCtrl> made;
    if (tooltipManager ? !tooltipManager->GetToolTip(made, index) : !(made = std::make_unique<CToolTipCtrl>()))
        return FALSE;
    if (auto* library = dynamic_cast<CVaroToolTipCtrl*>(made.get()); library && tooltipManager)
        library->SetParams(&tooltipManager->params[static_cast<size_t>(index)]);
    if (!made->Create(owner, TTS_ALWAYSTIP | TTS_NOPREFIX))
        return FALSE;
    made->Activate(TRUE);
    if (uiGlobals.tooltipMaxWidth != -1)
        made->SetMaxTipWidth(uiGlobals.tooltipMaxWidth);
    if (tooltipManager && owner && owner->GetSafeHwnd())
        AddOwner(owner->GetSafeHwnd());
    tooltip = std::move(made);
    return TRUE;
}

void CVaroTooltipManager::DeleteToolTip(std::unique_ptr<CToolTipCtrl>& tooltip)
{
    if (!tooltip)
        return;
    if (HWND window = tooltip->GetSafeHwnd()) {
        if (tooltipManager)
            RemoveOwner(GetParent(window));
        tooltip->DestroyWindow();
    }
    tooltip.reset();
}

void CVaroTooltipManager::SetTooltipText(TOOLINFOA* info, CToolTipCtrl* tooltip, UINT kind, const std::string& text,
                                         const char* description)
{
    if (KindIndex(kind) < 0 || !info)
        return;
    std::string shown = text;
    if (tooltipManager && tooltipManager->params[KindIndex(kind)].balloon && tooltip) {
        if (description && *description) {
            tooltip->SetTitle(TTI_INFO, text.c_str());
            shown = description;
        } else {
            tooltip->SetTitle(0, "");
        }
    }
    if (auto* library = dynamic_cast<CVaroToolTipCtrl*>(tooltip))
        library->SetTipDescription(description ? description : "");
    // The framework frees the text with the C library's allocator.
    auto* copy = static_cast<char*>(std::malloc(shown.size() + 1));
    if (!copy)
        return;
    std::memcpy(copy, shown.c_str(), shown.size() + 1);
    info->lpszText = copy;
}
