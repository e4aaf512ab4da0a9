#pragma once
// The OLE ends of the planner's drag and drop: the drop target that serves
// a planner control or a month calendar, and the drop source of a control's
// own drags.
#include "classlib/ole/OleDropSource.h"
#include "classlib/ole/OleDropTarget.h"

class CVaroCalendar;
class CVaroPlannerManagerCtrl;

class CVaroPlannerDropTarget : public COleDropTarget
{
    DECLARE_DYNAMIC(CVaroPlannerDropTarget)
public:
    BOOL Register(CVaroPlannerManagerCtrl* planner);
    BOOL Register(CVaroCalendar* calendar);

    DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* dataObject, DWORD keys, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* window, COleDataObject* dataObject, DWORD keys, CPoint point) override;
    BOOL OnDrop(CWnd* window, COleDataObject* dataObject, DROPEFFECT dropEffect, CPoint point) override;
    void OnDragLeave(CWnd* window) override;
    DROPEFFECT OnDragScroll(CWnd* window, DWORD keys, CPoint point) override;

private:
    // The scroll code of the edge band that holds the point (0xFFFF: none).
    UINT ScrollCode(const CPoint& point) const;
    // Hands a drag event that carries appointments to the planner or the
    // calendar this target serves; anything else gets none.
    template <typename Result, typename Event>
    Result Forward(COleDataObject* dataObject, Result none, Event event);

    CVaroPlannerManagerCtrl* m_planner = nullptr;
    CVaroCalendar* m_calendar = nullptr;
};

class CVaroPlannerDropSource : public COleDropSource
{
    DECLARE_DYNAMIC(CVaroPlannerDropSource)
public:
    ~CVaroPlannerDropSource() override;

    SCODE QueryContinueDrag(BOOL escapePressed, DWORD keys) override;
    SCODE GiveFeedback(DROPEFFECT dropEffect) override;
    BOOL OnBeginDrag(CWnd* window) override;
    virtual void Reset();

    BOOL IsEscapePressed() const { return m_escapePressed; }

private:
    BOOL m_escapePressed = FALSE;
    BOOL m_dragBegun = FALSE;
    HCURSOR m_moveCursor = nullptr;
    HCURSOR m_copyCursor = nullptr;
};
