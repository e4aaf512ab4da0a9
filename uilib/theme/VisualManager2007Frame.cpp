// The bitmap look: a frame window's skinned border, caption and rounded
// region, drawn only where the system does not draw the frame itself (no
// desktop composition).
#include <algorithm>

#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/GdiHandle.h"
#include "commandbars/ToolBar.h"
#include "docking/CaptionButton.h"
#include "docking/GlobalUtils.h"
#include "frames/FrameImpl.h"
#include "frames/StatusBar.h"
#include "ribbon/RibbonElements.h"
#include "theme/GlobalData.h"
#include "theme/LookPainting.h"
#include "theme/VisualManager2007.h"

namespace {

constexpr int statusBarId = 59393;
constexpr DWORD addToTitle = 0x8000, prefixTitle = 0x4000;
constexpr int separatorLength = 3;


// The part of the window text the frame's title makes, and the document part.
struct TitleSplit {
    std::string title, document;
    BOOL documentFirst = TRUE;
};

TitleSplit SplitTitle(HWND window, const std::string& text) {
    TitleSplit split{text, {}, TRUE};
    auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(window));
    if (!frame || !(GetWindowLongA(window, GWL_STYLE) & addToTitle))
        return split;
    const std::string title = static_cast<LPCSTR>(frame->GetTitle());
    split.title = title;
    if (title.empty()) {
        split.document = text;
        return split;
    }
    const size_t at = text.find(title);
    if (at == std::string::npos || text.size() <= title.size())
        return split;
    const size_t titlePart = std::min(text.size(), title.size() + separatorLength);
    if (at == 0) {
        split.title = text.substr(0, titlePart);
        split.document = text.substr(titlePart);
        split.documentFirst = FALSE;
    } else {
        split.title = text.substr(text.size() - titlePart);
        split.document = text.substr(0, text.size() - titlePart);
        split.documentFirst = (GetWindowLongA(window, GWL_STYLE) & prefixTitle) != 0;
    }
    return split;
}

} // namespace

BOOL CVaroVisualManager2007::IsOwnerDrawCaption() {
    return CanDrawImage() && !uiGlobals.IsDwmCompositionEnabled();
}

BOOL CVaroVisualManager2007::OnSetWindowRegion(CWnd* frame, SIZE size) {
    if (!CanDrawImage() || uiGlobals.IsDwmCompositionEnabled() || !frame || !frame->m_hWnd)
        return FALSE;
    int radius = 9;
    if (frame->IsKindOf(RUNTIME_CLASS(CVaroPopupMenu))) {
        radius = 3;
    } else if (frame->IsKindOf(RUNTIME_CLASS(CVaroRibbonBar))) {
        return FALSE;
    } else if (GetWindowLongA(frame->m_hWnd, GWL_STYLE) & WS_MAXIMIZE) {
        SetWindowRgn(frame->m_hWnd, nullptr, TRUE);
        return TRUE;
    }
    HRGN region = CreateRoundRectRgn(0, 0, size.cx + 1, size.cy + 1, radius, radius);
    if (!region)
        return FALSE;
    // The window owns the region from here on.
    SetWindowRgn(frame->m_hWnd, region, TRUE);
    return TRUE;
}

void CVaroVisualManager2007::DrawCaptionBackground(HDC dc, RECT rect, BOOL active, BOOL onGlass) {
    const UINT state = active ? 0 : 1;
    if (m_nVersionType >= 20) {
        if (!onGlass)
            m_ctrlMainBorderCaption.Draw(dc, rect, state);
        return;
    }
    if (!onGlass) {
        const RECT& sides = m_ctrlMainBorderCaption.GetParams().Sides;
        const COLORREF start = active ? m_clrAppCaptionActiveStart : m_clrAppCaptionInactiveStart;
        const COLORREF finish = active ? m_clrAppCaptionActiveFinish : m_clrAppCaptionInactiveFinish;
        CVaroDrawManager(dc).FillTwoPartGradient(
            {rect.left + sides.left, rect.top + sides.top, rect.right - sides.right, rect.bottom - sides.bottom}, start,
            finish, finish, start, FALSE, 50);
    }
    m_ctrlMainBorderCaption.DrawBorder(dc, rect, state);
}

void CVaroVisualManager2007::DrawCaptionQuickAccessToolbar(HDC dc, CVaroRibbonBar* ribbon, RECT caption,
                                                           BOOL onGlass, int border) {
    // The toolbar's area ends at its right edge, or at the caption buttons' (and
    // the border) for the newer style types, plus the skin's right side.
    const int right = m_nVersionType == 10 ? ribbon->quickAccessRect.right
                                           : ribbon->GetCaptionButtonsRect().right + border;
    RECT area{caption.left, caption.top, right + GetRibbonQuickAccessToolbarRightMargin(), caption.bottom};
    CVaroControlRenderer& skin = onGlass ? m_ctrlRibbonCaptionQAGlass : m_ctrlRibbonCaptionQA;
    if (!skin.IsLoaded())
        return;
    if (onGlass) {
        const int dx = GetSystemMetrics(SM_CXFRAME) / 2;
        area = {area.left + dx, area.top + GetSystemMetrics(SM_CYFRAME) / 2 + 1, area.right - dx, area.bottom};
    }
    skin.Draw(dc, area, IsWindowActive(ribbon->parentFrame) ? 0 : 1);
}

BOOL CVaroVisualManager2007::OnNcPaint(HWND frame, const std::vector<CVaroCaptionButton*>& buttons, RECT redraw) {
    if (!CanDrawImage())
        return CVaroVisualManager2003::OnNcPaint(frame, buttons, redraw);
    if (!frame || !IsWindow(frame))
        return FALSE;
    HDC dc = GetWindowDC(frame);
    if (!dc)
        return CVaroVisualManager2003::OnNcPaint(frame, buttons, redraw);
    {
        SavedDcState saved(dc);
        if (!RectIsEmpty(redraw))
            IntersectClipRect(dc, redraw.left, redraw.top, redraw.right, redraw.bottom);

        CVaroRibbonBar* ribbon = VaroGetFrameRibbon(CWnd::FromHandlePermanent(frame));
        const BOOL ribbonCaption =
            ribbon && ribbon->m_hWnd && IsWindowVisible(ribbon->m_hWnd) && ribbon->replacesFrameCaption;
        RECT window{}, client{};
        GetWindowRect(frame, &window);
        OffsetRect(&window, -window.left, -window.top);
        GetClientRect(frame, &client);
        MapWindowPoints(frame, nullptr, reinterpret_cast<POINT*>(&client), 2);
        RECT screen{};
        GetWindowRect(frame, &screen);
        OffsetRect(&client, -screen.left, -screen.top);
        ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);

        const BOOL active = IsWindowActive(frame);
        const SIZE border = GetFrameBorderSize(ribbonCaption);
        RECT caption{window.left, window.top, window.right, window.top + border.cy};
        const DWORD style = GetWindowLongA(frame, GWL_STYLE);
        const BOOL maximized = (style & WS_MAXIMIZE) != 0;

        if (!ribbonCaption) {
            caption.bottom += GetSystemMetrics(SM_CYCAPTION);
            const TitleSplit split = SplitTitle(frame, WindowTextOf(frame));
            if (maximized)
                caption = {caption.left - border.cx, caption.top - border.cy, caption.right + border.cx,
                           caption.bottom};
            DrawNcCaption(dc, caption, style, GetWindowLongA(frame, GWL_EXSTYLE), split.title, split.document,
                          CVaroGlobalUtils::GetWndIcon(frame), split.documentFirst, active, m_bAppCaptionTextCenter, buttons);
            if (maximized) {
                ReleaseDC(frame, dc);
                return TRUE;
            }
        } else {
            if (maximized) {
                ReleaseDC(frame, dc);
                return TRUE;
            }
            const BOOL toolbarInCaption = !ribbon->IsQuickAccessToolbarHidden() &&
                                          ribbon->IsQuickAccessToolbarOnTop() &&
                                          (ribbon->quickAccessCount > 1 || m_nVersionType == 10);
            caption.bottom += ribbon->GetCaptionHeight();
            DrawCaptionBackground(dc, caption, active);
            if (toolbarInCaption && uiGlobals.majorVersion < 6)
                DrawCaptionQuickAccessToolbar(dc, ribbon, caption, FALSE, border.cx);
        }

        ExcludeClipRect(dc, caption.left, caption.top, caption.right, caption.bottom);
        m_ctrlMainBorder.DrawBorder(dc, window, active ? 0 : 1);

        HWND statusWindow = GetDlgItem(frame, statusBarId);
        CWnd* status =
            statusWindow && IsWindowVisible(statusWindow) ? CWnd::FromHandlePermanent(statusWindow) : nullptr;
        auto* statusBar = status ? DYNAMIC_DOWNCAST(CVaroStatusBar, status) : nullptr;
        auto* ribbonStatusBar = status ? DYNAMIC_DOWNCAST(CVaroRibbonStatusBar, status) : nullptr;
        if (statusBar || ribbonStatusBar) {
            RECT statusClient{};
            GetClientRect(statusWindow, &statusClient);
            RECT strip{window.left, window.bottom - RectHeight(statusClient) - border.cy, window.right, window.bottom};
            m_ctrlStatusBarBack.Draw(dc, strip, active ? 0 : 1);
            RECT extended{};
            if (statusBar ? statusBar->GetExtendedArea(extended) : ribbonStatusBar->GetExtendedArea(extended)) {
                const int width = RectWidth(extended);
                RECT ext{window.right - width - m_ctrlStatusBarBackExt.GetParams().Corners.left, strip.top,
                         window.right, strip.bottom};
                m_ctrlStatusBarBackExt.Draw(dc, ext, active ? 0 : 1);
            }
        }
    }
    ReleaseDC(frame, dc);
    return TRUE;
}

void CVaroVisualManager2007::DrawNcCaption(HDC dc, RECT caption, DWORD style, DWORD exStyle, const std::string& title,
                                           const std::string& document, HICON icon, BOOL documentFirst, BOOL active,
                                           BOOL centre, const std::vector<CVaroCaptionButton*>& buttons) {
    const BOOL rightToLeft = (exStyle & WS_EX_LAYOUTRTL) != 0;
    const int metric = GetSystemMetrics(SM_CYCAPTION);
    const SIZE border = GetFrameBorderSize(FALSE);
    const int width = RectWidth(caption), height = RectHeight(caption);
    if (width <= 0 || height <= 0)
        return;

    MemoryDcHandle memory(CreateCompatibleDC(dc));
    BitmapHandle bitmap(CreateCompatibleBitmap(dc, width, height));
    if (!memory || !bitmap)
        return;
    SelectedObject selectedBitmap(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, dc, caption.left, caption.top, SRCCOPY);
    SetViewportOrgEx(memory, -caption.left, -caption.top, nullptr);

    DrawCaptionBackground(memory, caption, active);

    RECT content{caption.left + border.cx, (style & WS_MAXIMIZE) ? caption.top + border.cy : caption.top,
                 caption.right - border.cx, caption.bottom};
    if (icon) {
        const int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
        const int x = content.left + std::max(0, (metric - cx) / 2);
        const int y = content.top + std::max(0, int(content.bottom - cy - content.top) / 2);
        DrawIconEx(memory, x, y, icon, cx, cy, 0, nullptr, DI_NORMAL);
        content.left += metric;
    }
    for (CVaroCaptionButton* button : buttons) {
        const int state = button->pushed && button->highlighted ? 1 : button->highlighted ? 2 : 0;
        const int hit = button->GetHitCode();
        // The frame's own hit codes, not the system's: its buttons are no system buttons.
        const UINT command = hit == VARO_HTCLOSE            ? SC_CLOSE
                             : hit == VARO_HTMAXIMIZE_FRAME ? ((style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE)
                             : hit == VARO_HTMINIMIZE_FRAME ? ((style & WS_MINIMIZE) ? SC_RESTORE : SC_MINIMIZE)
                                                            : 0;
        RECT rect = button->rect;
        if (style & WS_MAXIMIZE)
            OffsetRect(&rect, border.cx, border.cy);
        DrawCaptionButtonImage(memory, rect, command, state, FALSE, active, FALSE);
        content.right = std::min(content.right, rect.left);
    }
    if ((!title.empty() || !document.empty()) && content.left < content.right) {
        SelectedObject font(memory, m_fontAppCaption ? static_cast<HGDIOBJ>(m_fontAppCaption.Get())
                                                     : GetStockObject(DEFAULT_GUI_FONT));
        RECT text{content.left, content.top, content.right - 1, content.bottom};
        DrawCaptionTitle(memory, text, title, document, documentFirst, active, rightToLeft, centre);
    }
    SetViewportOrgEx(memory, 0, 0, nullptr);
    BitBlt(dc, caption.left, caption.top, width, height, memory, 0, 0, SRCCOPY);
}

void CVaroVisualManager2007::OnDrawRibbonCaption(HDC dc, CVaroRibbonBar* bar, RECT caption, RECT text) {
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawRibbonCaption(dc, bar, caption, text);
        return;
    }
    HWND frame = bar->parentFrame;
    const BOOL active = IsWindowActive(frame);
    const BOOL rightToLeft = frame && (GetWindowLongA(frame, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    const BOOL onGlass = bar->captionOnGlass;
    const SIZE border = GetFrameBorderSize(TRUE);
    DrawCaptionBackground(dc, {caption.left - border.cx, caption.top - border.cy, caption.right + border.cx,
                               caption.bottom},
                          active, onGlass);

    const BOOL toolbarInCaption = !bar->IsQuickAccessToolbarHidden() && RectWidth(bar->GetCaptionButtonsRect()) > 0 &&
                                  (bar->quickAccessCount > 1 || m_nVersionType == 10);
    if (toolbarInCaption) {
        DrawCaptionQuickAccessToolbar(dc, bar, caption, onGlass, 0);
    } else if (bar->IsQuickAccessToolbarHidden() && frame) {
        if (HICON icon = CVaroGlobalUtils::GetWndIcon(frame)) {
            const int side = std::min<int>(GetSystemMetrics(SM_CYCAPTION), RectHeight(text));
            const int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
            DrawIconEx(dc, text.left + std::max(0, (side - cx) / 2), text.top + std::max(0, (side - cy) / 2), icon, cx,
                       cy, 0, nullptr, DI_NORMAL);
            text.left += side;
        }
    }

    const std::string title = frame ? WindowTextOf(frame) : std::string();
    SelectedObject font(dc, m_fontAppCaption ? static_cast<HGDIOBJ>(m_fontAppCaption.Get())
                                             : GetStockObject(DEFAULT_GUI_FONT));
    if (onGlass) {
        const DWORD flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS |
                            (rightToLeft ? DT_RIGHT | DT_RTLREADING : 0);
        DrawTextOnGlass(dc, title, text, flags, 10);
        return;
    }
    const TitleSplit split = SplitTitle(frame, title);
    DrawCaptionTitle(dc, text, split.title, split.document, split.documentFirst, active, rightToLeft,
                     m_bAppCaptionTextCenter);
}
