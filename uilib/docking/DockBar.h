#pragma once
// The dock site along one edge of a frame. It holds rows of docked bars and
// is as thick as its visible rows together; it decides which row a docked
// bar goes to, moves dragged bars between rows and keeps the rows in place
// when they appear, disappear or change thickness.
#include <windows.h>

#include <memory>
#include <vector>

#include "docking/BaseControlBar.h"

class CVaroControlBar;
class CVaroDockBarRow;

// Control ids of the four dock bars.
enum : UINT
{
    VARO_DOCKBAR_TOP = 0xE81B,
    VARO_DOCKBAR_LEFT = 0xE81C,
    VARO_DOCKBAR_RIGHT = 0xE81D,
    VARO_DOCKBAR_BOTTOM = 0xE81E,
};

class CVaroDockBar : public CVaroBaseControlBar
{
    DECLARE_DYNCREATE(CVaroDockBar)
public:
    CVaroDockBar();
    ~CVaroDockBar() override;

    // Creates the dock bar on one side of the frame with zero thickness.
    BOOL Create(DWORD alignment, CFrameWnd* frame);

    BOOL DocksToFrameLayout() const override { return FALSE; }
    BOOL CanBeDragged() const override { return FALSE; }
    BOOL CanAcceptBar(const CVaroBaseControlBar*) const override { return TRUE; }
    void AdjustLayout() override;
    // The dock bar's current size, after each row took the thickness its bars need.
    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;

    BOOL IsDragMode() const;
    // Docks a bar into a row: method 1 by mouse (rect: the bar on screen),
    // 2 its recent row, 4 a saved row or rectangle (dock bar client
    // coordinates); other methods open a new row.
    virtual void DockControlBar(CVaroControlBar* bar, int method, const RECT* rect);
    // Puts a bar into the target's row, 10 pixels before the target.
    BOOL DockBarNextTo(CVaroControlBar* bar, CVaroControlBar* target);
    void RemoveControlBar(CVaroBaseControlBar* bar);
    // One drag step of a docked bar; the bar may move along its row, into a
    // new row or into the row under it. TRUE when the bar left the dock bar.
    BOOL MoveControlBar(CVaroControlBar* bar, int dx, int dy);
    // The frame's layout gave the dock bar a new rectangle (its client coordinates).
    virtual void OnFrameSizeChanged(const RECT& newRect);
    void RepositionBars();
    BOOL ShowControlBar(CVaroBaseControlBar* bar, BOOL show, BOOL delay);
    CVaroBaseControlBar* ControlBarFromPoint(POINT screen) const;
    void RecalcFrameLayout();
    UINT GetDockBarID() const { return dockBarId; }
    // The length along the frame edge. The frame's layout sets it before it
    // measures the rows: a bar stretched over its row wraps to that length.
    int GetLength() const { return length; }
    void SetLength(int newLength) { length = newLength; }

    CVaroDockBarRow* RowFromClientPoint(POINT point) const;
    CVaroDockBarRow* RowOfBar(const CVaroBaseControlBar* bar) const;
    // 0 for a row that is not here.
    int GetRowIndex(const CVaroDockBarRow* row) const;
    CVaroControlBar* FindBarByID(UINT id) const;
    // Inserts a row at the index (appends for -1) and grows the dock bar by its height.
    CVaroDockBarRow* InsertRow(int index, int height);
    void RemoveRow(CVaroDockBarRow* row);
    // Resizes a row; answers the change applied (0 when a row with bars would
    // become thinner than they are).
    int ResizeRow(CVaroDockBarRow* row, int newHeight, BOOL relayout);
    void ShowRow(CVaroDockBarRow* row, BOOL show, BOOL relayout);
    void SwapRows(CVaroDockBarRow* first, CVaroDockBarRow* second);
    // Rows left without bars (after a saved layout named rows that stay empty).
    void RemoveEmptyRows();
    void ResizeDockBar(int delta, BOOL relayout);

    const std::vector<CVaroControlBar*>& GetBars() const { return bars; }
    const std::vector<std::unique_ptr<CVaroDockBarRow>>& GetRows() const { return rows; }

    BOOL OnEraseBkgnd(CDC* dc);
    // The frame's bars menu.
    void OnContextMenu(CWnd* window, CPoint point);
    void OnDestroy();
    void PostNcDestroy() override { delete this; }

protected:
    DECLARE_MESSAGE_MAP()

    std::vector<CVaroControlBar*> bars;
    std::vector<std::unique_ptr<CVaroDockBarRow>> rows;

private:
    int IndexOf(const CVaroDockBarRow* row) const;
    // Moves the rows after index across the dock bar.
    void OffsetRowsAfter(int index, int delta);
    int Thickness(const SIZE& size) const { return IsHorizontal() ? size.cy : size.cx; }

    UINT dockBarId = 0;
    int length = 0;
};
