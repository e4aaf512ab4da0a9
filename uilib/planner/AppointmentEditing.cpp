// Editing an appointment's description in place.
#include "planner/Appointment.h"
#include "planner/AppointmentEdit.h"

namespace {

const UINT appointmentEditCtrlId = 2;

} // namespace

BOOL CVaroAppointment::StartEdit(CWnd* parent)
{
    if (!parent || !m_selected || m_editCtrl)
        return FALSE;
    CWnd* edit = CreateEditCtrl(parent);
    if (!edit)
        return FALSE;
    m_editCtrl = edit;
    m_editCtrl->SetWindowText(m_description);
    return TRUE;
}

CWnd* CVaroAppointment::CreateEditCtrl(CWnd* parent)
{
    if (m_editCtrl || !parent)
        return nullptr;
    DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
    auto* edit = new CVaroAppointmentEdit(this);
    if (!edit->Create(style, m_editRect, parent, appointmentEditCtrlId)) {
        delete edit;
        return nullptr;
    }
    edit->SendMessage(WM_SETFONT, parent->SendMessage(WM_GETFONT), TRUE);
    edit->SetFocus();
    return edit;
}

BOOL CVaroAppointment::EndEdit(BOOL cancel)
{
    if (!m_editCtrl)
        return FALSE;
    CString text;
    m_editCtrl->GetWindowText(text);
    CWnd* parent = m_editCtrl->GetParent();
    if (!cancel && text.Compare(m_description) != 0) {
        m_description = text;
        if (m_clone)
            m_exception = TRUE;
    }
    DestroyEditCtrl();
    if (parent) {
        parent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        parent->SetFocus();
    }
    return TRUE;
}

void CVaroAppointment::DestroyEditCtrl()
{
    CWnd* edit = m_editCtrl;
    m_editCtrl = nullptr;
    if (auto* appointmentEdit = DYNAMIC_DOWNCAST(CVaroAppointmentEdit, edit))
        appointmentEdit->Dispose();
    else if (edit) {
        if (edit->GetSafeHwnd())
            edit->DestroyWindow();
        delete edit;
    }
}
