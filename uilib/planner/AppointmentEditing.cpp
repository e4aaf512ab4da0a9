// Editing an appointment's description in place.
#include "planner/Appointment.h"
#include "planner/AppointmentEdit.h"
#include "planner/PlannerManagerCtrl.h"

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
    auto* planner = DYNAMIC_DOWNCAST(CVaroPlannerManagerCtrl, parent);
    const bool changed = !cancel && text.Compare(m_description) != 0;
    bool requery = false;
    if (changed) {
        const CString oldDescription = m_description;
        const BOOL oldException = m_exception;
        m_description = text;
        if (m_clone)
            m_exception = TRUE;
        // Without a requery here: it would delete this occurrence while its
        // edit control is still being taken down.
        if (planner && !planner->UpdateAppointment(this, m_start, FALSE, FALSE)) {
            m_description = oldDescription;
            m_exception = oldException;
        } else {
            requery = planner && m_clone;
        }
    }
    DestroyEditCtrl();
    // An edited occurrence is now an exception of its series: the shown
    // occurrences are made again from the storage (this object among them).
    if (requery) {
        planner->QueryAppointments();
        planner->AdjustLayout(FALSE);
    }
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
