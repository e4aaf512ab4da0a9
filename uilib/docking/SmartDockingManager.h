#pragma once
// The smart-docking guides of one frame window: four side markers at the
// edges of the docking area, the central group over the pane or area under
// the cursor, and the placement preview. The marker under the cursor decides
// where a dragged window docks.
#include <windows.h>

#include "classlib/core/Object.h"
#include "docking/SDCentralGroup.h"
#include "docking/SDPlaceMarkerWnd.h"
#include "docking/SmartDockingMarker.h"

class CRuntimeClass;

class CVaroSmartDockingManager : public CObject
{
public:
    CVaroSmartDockingManager() = default;
    ~CVaroSmartDockingManager() override;
    CVaroSmartDockingManager(const CVaroSmartDockingManager&) = delete;
    CVaroSmartDockingManager& operator=(const CVaroSmartDockingManager&) = delete;

    // Null classes take the library's own marker and group.
    BOOL Create(CWnd* frame, CRuntimeClass* markerClass = nullptr, CRuntimeClass* groupClass = nullptr);
    void Destroy();
    // The docking area, in the frame's client coordinates.
    void SetOuterRect(const RECT& rect);
    void Start(CWnd* dragged);
    void Stop();
    void ShowMarkers(BOOL show);
    // Highlights the marker under the screen point.
    void OnMouseMove(POINT screen);
    void ShowCentralGroup(BOOL show, DWORD sides);
    void MoveCentralGroup(const RECT& rect, int centre, DWORD sides);
    void ShowPlaceMarker(const RECT& rect);
    void ShowTabbedPlaceMarker(const RECT& body, int tabOffset, int tabWidth, int tabHeight);
    void HidePlaceMarker();
    void CancelTracking();

    BOOL IsStarted() const { return created && started; }
    BOOL IsCreated() const { return created; }
    int GetHighlightedMarker() const { return highlighted; }
    BOOL AreMarkersVisible() const { return markersVisible; }
    BOOL IsCentralGroupVisible() const { return centralGroupVisible; }
    DWORD GetAllowedSides() const { return allowedSides; }
    RECT GetOuterRect() const { return outerRect; }
    CVaroSmartDockingMarker* GetMarker(int index) const;
    CVaroSDCentralGroup* GetCentralGroup() const { return group; }
    const CVaroSDPlaceMarkerWnd& GetPlaceMarker() const { return placeMarker; }

private:
    void EnableCentralMarkers(DWORD sides);

    int started = 0;
    int created = 0;
    int markersVisible = 0;
    int centralGroupVisible = 0;
    int highlighted = -1;
    CWnd* frame = nullptr;
    CWnd* dragged = nullptr;
    DWORD allowedSides = 0xF000;
    RECT outerRect = {};
    CVaroSDPlaceMarkerWnd placeMarker;
    CVaroSmartDockingMarker* sideMarkers[4] = {};
    CVaroSDCentralGroupMarker* centralMarkers[5] = {};
    CVaroSDCentralGroup* group = nullptr;
};
