#pragma once
// The library's owner-drawn push button: image and text in three
// arrangements, four border styles, hot tracking, check-box and radio
// behaviour, auto-repeat while held, an optional tooltip and cursor, and the
// themed push-button look of the current visual manager. It replaces a
// dialog's own button by subclassing, or is created directly.
//
// CVaroMenuButton adds a drop-down arrow that opens a popup menu; the chosen
// command is left in m_nMenuResult and announced by the button's own click.
#include <windows.h>

#include <memory>

#include "classlib/controls/Button.h"
#include "classlib/controls/ToolTipCtrl.h"
#include "theme/ToolBarImages.h"

class CVaroButton : public CButton
{
    DECLARE_DYNCREATE(CVaroButton)
public:
    enum FlatStyle { BUTTONSTYLE_3D = 0, BUTTONSTYLE_FLAT = 1, BUTTONSTYLE_SEMIFLAT = 2, BUTTONSTYLE_NOBORDERS = 3 };
    enum AlignStyle { ALIGN_LEFT = 0, ALIGN_RIGHT = 1, ALIGN_CENTER = 2 };

    CVaroButton();
    ~CVaroButton() override;

    // Images: the normal set or, with bChecked, the checked sets. Nothing is
    // set without a normal image; a missing hot image leaves its set empty.
    void SetImage(UINT nIDNormal, UINT nIDHot = 0, UINT nIDDisabled = 0, BOOL bChecked = FALSE);
    void SetImage(HBITMAP hNormal, BOOL bAutoDestroy = TRUE, HBITMAP hHot = nullptr, BOOL bMap3dColors = TRUE,
                  HBITMAP hDisabled = nullptr, BOOL bChecked = FALSE);
    void SetImage(HICON hNormal, BOOL bAutoDestroy = TRUE, HICON hHot = nullptr, HICON hDisabled = nullptr,
                  BOOL bAlphaBlend = FALSE, BOOL bChecked = FALSE);
    // A glyph of the library's menu glyphs instead of images.
    void SetStdImage(int nGlyph, int nColorState = 0, int nDisabledGlyph = 0);
    void SetTooltip(LPCSTR lpszToolTipText);
    void SetAutoRepeatInterval(int nTimeDelay) { m_nAutoRepeatTimeDelay = nTimeDelay; }
    static void EnableThemedLook(BOOL bEnable) { themedLook = bEnable; }
    static BOOL IsThemedLook() { return themedLook; }

    virtual void ClearImages();
    virtual CSize FitToContent(BOOL bCalcOnly = FALSE);

    int m_nFlatStyle = BUTTONSTYLE_3D;
    int m_nAlignStyle = ALIGN_CENTER;
    BOOL m_bRightImage = FALSE;
    BOOL m_bTopImage = FALSE;
    BOOL m_bTransparent = FALSE;
    BOOL m_bDrawFocus = TRUE;
    BOOL m_bHighlightChecked = TRUE;
    BOOL m_bGrayDisabled = TRUE;
    BOOL m_bResponseOnButtonDown = FALSE;
    BOOL m_bDontUseThemedLook = FALSE;
    BOOL m_bWasDblClk = FALSE;
    // Read by the looks.
    BOOL pushed = FALSE;
    BOOL m_bClickedInside = FALSE;
    BOOL highlighted = FALSE;
    BOOL m_bCaptured = FALSE;
    BOOL m_bHover = FALSE;
    BOOL checked = FALSE;
    BOOL m_bCheckButton = FALSE;
    BOOL m_bRadioButton = FALSE;
    BOOL m_bAutoCheck = FALSE;
    SIZE m_sizeImage = {0, 0};
    CVaroToolBarImages m_image;
    CVaroToolBarImages m_imageHot;
    CVaroToolBarImages m_imageDisabled;
    CVaroToolBarImages m_imageChecked;
    CVaroToolBarImages m_imageCheckedHot;
    CVaroToolBarImages m_imageCheckedDisabled;
    BOOL m_bFullTextTooltip = FALSE;
    BOOL m_bDelayFullTextTooltipSet = FALSE;
    int m_nStdImageId = -1;
    int m_nStdImageDisabledId = -1;
    int m_nStdImageState = 0;
    HCURSOR m_hCursor = nullptr;
    SIZE m_sizePushOffset = {2, 2};
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrHotText = static_cast<COLORREF>(-1);
    COLORREF m_clrFace = static_cast<COLORREF>(-1);
    HFONT m_hFont = nullptr;
    int m_nAutoRepeatTimeDelay = 0;
    // Asked by the looks: the control keeps its own background, or wants the bar colours.
    BOOL ownBackground = FALSE;
    BOOL controlBarColors = FALSE;

    BOOL IsPressed() const { return pushed && highlighted; }
    BOOL IsChecked() const { return checked; }
    CToolTipCtrl* GetToolTipCtrl() const { return m_pToolTip.get(); }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

protected:
    virtual void PaintBackground(HDC hDC, const RECT& rect);
    virtual void PaintBorder(HDC hDC, RECT& rect, UINT uiState);
    virtual void PaintFocus(HDC hDC, const RECT& rect);
    virtual void PaintContent(HDC hDC, const RECT& rect, UINT uiState);
    virtual void PaintText(HDC hDC, const CString& strText, RECT& rectText, UINT uFormat, UINT uiState);
    virtual HFONT SelectButtonFont(HDC hDC);
    virtual int GetImageTextGap() const { return 10; }
    virtual int GetVertPadding() const { return 5; }

    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;

    BOOL OnEraseBkgnd(CDC* pDC);
    void OnCancelMode();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnEnable(BOOL bEnable);
    void OnSize(UINT nType, int cx, int cy);
    void OnKillFocus(CWnd* pNewWnd);
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetImage(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetImage(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);

    // WM_COMMAND(id, BN_CLICKED) to the parent.
    void SendClick();
    // Ends one mouse interaction: capture released, the press states cleared.
    void ClearPressState();
    BOOL UsesThemedLook() const { return themedLook && !m_bDontUseThemedLook; }
    void CheckRadioNeighbour(BOOL bNext);
    void UncheckRadioGroup();
    void InitStyle(DWORD dwStyle);
    // The text of the button's tooltip, empty without one.
    CString TooltipText() const;
    // The six sets: 0 normal, 1 hot, 2 disabled, 3..5 the same when checked.
    CVaroToolBarImages& ImageSet(int nIndex, BOOL bChecked);

    std::unique_ptr<CToolTipCtrl> m_pToolTip;

    DECLARE_MESSAGE_MAP()

private:
    static inline BOOL themedLook = FALSE;
    static inline BOOL styleInitialized = FALSE;
};

class CVaroMenuButton : public CVaroButton
{
    DECLARE_DYNAMIC(CVaroMenuButton)
public:
    BOOL m_bRightArrow = FALSE;
    // The popup to show; the owner keeps it.
    HMENU m_hMenu = nullptr;
    // The command chosen in the last popup, 0 when none.
    UINT m_nMenuResult = 0;
    BOOL m_bStayPressed = FALSE;
    BOOL m_bOSMenu = TRUE;
    // The body gives an ordinary click; only the arrow opens the popup.
    BOOL m_bDefaultClick = FALSE;
    BOOL m_bMenuIsActive = FALSE;
    BOOL m_bClickOnMenu = FALSE;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    CSize FitToContent(BOOL bCalcOnly = FALSE) override;

protected:
    virtual void OpenMenu();
    void PaintContent(HDC hDC, const RECT& rect, UINT uiState) override;

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnKillFocus(CWnd* pNewWnd);
    UINT OnGetDlgCode();

    // The right part of the client area that holds the arrow.
    RECT ArrowRect() const;

    DECLARE_MESSAGE_MAP()
};
