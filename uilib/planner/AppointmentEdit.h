#pragma once
// The edit control in which an appointment's description is edited in
// place. Tab and Enter keep the text, Escape cancels, losing the focus
// keeps it. The appointment ends the edit and destroys the control from the
// control's own handlers, so the control deletes itself only once its
// handler has returned.
#include "classlib/controls/Edit.h"

class CVaroAppointment;

class CVaroAppointmentEdit : public CEdit
{
    DECLARE_DYNAMIC(CVaroAppointmentEdit)
public:
    explicit CVaroAppointmentEdit(CVaroAppointment* appointment) : m_appointment(appointment) {}

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // Destroys the window and deletes the control now, or as soon as the
    // handler it is running returns.
    void Dispose();

private:
    // Ends the edit through the appointment; the control may be disposed
    // meanwhile, so nothing of it is used after this returns TRUE.
    BOOL EndEditFromHandler(BOOL cancel);

    CVaroAppointment* m_appointment;
    bool m_inHandler = false;
    bool m_disposed = false;
};
