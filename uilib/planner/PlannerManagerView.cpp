#include "planner/PlannerManagerView.h"

#include "classlib/windows/CmdUI.h"
#include "planner/PlannerDates.h"

IMPLEMENT_DYNCREATE(CVaroPlannerManagerView, CView)

using namespace planner;

BEGIN_MESSAGE_MAP(CVaroPlannerManagerView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_TIMECHANGE()
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_REGISTERED_MESSAGE(VARO_PLANNER_ADD_APPOINTMENT, OnAddAppointment)
    ON_REGISTERED_MESSAGE(VARO_PLANNER_UPDATE_APPOINTMENT, OnUpdateAppointment)
    ON_REGISTERED_MESSAGE(VARO_PLANNER_BEFORE_UPDATE_APPOINTMENT, OnBeforeUpdate)
    ON_REGISTERED_MESSAGE(VARO_PLANNER_REMOVE_APPOINTMENT, OnRemove)
    ON_REGISTERED_MESSAGE(VARO_PLANNER_REMOVE_ALL_APPOINTMENTS, OnRemoveAll)
    ON_REGISTERED_MESSAGE(VARO_PLANNER_TYPE_CHANGED, OnTypeChangedMessage)
    ON_REGISTERED_MESSAGE(VARO_PLANNER_DATE_CHANGED, OnDateChangedMessage)
    ON_REGISTERED_MESSAGE(VARO_PLANNER_LBUTTONDBLCLK, OnDblClk)
    ON_REGISTERED_MESSAGE(VARO_PLANNER_KEYDOWN, OnKeyDownMessage)
    ON_REGISTERED_MESSAGE(VARO_PLANNER_ICONUPDOWN_CLICK, OnIconUpDown)
    ON_REGISTERED_MESSAGE(VARO_PLANNER_DROP_APPOINTMENTS, OnDropped)
    ON_REGISTERED_MESSAGE(VARO_PLANNER_DRAG_APPOINTMENTS, OnDragged)
    ON_REGISTERED_MESSAGE(VARO_PLANNER_BEGIN_CHANGE_OPERATION, OnBeginOperation)
    ON_REGISTERED_MESSAGE(VARO_PLANNER_END_CHANGE_OPERATION, OnEndOperation)
END_MESSAGE_MAP()

CVaroPlannerManagerView::~CVaroPlannerManagerView()
{
    delete m_created;
}

int CVaroPlannerManagerView::HitTest(const CPoint& point) const
{
    return HasControl() ? GetManagerCtrl().HitTest(point) : hitNowhere;
}

int CVaroPlannerManagerView::OnCreate(LPCREATESTRUCTA create)
{
    if (CView::OnCreate(create) == -1)
        return -1;
    if (m_controlClass && m_controlClass->IsDerivedFrom(RUNTIME_CLASS(CVaroPlannerManagerCtrl)))
        m_created = static_cast<CVaroPlannerManagerCtrl*>(m_controlClass->CreateObject());
    return GetManagerCtrl().Create(WS_CHILD | WS_VISIBLE, CRect(), this, 0) ? 0 : -1;
}

void CVaroPlannerManagerView::OnSize(UINT, int cx, int cy)
{
    Default();
    if (HasControl())
        GetManagerCtrl().MoveWindow(0, 0, cx, cy, TRUE);
}

void CVaroPlannerManagerView::OnSetFocus(CWnd*)
{
    Default();
    if (HasControl())
        GetManagerCtrl().SetFocus();
}

void CVaroPlannerManagerView::OnTimeChange()
{
    if (HasControl())
        GetManagerCtrl().SendMessage(WM_TIMECHANGE);
}

// Commands

void CVaroPlannerManagerView::OnEditCopy()
{
    if (HasControl() && GetManagerCtrl().CanCopy())
        GetManagerCtrl().Copy();
}

void CVaroPlannerManagerView::OnEditCut()
{
    if (HasControl() && GetManagerCtrl().CanCut())
        GetManagerCtrl().Cut();
}

void CVaroPlannerManagerView::OnEditPaste()
{
    if (HasControl() && GetManagerCtrl().CanPaste())
        GetManagerCtrl().Paste(ZeroDate());
}

void CVaroPlannerManagerView::OnUpdateEditCopy(CCmdUI* cmdUI)
{
    cmdUI->Enable(HasControl() && GetManagerCtrl().CanCopy());
}

void CVaroPlannerManagerView::OnUpdateEditCut(CCmdUI* cmdUI)
{
    cmdUI->Enable(HasControl() && GetManagerCtrl().CanCut());
}

void CVaroPlannerManagerView::OnUpdateEditPaste(CCmdUI* cmdUI)
{
    cmdUI->Enable(HasControl() && GetManagerCtrl().CanPaste());
}

// Printing

BOOL CVaroPlannerManagerView::OnPreparePrinting(CPrintInfo* info)
{
    if (!HasControl() || !GetManagerCtrl().OnPreparePrinting(info, nullptr))
        return FALSE;
    return DoPreparePrinting(info);
}

void CVaroPlannerManagerView::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    if (HasControl())
        GetManagerCtrl().OnBeginPrinting(dc, info, nullptr);
}

void CVaroPlannerManagerView::OnPrint(CDC* dc, CPrintInfo* info)
{
    if (HasControl())
        GetManagerCtrl().OnPrint(dc, info);
}

void CVaroPlannerManagerView::OnEndPrinting(CDC* dc, CPrintInfo* info)
{
    if (HasControl())
        GetManagerCtrl().OnEndPrinting(dc, info);
}

// The control's notifications

LRESULT CVaroPlannerManagerView::OnAddAppointment(WPARAM, LPARAM lParam)
{
    OnAppointmentAdded(reinterpret_cast<CVaroAppointment*>(lParam));
    return 0;
}

LRESULT CVaroPlannerManagerView::OnUpdateAppointment(WPARAM, LPARAM lParam)
{
    OnAppointmentUpdated(reinterpret_cast<CVaroAppointment*>(lParam));
    return 0;
}

LRESULT CVaroPlannerManagerView::OnBeforeUpdate(WPARAM, LPARAM lParam)
{
    return OnBeforeUpdateAppointment(reinterpret_cast<CVaroAppointment*>(lParam));
}

LRESULT CVaroPlannerManagerView::OnRemove(WPARAM, LPARAM lParam)
{
    return OnRemoveAppointment(reinterpret_cast<CVaroAppointment*>(lParam));
}

LRESULT CVaroPlannerManagerView::OnRemoveAll(WPARAM, LPARAM)
{
    OnAllAppointmentsRemoved();
    return 0;
}

LRESULT CVaroPlannerManagerView::OnTypeChangedMessage(WPARAM wParam, LPARAM lParam)
{
    OnTypeChanged(static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
}

LRESULT CVaroPlannerManagerView::OnDateChangedMessage(WPARAM, LPARAM)
{
    OnDateChanged();
    return 0;
}

LRESULT CVaroPlannerManagerView::OnDblClk(WPARAM wParam, LPARAM lParam)
{
    OnDblClkClient(static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    return 0;
}

LRESULT CVaroPlannerManagerView::OnKeyDownMessage(WPARAM wParam, LPARAM lParam)
{
    OnKeyDownClient(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    return 0;
}

LRESULT CVaroPlannerManagerView::OnIconUpDown(WPARAM wParam, LPARAM)
{
    return OnIconUpDownClick(wParam == hitUpIcon) ? 1 : 0;
}

LRESULT CVaroPlannerManagerView::OnDropped(WPARAM, LPARAM)
{
    OnAppointmentsDropped();
    return 0;
}

LRESULT CVaroPlannerManagerView::OnDragged(WPARAM wParam, LPARAM)
{
    OnAppointmentsDragged(static_cast<DROPEFFECT>(wParam));
    return 0;
}

LRESULT CVaroPlannerManagerView::OnBeginOperation(WPARAM wParam, LPARAM)
{
    return OnBeginChangeOperation(static_cast<int>(wParam)) ? 0 : -1;
}

LRESULT CVaroPlannerManagerView::OnEndOperation(WPARAM wParam, LPARAM lParam)
{
    OnEndChangeOperation(static_cast<int>(wParam), static_cast<BOOL>(lParam));
    return 0;
}
