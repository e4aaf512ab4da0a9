#pragma once
// A page of a tool box: its tools in a list (icon and caption per row) or a
// grid (icons only), scrolled by whole rows; a click selects a tool and
// tells the tool box.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "classlib/controls/ToolTipCtrl.h"
#include "docking/ControlBar.h"
#include "panes/ToolBoxButton.h"
#include "theme/ToolBarImages.h"

class CVaroToolBox;
class CVaroToolBoxEx;

class CVaroToolBoxPage : public CVaroControlBar
{
    DECLARE_DYNCREATE(CVaroToolBoxPage)
public:
    enum Mode
    {
        ModeList = 0,
        ModeGrid = 1
    };

    CVaroToolBoxPage();
    ~CVaroToolBoxPage() override;

    // A child window of the host; the page deletes itself with its window.
    BOOL Create(CWnd* parent, UINT id, Mode pageMode = ModeList);
    // The tools' images: a bitmap strip of the given image width.
    BOOL SetImages(UINT bitmapId, int imageWidth, COLORREF transparent = RGB(255, 0, 255));
    // Answers the tool's index.
    int AddTool(int image, const std::string& caption, UINT command);

    // -1 outside every tool or for a point over another window.
    int HitTest(POINT point) const;
    void SetSelected(int tool);
    void SetHotTool(int tool);
    int GetSelected() const { return selectedTool; }
    int GetHotTool() const { return hotTool; }
    int GetToolCount() const { return static_cast<int>(tools.size()); }
    CVaroToolBoxButton* GetTool(int index) const;
    int GetRequiredHeight() const;
    SIZE GetImageSize() const { return imageSize; }
    Mode GetMode() const { return mode; }
    CVaroToolBarImages& Images() { return images; }
    int GetRowsScrolled() const { return rowsScrolled; }
    int GetRowsHidden() const { return rowsHidden; }
    // Rows scrolled off the top; the page is laid out again.
    void SetRowsScrolled(int rows);

    void AdjustLayout() override;
    void DoPaint(HDC dc) override;
    BOOL ShowBarContextMenu(CPoint) override { return FALSE; }
    BOOL AppearsInBarsMenu() const override { return FALSE; }
    BOOL PreTranslateMessage(MSG* msg) override;

    CVaroToolBox* toolBox = nullptr;
    CVaroToolBoxEx* toolBoxEx = nullptr;

    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT, CPoint) {}
    void OnContextMenu(CWnd* window, CPoint point);
    void OnDestroy();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    BOOL OnNeedTipText(UINT id, NMHDR* header, LRESULT* result);

protected:
    void PostNcDestroy() override;
    void Layout();
    int IndexInHost() const;
    void UpdateHostScrollButtons();

    std::vector<std::unique_ptr<CVaroToolBoxButton>> tools;
    SIZE imageSize = {0, 0};
    int selectedTool = -1;
    int hotTool = -1;
    int rowsScrolled = 0;
    int rowsHidden = 0;
    CVaroToolBarImages images;
    COLORREF lastFace = (COLORREF)-1;
    Mode mode = ModeList;
    std::unique_ptr<CToolTipCtrl> tooltip;

    DECLARE_MESSAGE_MAP()
};
