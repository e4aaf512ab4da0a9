#pragma once
// The status bar: a row of panes addressed by index, each with the command
// id whose string gives its first text, an optional icon or icon animation,
// an optional progress bar and a size grip, all drawn through the look.
#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "classlib/controls/ToolTipCtrl.h"
#include "classlib/windows/CmdUI.h"
#include "classlib/windows/Wnd.h"
#include "docking/ControlBar.h"

// Status bar pane style bits.
enum : UINT
{
    VARO_SBPS_NOBORDERS = 0x100,
    VARO_SBPS_POPOUT = 0x200,
    VARO_SBPS_DISABLED = 0x04000000,
    VARO_SBPS_STRETCH = 0x08000000,
};

struct ImageListDeleter
{
    void operator()(HIMAGELIST list) const { ImageList_Destroy(list); }
};
using ImageListPtr = std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, ImageListDeleter>;

// One pane; -1 colours take the look's colours.
struct CVaroStatusBarPaneInfo
{
    RECT rect = {};
    UINT id = 0;
    UINT style = 0;
    int textWidth = 0;
    COLORREF textColor = (COLORREF)-1;
    COLORREF backgroundColor = (COLORREF)-1;
    int iconWidth = 0;
    int iconHeight = 0;
    // Empty: no text, no tooltip.
    std::string text;
    std::string tipText;
    ImageListPtr images;
    int frameCount = 0;
    int currentFrame = 0;
    long progressValue = 0;
    // The progress bar shows only while the total is above 0.
    long progressTotal = -1;
    BOOL percent = FALSE;
    COLORREF progressColor = (COLORREF)-1;
    COLORREF progressEndColor = (COLORREF)-1;
    COLORREF progressTextColor = (COLORREF)-1;
};

class CVaroStatusBar : public CVaroControlBar
{
    DECLARE_DYNAMIC(CVaroStatusBar)
public:
    // Stands for the first stretching pane in GetPanePtr.
    static constexpr int stretchPaneIndex = 255;

    CVaroStatusBar();

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_BOTTOM, UINT id = 0xE801);
    // One pane per id; an id's string resource is its first text and sets
    // its width; id 0 is a separator a quarter of the screen wide, which
    // stretches and has no border when it comes first.
    BOOL SetIndicators(const UINT* ids, int count);

    int GetCount() const { return static_cast<int>(panes.size()); }
    int CommandToIndex(UINT id) const;
    CVaroStatusBarPaneInfo* GetPanePtr(int index);
    UINT GetPaneStyle(int index) const;
    void SetPaneStyle(int index, UINT style);
    RECT GetItemRect(int index) const;
    std::string GetPaneText(int index) const;
    virtual BOOL SetPaneText(int index, LPCSTR text, BOOL update = TRUE);
    void SetTipText(int index, LPCSTR text);
    void SetPaneIcon(int index, HICON icon, BOOL update = TRUE);
    // Shows the list's images one after another, one each period.
    void SetPaneAnimation(int index, HIMAGELIST images, UINT period = 500, BOOL update = TRUE);
    void SetPaneTextColor(int index, COLORREF color = (COLORREF)-1, BOOL update = TRUE);
    void SetPaneBackgroundColor(int index, COLORREF color = (COLORREF)-1, BOOL update = TRUE);
    // A total of 0 or less hides the progress bar and shows the text again.
    void SetPaneProgress(int index, long value, long total, BOOL percent = FALSE, BOOL update = TRUE);
    void SetPaneProgressColors(int index, COLORREF color, COLORREF endColor = (COLORREF)-1,
                               COLORREF textColor = (COLORREF)-1);
    void EnablePaneDoubleClick(BOOL enable = TRUE) { doubleClick = enable; }
    void EnableExtendedArea(BOOL enable = TRUE) { extendedArea = enable; }
    void InvalidatePaneContent(int index);
    // The rectangle of the first pane under the point (client), or null.
    const RECT* PaneFromPoint(POINT point) const;
    HFONT GetCurrentFont() const;
    // The client rectangle from the last stretching pane on, when the
    // extended area is on and such a pane exists.
    virtual BOOL GetExtendedArea(RECT& area) const;
    RECT GetSizeGripRect() const { return gripRect; }

    BOOL CanBeDragged() const override { return FALSE; }
    BOOL HideInPrintPreview() const override { return FALSE; }
    BOOL AppearsInBarsMenu() const override { return FALSE; }
    void AdjustLayout() override { RecalcLayout(); }
    virtual void RecalcLayout();
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    void DoPaint(HDC dc) override;
    virtual void DrawPane(HDC dc, CVaroStatusBarPaneInfo& pane);
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* info) const override;
    // Mouse messages reach the panes' tooltips.
    BOOL PreTranslateMessage(MSG* msg) override;

    std::vector<CVaroStatusBarPaneInfo> panes;
    BOOL extendedArea = FALSE;

protected:
    int OnCreate(LPCREATESTRUCTA create);
    BOOL OnNeedToolTipText(UINT id, NMHDR* header, LRESULT* result);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnTimer(UINT_PTR id);
    void OnLButtonDblClk(UINT flags, CPoint point);
    LRESULT OnNcHitTest(CPoint point);
    void OnSysCommand(UINT command, LPARAM lParam);
    void OnStyleChanged(int which, LPSTYLESTRUCT styles);
    void OnSettingChange(UINT flags, LPCSTR section);
    LRESULT OnPaintMessage();
    LRESULT OnSetFont(HFONT newFont, BOOL redraw);
    LRESULT OnSetText(LPCSTR text);
    LRESULT OnGetText(WPARAM size, LPSTR buffer) const;
    LRESULT OnGetTextLength() const;

    DECLARE_MESSAGE_MAP()

private:
    int GripWidth(const RECT& inner) const;
    RECT InnerRect() const;
    void InvalidateRectNow(const RECT& rect, BOOL erase = FALSE);
    RECT ContentRect(const CVaroStatusBarPaneInfo& pane) const;
    void StopAnimation(CVaroStatusBarPaneInfo& pane);
    void DropPaneContent(int index);
    // One tool per pane that has a tooltip text, over the pane.
    void UpdateTooltips();

    HFONT font = nullptr;
    int gripWidth = 0;
    BOOL doubleClick = FALSE;
    RECT gripRect = {};
    CToolTipCtrl tooltip;
    int tooltipToolCount = 0;
};

// The command update of one pane.
class CVornStatusCmdUI : public CCmdUI
{
public:
    void Enable(BOOL on = TRUE) override;
    void SetCheck(int check = 1) override;
    void SetText(LPCSTR text) override;

    CVaroStatusBar* bar = nullptr;
};
