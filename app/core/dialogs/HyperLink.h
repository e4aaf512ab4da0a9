// A static text that looks and acts like a link in a web page: link colours,
// underlined while the mouse is over it, a hand cursor and a tooltip with the
// address; a click opens the address in the system's web browser.
#pragma once

#include "classlib/controls/Static.h"
#include "classlib/controls/ToolTipCtrl.h"
#include "classlib/gdi/Font.h"
#include "classlib/gdi/GdiHandle.h"

class CHyperLink : public CStatic
{
public:
    CHyperLink() = default;
    ~CHyperLink() override = default;

    void SetURL(const CString& strAddress);
    const CString& GetURL() const { return m_strAddress; }
    // Opens the address through the shell, else through the open command of
    // ".htm" files; the result is the shell's (above 32 on success).
    static INT_PTR GotoURL(const CString& strAddress);
    // "Unable to open hyperlink:" and what the shell's error code means.
    static void ReportError(INT_PTR nCode);
    static CString ErrorText(INT_PTR nCode);

    BOOL IsVisited() const { return m_bVisited; }
    BOOL IsMouseOver() const { return m_bMouseOver; }

    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    COLORREF m_crLink = RGB(0, 0, 238);
    COLORREF m_crVisited = RGB(85, 26, 139);
    COLORREF m_crHover = RGB(255, 0, 0);

protected:
    void PreSubclassWindow() override;
    void OnClicked();
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    void PositionWindow();
    void SetDefaultCursor();
    void SetLinkFont(CFont& font);
    void RepaintWithBackground(RECT area);

    BOOL m_bMouseOver = FALSE;
    BOOL m_bVisited = FALSE;
    // -1: underlined only while the mouse is over the link.
    int m_nUnderline = -1;
    BOOL m_bAdjustToFit = TRUE;
    CString m_strAddress;
    CFont m_underlineFont;
    CFont m_standardFont;
    CToolTipCtrl m_toolTip;
    CursorHandle m_linkCursor;
    UINT_PTR m_nTimerId = 100;
};
