#include "docking/SmartDockingManager.h"

#include "docking/ControlBar.h"
#include "docking/DockingControlBar.h"
#include "docking/MiniFrameWnd.h"
#include "docking/SmartDockingParams.h"

CVaroSmartDockingParams& CVaroSmartDockingParams::Get()
{
    static CVaroSmartDockingParams params;
    return params;
}

CVaroSmartDockingManager::~CVaroSmartDockingManager()
{
    Destroy();
}

BOOL CVaroSmartDockingManager::Create(CWnd* frameWindow, CRuntimeClass* markerClass, CRuntimeClass* groupClass)
{
    Destroy();
    frame = frameWindow;
    if (!markerClass)
        markerClass = RUNTIME_CLASS(CVaroSmartDockingMarker);
    if (!groupClass)
        groupClass = RUNTIME_CLASS(CVaroSDCentralGroup);
    CObject* groupObject = groupClass->CreateObject();
    group = dynamic_cast<CVaroSDCentralGroup*>(groupObject);
    if (!group) {
        delete groupObject;
        return FALSE;
    }
    for (int i = VARO_SD_LEFT; i <= VARO_SD_BOTTOM; ++i) {
        CObject* object = markerClass->CreateObject();
        sideMarkers[i] = dynamic_cast<CVaroSmartDockingMarker*>(object);
        if (!sideMarkers[i]) {
            delete object;
            Destroy();
            return FALSE;
        }
        sideMarkers[i]->Create(i, frame);
    }
    group->Create(frame);
    for (int i = VARO_SD_CENTRAL_LEFT; i <= VARO_SD_CENTRE; ++i)
        centralMarkers[i - VARO_SD_CENTRAL_LEFT] = group->GetMarker(i);
    placeMarker.Create(frame);
    created = TRUE;
    return TRUE;
}

void CVaroSmartDockingManager::Destroy()
{
    Stop();
    for (CVaroSmartDockingMarker*& marker : sideMarkers) {
        delete marker;
        marker = nullptr;
    }
    for (CVaroSDCentralGroupMarker*& marker : centralMarkers)
        marker = nullptr;
    if (group)
        group->Destroy();
    delete group;
    group = nullptr;
    if (placeMarker.m_hWnd)
        placeMarker.DestroyWindow();
    created = FALSE;
}

CVaroSmartDockingMarker* CVaroSmartDockingManager::GetMarker(int index) const
{
    if (index >= VARO_SD_LEFT && index <= VARO_SD_BOTTOM)
        return sideMarkers[index];
    if (index >= VARO_SD_CENTRAL_LEFT && index <= VARO_SD_CENTRE)
        return centralMarkers[index - VARO_SD_CENTRAL_LEFT];
    return nullptr;
}

void CVaroSmartDockingManager::SetOuterRect(const RECT& rect)
{
    outerRect = rect;
    if (frame && frame->m_hWnd)
        ::MapWindowPoints(frame->m_hWnd, nullptr, reinterpret_cast<POINT*>(&outerRect), 2);
    if (!IsStarted())
        return;
    for (CVaroSmartDockingMarker* marker : sideMarkers) {
        marker->Place(outerRect);
        marker->Show(TRUE);
    }
    if (group)
        group->ShowAt(outerRect, -1);
}

void CVaroSmartDockingManager::Start(CWnd* draggedWindow)
{
    if (!created || started)
        return;
    dragged = draggedWindow;
    placeMarker.SetDragged(draggedWindow);
    highlighted = VARO_SD_NONE;
    allowedSides = VARO_CBRS_ALIGN_ANY;
    if (auto* miniFrame = dynamic_cast<CVaroMiniFrameWnd*>(draggedWindow))
        if (auto* pane = dynamic_cast<CVaroDockingControlBar*>(miniFrame->GetControlBar()))
            allowedSides = pane->GetEnabledAlignment();
    for (CVaroSmartDockingMarker* marker : sideMarkers) {
        marker->Place(outerRect);
        marker->Show((allowedSides & VaroMarkerSide(marker->GetKind())) != 0);
    }
    markersVisible = TRUE;
    centralGroupVisible = FALSE;
    started = TRUE;
}

void CVaroSmartDockingManager::Stop()
{
    if (!started)
        return;
    highlighted = VARO_SD_NONE;
    placeMarker.Hide();
    for (CVaroSmartDockingMarker* marker : sideMarkers) {
        marker->Highlight(FALSE);
        marker->Show(FALSE);
    }
    if (group) {
        for (CVaroSDCentralGroupMarker* marker : centralMarkers)
            marker->Highlight(FALSE);
        group->Show(FALSE);
    }
    started = FALSE;
}

void CVaroSmartDockingManager::ShowMarkers(BOOL show)
{
    if (!IsStarted() || markersVisible == show)
        return;
    markersVisible = show;
    if (group && centralGroupVisible)
        group->Show(show);
    for (CVaroSmartDockingMarker* marker : sideMarkers)
        if (allowedSides & VaroMarkerSide(marker->GetKind()))
            marker->Show(show);
    if (!show && !placeMarker.IsTabShaped())
        placeMarker.Hide();
}

void CVaroSmartDockingManager::OnMouseMove(POINT screen)
{
    if (!IsStarted())
        return;
    highlighted = VARO_SD_NONE;
    // The central group lies over the side markers: it is tested first.
    const int top = group && group->IsCentreOffered() ? VARO_SD_CENTRE : VARO_SD_CENTRAL_BOTTOM;
    for (int index = VARO_SD_CENTRE; index >= VARO_SD_LEFT; --index) {
        CVaroSmartDockingMarker* marker = GetMarker(index);
        if (!marker)
            continue;
        const BOOL hit = index <= top && highlighted == VARO_SD_NONE && marker->HitTest(screen);
        if (hit)
            highlighted = index;
        marker->Highlight(hit);
    }
}

void CVaroSmartDockingManager::EnableCentralMarkers(DWORD sides)
{
    for (int index = VARO_SD_CENTRAL_LEFT; index <= VARO_SD_CENTRAL_BOTTOM; ++index)
        centralMarkers[index - VARO_SD_CENTRAL_LEFT]->Enable((sides & VaroMarkerSide(index)) != 0);
    group->Repaint();
}

void CVaroSmartDockingManager::ShowCentralGroup(BOOL show, DWORD sides)
{
    if (IsStarted() && group && markersVisible && centralGroupVisible != show) {
        EnableCentralMarkers(sides);
        group->Show(show);
    }
    centralGroupVisible = show;
}

void CVaroSmartDockingManager::MoveCentralGroup(const RECT& rect, int centre, DWORD sides)
{
    if (!IsStarted() || !group || !group->GetWindow())
        return;
    RECT current;
    ::GetWindowRect(group->GetWindow(), &current);
    if (EqualRect(&current, &rect))
        return;
    EnableCentralMarkers(sides);
    if (group->ShowAt(rect, centre))
        highlighted = VARO_SD_NONE;
}

void CVaroSmartDockingManager::ShowPlaceMarker(const RECT& rect)
{
    if (IsStarted() && markersVisible && highlighted != VARO_SD_NONE)
        placeMarker.ShowPlace(rect);
}

void CVaroSmartDockingManager::ShowTabbedPlaceMarker(const RECT& body, int tabOffset, int tabWidth, int tabHeight)
{
    if (!IsStarted())
        return;
    const int height = body.bottom - body.top;
    placeMarker.ShowTabbedPlace(body, {tabOffset, height, tabOffset + tabWidth, height + tabHeight});
}

void CVaroSmartDockingManager::HidePlaceMarker()
{
    if (IsStarted())
        placeMarker.Hide();
}

void CVaroSmartDockingManager::CancelTracking()
{
    if (IsStarted() && dragged && dragged->m_hWnd)
        dragged->SendMessage(WM_CANCELMODE);
}
