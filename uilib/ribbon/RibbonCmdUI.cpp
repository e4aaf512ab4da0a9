#include "ribbon/RibbonCmdUI.h"

#include "classlib/windows/Wnd.h"
#include "ribbon/RibbonBaseElement.h"

void CVaroRibbonCmdUI::RedrawElement() const
{
    if (!element || !m_pOther || !m_pOther->GetSafeHwnd() || IsRectEmpty(&element->rect))
        return;
    ::RedrawWindow(m_pOther->GetSafeHwnd(), &element->rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVaroRibbonCmdUI::Enable(BOOL on)
{
    m_bEnableChanged = TRUE;
    if (!element || element->disabled == !on)
        return;
    element->disabled = !on;
    element->OnEnable(on);
    RedrawElement();
}

void CVaroRibbonCmdUI::SetCheck(int state)
{
    if (!element || element->checked == (state != 0))
        return;
    element->checked = state != 0;
    element->OnCheck(state != 0);
    RedrawElement();
}

void CVaroRibbonCmdUI::SetRadio(BOOL on)
{
    if (element)
        element->radio = on;
    SetCheck(on);
}

void CVaroRibbonCmdUI::SetText(LPCSTR text)
{
    if (!element || element->GetText() == (text ? text : ""))
        return;
    element->SetText(text);
    RedrawElement();
}
