#pragma once
// A variant of the gradient look: the neutral palette unless Windows runs its
// silver colour scheme, tinted per scheme, with flat docking captions, tabs
// and auto-hide buttons. The program's look when it draws without a skin.
#include "theme/VisualManager2003.h"

class CVaroVisualManagerVS2005 : public CVaroVisualManager2003
{
    DECLARE_DYNCREATE(CVaroVisualManagerVS2005)
public:
    explicit CVaroVisualManagerVS2005(BOOL temporary = FALSE);
    ~CVaroVisualManagerVS2005() override;

    void OnUpdateSystemColors() override;
    void OnDrawSeparator(HDC dc, CVaroBaseControlBar* bar, RECT rect, BOOL horizontal) override;
    COLORREF OnDrawControlBarCaption(HDC dc, CVaroBaseControlBar* bar, BOOL active, RECT caption,
                                     RECT buttons) override;
    void OnDrawCaptionButton(HDC dc, CVaroCaptionButton* button, BOOL active, BOOL horizontal, BOOL maximized,
                             BOOL disabled, int imageId = -1) override;
    void OnEraseTabsArea(HDC dc, RECT rect, CVaroBaseTabWnd* tabWnd) override;
    void OnDrawTab(HDC dc, RECT tab, int index, BOOL active, CVaroBaseTabWnd* tabWnd) override;
    void GetTabFrameColors(CVaroBaseTabWnd* tabWnd, TabFrameColors& colors) override;
    int GetMDITabsBordersSize() const override { return 1; }
    int GetDockingTabsBordersSize() const override;
    COLORREF OnFillMiniFrameCaption(HDC dc, RECT caption, CVaroMiniFrameWnd* frame, BOOL active) override;
    void OnDrawTasksPaneBorder(HDC dc, RECT rect) override;
    COLORREF GetControlFaceColor(CVaroButton* control) override;
    BOOL HasOverlappedAutoHideButtons() const override { return FALSE; }
    void OnFillAutoHideButtonBackground(HDC, RECT, CVaroAutoHideButton*) override {}
    void OnDrawAutoHideButtonBorder(HDC dc, RECT bounds, RECT borderSize, CVaroAutoHideButton* button) override;
    void OnFillHighlightedArea(HDC dc, RECT rect, HBRUSH brush, CVaroToolbarButton* button) override;

    int ActualWindowsTheme() const { return m_actualWindowsTheme; }

    // The outline of an auto-hide button, open on the side that touches the frame edge.
    static std::vector<POINT> AutoHideOutline(RECT rect, DWORD alignment);

private:
    COLORREF m_comboBorderColor = (COLORREF)-1;
    PenHandle m_comboBorderPen;
    BrushHandle m_menuButtonDownBrush;
    BrushHandle m_checkedMenuItemBrush;
    int m_actualWindowsTheme = WindowsThemeNone;
};
