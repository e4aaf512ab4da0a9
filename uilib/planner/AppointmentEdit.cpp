#include "planner/AppointmentEdit.h"

#include "planner/Appointment.h"

IMPLEMENT_DYNAMIC(CVaroAppointmentEdit, CEdit)

BOOL CVaroAppointmentEdit::PreTranslateMessage(MSG* pMsg)
{
    if (CEdit::PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (pMsg->message == WM_KEYDOWN) {
        switch (pMsg->wParam) {
        case VK_TAB:
        case VK_RETURN: EndEditFromHandler(FALSE); return TRUE;
        case VK_ESCAPE: EndEditFromHandler(TRUE); return TRUE;
        default: break;
        }
    }
    return FALSE;
}

BOOL CVaroAppointmentEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS) {
        EndEditFromHandler(FALSE);
        return FALSE;
    }
    return CEdit::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CVaroAppointmentEdit::EndEditFromHandler(BOOL cancel)
{
    if (m_inHandler || !m_appointment)
        return FALSE;
    m_inHandler = true;
    m_appointment->EndEdit(cancel);
    m_inHandler = false;
    if (m_disposed)
        delete this;
    return TRUE;
}

void CVaroAppointmentEdit::Dispose()
{
    m_appointment = nullptr;
    if (GetSafeHwnd())
        DestroyWindow();
    if (m_inHandler)
        m_disposed = true;
    else
        delete this;
}
