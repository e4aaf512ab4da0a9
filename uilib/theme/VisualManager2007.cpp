#include "theme/VisualManager2007.h"

#include <algorithm>

#include "classlib/gdi/GdiHandle.h"
#include "theme/GlobalData.h"
#include "theme/LookPainting.h"
#include "theme/ToolBarImages.h"

IMPLEMENT_DYNCREATE(CVaroVisualManager2007, CVaroVisualManager2003)

CVaroVisualManager2007::CVaroVisualManager2007(BOOL temporary) : CVaroVisualManager2003(temporary) {}

CVaroVisualManager2007::~CVaroVisualManager2007() = default;

BOOL CVaroVisualManager2007::CanDrawImage() const {
    return uiGlobals.bitsPerPixel > 8 && !uiGlobals.isHighContrastBlack && !uiGlobals.isHighContrastWhite &&
           m_bStyleLoaded;
}

void CVaroVisualManager2007::ResetStyle() {
    ResetStyleMembers();
    m_bStyleLoaded = FALSE;
}

SIZE CVaroVisualManager2007::GetFrameBorderSize(BOOL reduced) {
    const int less = reduced ? 1 : 0;
    return {GetSystemMetrics(SM_CYFRAME) - less, GetSystemMetrics(SM_CXFRAME) - less};
}

void CVaroVisualManager2007::DrawDoubleLine(HDC dc, RECT rect, HPEN first, HPEN second, BOOL horizontal) {
    POINT from, to, step;
    if (horizontal) {
        const int y = rect.top + (rect.bottom - rect.top) / 2 - 1;
        from = {rect.left, y}, to = {rect.right, y}, step = {0, 1};
    } else {
        const int x = rect.left + (rect.right - rect.left) / 2 - 1;
        from = {x, rect.top}, to = {x, rect.bottom}, step = {1, 0};
    }
    HPEN pens[] = {first, second};
    for (int i = 0; i < 2; ++i) {
        const int dx = step.x * i, dy = step.y * i;
        if (CVaroToolBarImages::alphaAwareMode) {
            LOGPEN pen{};
            GetObject(pens[i], sizeof(pen), &pen);
            CVaroDrawManager(dc).DrawLine(from.x + dx, from.y + dy, to.x + dx, to.y + dy, pen.lopnColor);
        } else {
            look::PenLine(dc, pens[i], from.x + dx, from.y + dy, to.x + dx, to.y + dy);
        }
    }
}

void CVaroVisualManager2007::DrawStyleSeparator(HDC dc, RECT rect, BOOL horizontal) {
    DrawDoubleLine(dc, rect, m_penMenuSeparator1, m_penMenuSeparator2, horizontal);
}

BOOL CVaroVisualManager2007::IsWindowActive(HWND window) const {
    if (!window || !IsWindow(window))
        return FALSE;
    const auto found = m_activeWindows.find(window);
    return found == m_activeWindows.end() ? TRUE : found->second;
}

BOOL CVaroVisualManager2007::OnNcActivate(HWND frame, BOOL active) {
    if (uiGlobals.IsDwmCompositionEnabled() || !frame || !IsWindow(frame))
        return FALSE;
    BOOL stored = active;
    if (!IsWindowEnabled(frame))
        stored = FALSE;
    else if (CWnd* wnd = CWnd::FromHandlePermanent(frame); wnd && (wnd->m_nFlags & WF_STAYACTIVE))
        stored = TRUE;
    m_activeWindows[frame] = stored;
    SendMessageA(frame, WM_NCPAINT, 0, 0);
    return TRUE;
}

void CVaroVisualManager2007::DrawCaptionTitle(HDC dc, RECT& rect, const std::string& title, const std::string& text,
                                              BOOL textFirst, BOOL active, BOOL rightToLeft, BOOL centred) {
    if ((title.empty() && text.empty()) || rect.right <= rect.left)
        return;
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = GetTextColor(dc);
    const UINT flags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | (rightToLeft ? DT_RTLREADING : 0);
    const COLORREF titleColor = active ? m_clrAppCaptionActiveTitleText : m_clrAppCaptionInactiveTitleText;
    const COLORREF textColor = active ? m_clrAppCaptionActiveText : m_clrAppCaptionInactiveText;
    auto width = [&](const std::string& s) {
        SIZE size{};
        GetTextExtentPoint32A(dc, s.c_str(), int(s.size()), &size);
        return int(size.cx);
    };
    auto draw = [&](const std::string& s, COLORREF color) {
        if (rect.right <= rect.left)
            return;
        SetTextColor(dc, color);
        DrawTextA(dc, s.c_str(), int(s.size()), &rect, flags);
    };

    if (text.empty()) {
        const int w = width(title);
        if (centred && w < rect.right - rect.left)
            rect.left += (rect.right - rect.left - w) / 2;
        rect.right = std::min<LONG>(rect.left + w, rect.right);
        draw(title, titleColor);
    } else {
        const std::string& first = textFirst ? text : title;
        const std::string& second = textFirst ? title : text;
        const COLORREF firstColor = textFirst ? textColor : titleColor;
        const COLORREF secondColor = textFirst ? titleColor : textColor;
        const int firstWidth = width(first), secondWidth = width(second), total = firstWidth + secondWidth;
        if (centred && total < rect.right - rect.left)
            rect.left += (rect.right - rect.left - total) / 2;
        rect.right = std::min<LONG>(rect.left + total, rect.right);
        if (!rightToLeft) {
            draw(first, firstColor);
            rect.left += firstWidth;
            draw(second, secondColor);
        } else {
            const LONG start = rect.left;
            const bool fits = total <= rect.right - rect.left;
            if (fits)
                rect.left += secondWidth;
            else if (firstWidth < rect.right - rect.left && rect.right - rect.left - firstWidth > 0)
                rect.left += rect.right - rect.left - firstWidth;
            const LONG drawnLeft = rect.left;
            draw(first, firstColor);
            if (fits) {
                rect.right = drawnLeft;
                rect.left = drawnLeft - secondWidth;
            } else {
                rect.right -= firstWidth;
                rect.left = start;
            }
            draw(second, secondColor);
        }
    }
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

void CVaroVisualManager2007::DrawCaptionButtonImage(HDC dc, RECT rect, UINT command, int state, BOOL small,
                                                    BOOL enabled, BOOL onRibbon) {
    const int i = small ? 1 : 0;
    CVaroToolBarImages* glyphs = command == SC_CLOSE      ? &m_imgCaptionButtonClose[i]
                                 : command == SC_MINIMIZE ? &m_imgCaptionButtonMinimize[i]
                                 : command == SC_MAXIMIZE ? &m_imgCaptionButtonMaximize[i]
                                 : command == SC_RESTORE  ? &m_imgCaptionButtonRestore[i]
                                                          : nullptr;
    if (!glyphs)
        return;
    const int align = ImageAlignment();
    int row = 0;
    if (!enabled) {
        row = 3;
    } else if (state == 1 || state == 2) {
        CVaroControlRenderer& back =
            m_nVersionType >= 20 && onRibbon ? m_ctrlRibbonBtnNormalS : m_ctrlCaptionButtonBack[i];
        back.Draw(dc, rect, state == 1 ? 1 : 0);
        row = state == 1 ? 2 : 1;
    }
    const SIZE size = glyphs->GetImageSize();
    glyphs->DrawEx(dc, rect, 0, align, align, {0, row * size.cy, size.cx, (row + 1) * size.cy}, 255);
}
