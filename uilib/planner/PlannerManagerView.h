#pragma once
// A document view whose whole client area is one planner control: it sizes
// the control, passes the focus on, routes Cut, Copy and Paste and the
// print cycle to it, and turns the control's notifications into virtual
// operations for a derived view (here they do nothing and allow all).
#include "classlib/docview/View.h"
#include "planner/PlannerManagerCtrl.h"

class CCmdUI;

class CVaroPlannerManagerView : public CView
{
    DECLARE_DYNCREATE(CVaroPlannerManagerView)
public:
    CVaroPlannerManagerView() = default;
    ~CVaroPlannerManagerView() override;

    virtual int HitTest(const CPoint& point) const;
    virtual void OnAppointmentAdded(CVaroAppointment*) {}
    virtual void OnAppointmentUpdated(CVaroAppointment*) {}
    virtual LRESULT OnBeforeUpdateAppointment(CVaroAppointment*) { return 0; }
    virtual LRESULT OnRemoveAppointment(CVaroAppointment*) { return 0; }
    virtual void OnAllAppointmentsRemoved() {}
    virtual void OnAppointmentsDropped() {}
    virtual void OnAppointmentsDragged(DROPEFFECT) {}
    virtual BOOL OnBeginChangeOperation(int) { return TRUE; }
    virtual void OnEndChangeOperation(int, BOOL) {}
    virtual void OnDblClkClient(UINT, int, int) {}
    virtual void OnKeyDownClient(UINT, UINT, UINT) {}
    virtual void OnSelectTimeRange(const COleDateTime&, const COleDateTime&) {}
    virtual BOOL OnIconUpDownClick(BOOL) { return FALSE; }
    virtual void OnTypeChanged(int, int) {}
    virtual void OnDateChanged() {}

    void OnDraw(CDC*) override {}
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;

    // The control in use.
    CVaroPlannerManagerCtrl& GetManagerCtrl() { return m_created ? *m_created : m_control; }
    const CVaroPlannerManagerCtrl& GetManagerCtrl() const { return m_created ? *m_created : m_control; }

protected:
    int OnCreate(LPCREATESTRUCTA create);
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* previous);
    void OnTimeChange();
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnUpdateEditCopy(CCmdUI* cmdUI);
    void OnUpdateEditCut(CCmdUI* cmdUI);
    void OnUpdateEditPaste(CCmdUI* cmdUI);

    DECLARE_MESSAGE_MAP()

    CVaroPlannerManagerCtrl m_control;
    CVaroPlannerManagerCtrl* m_created = nullptr;
    CRuntimeClass* m_controlClass = nullptr;

private:
    BOOL HasControl() const { return GetManagerCtrl().GetSafeHwnd() != nullptr; }
    LRESULT OnAddAppointment(WPARAM, LPARAM);
    LRESULT OnUpdateAppointment(WPARAM, LPARAM);
    LRESULT OnBeforeUpdate(WPARAM, LPARAM);
    LRESULT OnRemove(WPARAM, LPARAM);
    LRESULT OnRemoveAll(WPARAM, LPARAM);
    LRESULT OnTypeChangedMessage(WPARAM, LPARAM);
    LRESULT OnDateChangedMessage(WPARAM, LPARAM);
    LRESULT OnDblClk(WPARAM, LPARAM);
    LRESULT OnKeyDownMessage(WPARAM, LPARAM);
    LRESULT OnIconUpDown(WPARAM, LPARAM);
    LRESULT OnDropped(WPARAM, LPARAM);
    LRESULT OnDragged(WPARAM, LPARAM);
    LRESULT OnBeginOperation(WPARAM, LPARAM);
    LRESULT OnEndOperation(WPARAM, LPARAM);
};
