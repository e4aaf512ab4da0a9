#pragma once
// One smart-docking marker: an arrow image in a topmost popup shaped to the
// image, at an edge of the docking area.
#include <windows.h>

#include <string>

#include "classlib/core/Object.h"
#include "classlib/windows/Wnd.h"
#include "theme/ToolBarImages.h"

class CVaroSmartDockingParams;

// Marker indices: side markers 0 left, 1 right, 2 top, 3 bottom; central
// group 4 left, 5 right, 6 top, 7 bottom, 8 centre.
enum : int
{
    VARO_SD_NONE = -1,
    VARO_SD_LEFT = 0,
    VARO_SD_RIGHT = 1,
    VARO_SD_TOP = 2,
    VARO_SD_BOTTOM = 3,
    VARO_SD_CENTRAL_LEFT = 4,
    VARO_SD_CENTRAL_RIGHT = 5,
    VARO_SD_CENTRAL_TOP = 6,
    VARO_SD_CENTRAL_BOTTOM = 7,
    VARO_SD_CENTRE = 8,
};

// The side flag (0x1000 ...) of a marker kind, 0 for the centre.
DWORD VaroMarkerSide(int kind);
// The window class of the marker and central group windows.
const std::string& VaroMarkerWindowClass();

// The window that shows a marker's bitmap.
class CVaroMarkerBmpWnd : public CWnd
{
public:
    // A topmost popup owned by the parent; without layering the shape becomes its region.
    BOOL Create(const RECT& rect, HBITMAP image, CWnd* parent, BOOL builtIn, BOOL vertical, BOOL layered,
                HRGN shape, COLORREF transparent);
    void Highlight(BOOL on);

    HBITMAP bitmap = nullptr;
    BOOL builtInImages = TRUE;
    BOOL highlighted = FALSE;
    COLORREF frameColor = static_cast<COLORREF>(-1);
    BOOL vertical = FALSE;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnClose() {}
    DECLARE_MESSAGE_MAP()
};

class CVaroSmartDockingMarker : public CObject
{
    DECLARE_DYNCREATE(CVaroSmartDockingMarker)
public:
    CVaroSmartDockingMarker() = default;
    ~CVaroSmartDockingMarker() override;
    CVaroSmartDockingMarker(const CVaroSmartDockingMarker&) = delete;
    CVaroSmartDockingMarker& operator=(const CVaroSmartDockingMarker&) = delete;

    virtual BOOL Create(int kind, CWnd* parent);
    virtual void DestroyWindow();
    virtual void Show(BOOL show);
    // Places the marker inside the outer rectangle (screen).
    virtual void Place(const RECT& outer);
    virtual void Highlight(BOOL on);
    virtual BOOL HitTest(POINT screen) const;
    virtual void LoadImages(const CVaroSmartDockingParams& params);

    int GetKind() const { return kind; }
    SIZE GetSize() const { return {width, height}; }
    BOOL IsHighlighted() const { return highlighted; }
    HWND GetWindow() const { return window.m_hWnd; }

protected:
    // The image the window shows: the faded one while not highlighted, when there is one.
    HBITMAP ShownImage(BOOL highlight) const;
    void FreeShape();

    int kind = -1;
    CVaroMarkerBmpWnd window;
    CVaroToolBarImages images;
    HRGN shape = nullptr;
    int width = -1, height = -1;
    int highlighted = 0;
    int layered = 0;
    int builtInImages = 1;
};
