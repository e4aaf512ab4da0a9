#include "ribbon/RibbonToolTipHost.h"

#include <commctrl.h>

#include "commandbars/TooltipManager.h"
#include "panes/ToolTipCtrl.h"
#include "ribbon/RibbonButton.h"

namespace {

constexpr UINT_PTR wholeClientTool = 1;
constexpr int maximumTipWidth = 640;

} // namespace

CRibbonToolTipHost::~CRibbonToolTipHost()
{
    Destroy();
}

BOOL CRibbonToolTipHost::Create(CWnd* window, BOOL underElement)
{
    host = window;
    below = underElement;
    if (!host || !host->GetSafeHwnd() || !CVaroTooltipManager::CreateToolTip(tooltip, host, VARO_TOOLTIP_TYPE_RIBBON))
        return FALSE;
    tooltip->SetMaxTipWidth(maximumTipWidth);
    TOOLINFOA tool = {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = host->GetSafeHwnd();
    tool.uId = wholeClientTool;
    tool.rect = {0, 0, 32767, 32767};
    tool.lpszText = LPSTR_TEXTCALLBACKA;
    return tooltip->SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
}

void CRibbonToolTipHost::Destroy()
{
    hot = nullptr;
    CVaroTooltipManager::DeleteToolTip(tooltip);
}

void CRibbonToolTipHost::Pop()
{
    if (GetSafeHwnd())
        tooltip->SendMessage(TTM_POP);
}

void CRibbonToolTipHost::SetHotElement(CVaroBaseRibbonElement* element)
{
    if (element == hot)
        return;
    hot = element;
    if (!GetSafeHwnd())
        return;
    // Switched off and on, the tool starts its delay again for the new element.
    tooltip->SendMessage(TTM_POP);
    tooltip->SendMessage(TTM_ACTIVATE, FALSE);
    tooltip->SendMessage(TTM_ACTIVATE, TRUE);
}

BOOL CRibbonToolTipHost::OnNotify(LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header || !GetSafeHwnd() || header->hwndFrom != GetSafeHwnd())
        return FALSE;
    *result = 0;
    if (header->code == TTN_NEEDTEXTA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        text = hot ? hot->GetToolTipText() : std::string();
        if (auto* library = dynamic_cast<CVaroToolTipCtrl*>(tooltip.get())) {
            library->SetHotRibbonButton(dynamic_cast<CVaroRibbonButton*>(hot));
            library->SetTipDescription(hot && !text.empty() ? hot->GetDescription() : std::string());
        }
        info->lpszText = const_cast<char*>(text.c_str());
        info->hinst = nullptr;
        return TRUE;
    }
    if (header->code == TTN_SHOW && below && hot && host && host->GetSafeHwnd()) {
        RECT place = hot->GetRect();
        host->ClientToScreen(&place);
        tooltip->SetWindowPos(nullptr, place.left, place.bottom + 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        *result = TRUE;
        return TRUE;
    }
    return FALSE;
}
