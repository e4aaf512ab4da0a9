#pragma once
// The feedback of a move in outline mode: an XOR rectangle on the desktop
// that follows the cursor, the docked shape the dock manager proposes, and
// the tab previews shown where the dragged window would join a pane as a tab.
// While smart docking runs, the placement preview takes over the drawing.
#include <windows.h>

#include <memory>

class CWnd;
class CVaroBaseTabbedBar;
class CVaroDummyDockingControlBar;
class CVaroBaseControlBar;
class CVaroDockManager;
class CVaroDockingControlBar;

// Where drag rectangles are drawn: the desktop, or a recorder in the tests.
class CVaroDragRectPainter
{
public:
    virtual ~CVaroDragRectPainter() = default;
    // Draws the new rectangle and removes the old one in one XOR step; null
    // rectangles are not drawn.
    virtual void DrawDragRect(const RECT* newRect, SIZE newSize, const RECT* oldRect, SIZE oldSize);

    // The painter every outline draws with; the desktop one when none is set.
    static CVaroDragRectPainter& Current();
    static void SetCurrent(CVaroDragRectPainter* painter) { current = painter; }

private:
    static inline CVaroDragRectPainter* current = nullptr;
};

class CVaroDragFrameImpl
{
public:
    CVaroDragFrameImpl();
    virtual ~CVaroDragFrameImpl();
    CVaroDragFrameImpl(const CVaroDragFrameImpl&) = delete;
    CVaroDragFrameImpl& operator=(const CVaroDragFrameImpl&) = delete;

    // Binds the outline to the bar or mini frame it follows.
    void Init(CWnd* dragged);
    // Moves the outline to the cursor; unless forced, nothing is drawn before
    // the cursor leaves the system's drag rectangle.
    void MoveDragFrame(BOOL force = FALSE);
    // Erases the outline; with forget the rectangles and the target go too.
    void EndDrawDragFrame(BOOL forget = TRUE);
    void Reset();
    void ShowTabPreview(CVaroBaseControlBar* target);
    void RemoveTabPreview(CVaroBaseControlBar* target = nullptr);
    void DrawTabOutline(CVaroBaseControlBar* target, BOOL erase);
    // Adds the dragged window's title as a last, empty tab of the tabbed pane.
    void InsertDummyTab(CVaroBaseTabbedBar* tabbed, BOOL outlineErased);
    void DrawFrame(const RECT* oldRect, const RECT* newRect, BOOL first, int newWidth, int oldWidth);

    BOOL IsDrawing() const { return drawing; }
    BOOL HasTabPreview() const { return dummyTabIndex != -1; }
    RECT GetOutlineRect() const { return outlineRect; }
    RECT GetDockedRect() const { return dockedRect; }
    void SetLastPoint(POINT point) { lastPoint = point; }
    POINT GetLastPoint() const { return lastPoint; }
    void SetOutlineRect(const RECT& rect) { outlineRect = rect; }
    CVaroDockingControlBar* GetCurrentTarget() const { return currentTarget; }

    static constexpr int floatingWidth = 4;
    static constexpr int dockedWidth = 3;

private:
    // The docked rectangle while one is proposed, else the outline rectangle.
    const RECT& DrawnRect() const;
    BOOL SmartDockingRuns() const;
    // A tabbed pane whose tab strip shows takes a real extra tab as preview.
    static CVaroBaseTabbedBar* ShowsTabStrip(CVaroBaseControlBar* target);
    void RemoveDummyTab();

    POINT lastPoint = {-1, -1};
    RECT outlineRect = {};
    RECT dockedRect = {};
    CVaroDockingControlBar* previousTarget = nullptr;
    CVaroBaseControlBar* tabTarget = nullptr;
    int tabShownAtEnd = 0;
    int drawing = 0;
    int dummyTabIndex = -1;
    int lastWidth = floatingWidth;
    CVaroDockManager* dockManager = nullptr;
    CWnd* dragged = nullptr;
    CVaroDockingControlBar* currentTarget = nullptr;
    int tabOutlineDrawn = 0;
    std::unique_ptr<CVaroDummyDockingControlBar> dummyBar;
    BOOL dummyTabShown = FALSE;
};
