// How a popup menu looks around its items and how it opens: the drop shadow
// over what lies behind it, the border, and the unfold, slide and fade
// animations on window timer 1.
#include <algorithm>
#include <vector>

#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "theme/DrawManager.h"
#include "theme/VisualManager.h"

namespace {

constexpr UINT_PTR animationTimer = 1;
constexpr UINT_PTR scrollTimer = 2;

// A memory DC with a bitmap selected, for one scope.
class BitmapDc
{
public:
    BitmapDc(HDC like, HBITMAP bitmap) : m_dc(CreateCompatibleDC(like)), m_selected(m_dc, bitmap) {}
    operator HDC() const { return m_dc; }
    bool Ok() const { return m_dc.Get() && m_selected.Ok(); }

private:
    MemoryDcHandle m_dc;
    SelectedObject m_selected;
};

} // namespace

void CVaroPopupMenu::CaptureScreenBehind()
{
    RECT window;
    GetWindowRect(&window);
    HDC screen = ::GetDC(nullptr);
    if (!screen)
        return;
    screenBehind.Reset(CreateCompatibleBitmap(screen, std::max<int>(window.right - window.left, 1),
                                              std::max<int>(window.bottom - window.top, 1)));
    ::ReleaseDC(nullptr, screen);
    RecaptureScreenBehind(window);
}

void CVaroPopupMenu::RecaptureScreenBehind(const RECT& screen)
{
    if (!screenBehind)
        return;
    // The windows' drawing reaches the screen once the thread looks for
    // messages; a look that waits for nothing hands it over before the
    // screen is read back.
    MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0);
    RECT window;
    GetWindowRect(&window);
    HDC screenDc = ::GetDC(nullptr);
    if (!screenDc)
        return;
    {
        BitmapDc copy(screenDc, screenBehind);
        if (copy.Ok())
            BitBlt(copy, screen.left - window.left, screen.top - window.top, screen.right - screen.left,
                   screen.bottom - screen.top, screenDc, screen.left, screen.top, SRCCOPY);
    }
    ::ReleaseDC(nullptr, screenDc);
}

void CVaroPopupMenu::UpdateShadow(const RECT* screen)
{
    if (!m_hWnd || shadowDepth <= 0 || CVaroToolBar::IsCustomizeMode())
        return;
    RECT window;
    GetWindowRect(&window);
    CWnd* parent = GetParent();
    if (!forceShadow) {
        // Without the switch only a popup inside its frame has a shadow.
        RECT parentWindow, inside;
        if (!parent || !::GetWindowRect(parent->m_hWnd, &parentWindow) || !IntersectRect(&inside, &window, &parentWindow) ||
            !EqualRect(&inside, &window))
            return;
    }
    // The right strip and the bottom strip, where they meet the rectangle.
    const int depth = shadowDepth;
    const RECT strips[] = {{window.right - depth, window.top, window.right, window.bottom},
                           {window.left, window.bottom - depth, window.right - depth, window.bottom}};
    std::vector<RECT> parts;
    for (const RECT& strip : strips) {
        RECT part = strip;
        if (!screen || IntersectRect(&part, &strip, screen))
            parts.push_back(part);
    }
    if (parts.empty())
        return;

    // The popup steps off the strips so that what lies under them paints
    // itself there; the shadow is then blended over that anew.
    shadowBottom.Reset();
    shadowRight.Reset();
    const int width = window.right - window.left, height = window.bottom - window.top;
    constexpr UINT resize = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW;
    SetWindowPos(nullptr, 0, 0, width - depth, height - depth, resize);
    if (parent) {
        for (RECT part : parts) {
            parent->ScreenToClient(&part);
            parent->RedrawWindow(&part, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        }
        parent->UpdateWindow();
    }
    for (const RECT& part : parts)
        RecaptureScreenBehind(part);
    SetWindowPos(nullptr, 0, 0, width, height, resize);
    for (RECT part : parts) {
        ScreenToClient(&part);
        InvalidateRect(&part, FALSE);
    }
    UpdateWindow();
}

void CVaroPopupMenu::AdjustShadowToParent(BOOL resize)
{
    if (!m_hWnd || shadowDepth <= 0 || forceShadow)
        return;
    CWnd* owner = GetParent();
    const HWND top = owner ? ::GetAncestor(owner->m_hWnd, GA_ROOT) : nullptr;
    RECT window, parentWindow, inside;
    GetWindowRect(&window);
    if (top && ::GetWindowRect(top, &parentWindow) && IntersectRect(&inside, &window, &parentWindow) &&
        EqualRect(&inside, &window)) {
        ::UpdateWindow(top);
        return;
    }
    shadowDepth = 0;
    shadowBottom.Reset();
    shadowRight.Reset();
    if (resize)
        SetWindowPos(nullptr, 0, 0, finalSize.cx, finalSize.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVaroPopupMenu::UpdateAllShadows(const RECT* screen)
{
    // A popup whose window is gone has taken its object with it: the chain ends there.
    for (CVaroPopupMenu* popup = activePopup; popup && ::IsWindow(popup->m_hWnd); popup = popup->GetParentPopupMenu())
        popup->UpdateShadow(screen);
}

int CVaroPopupMenu::MenuLeft() const
{
    return rightToLeft && !CVaroToolBar::IsCustomizeMode() ? shadowDepth : 0;
}

void CVaroPopupMenu::DrawFrame(HDC dc)
{
    CVaroVisualManager* look = GetVisualManager();
    const RECT menuRect = {MenuLeft(), 0, MenuLeft() + finalSize.cx, finalSize.cy};
    if (shadowDepth > 0 && !CVaroToolBar::IsCustomizeMode()) {
        // The shadow blends over what is really behind the popup, which a
        // mirrored window must not show mirrored.
        if (screenBehind && !shadowRight) {
            BitmapDc behind(dc, screenBehind);
            const DWORD unmirrored = (GetLayout(dc) & LAYOUT_RTL) ? NOMIRRORBITMAP : 0;
            if (behind.Ok())
                BitBlt(dc, 0, 0, finalSize.cx + shadowDepth, finalSize.cy + shadowDepth, behind, 0, 0,
                       SRCCOPY | unmirrored);
        }
        RECT item = {};
        if (parentButton && !GetParentPopupMenu()) {
            item = ParentItemRectOnScreen();
            ScreenToClient(&item);
            --item.right;
            --item.bottom;
        }
        HBITMAP bottom = shadowBottom.Release(), right = shadowRight.Release();
        look->OnDrawMenuShadow(dc, menuRect, item, shadowDepth, 100, 65, &bottom, &right,
                               (GetExStyle() & WS_EX_LAYOUTRTL) != 0);
        shadowBottom.Reset(bottom);
        shadowRight.Reset(right);
    }
    look->OnDrawMenuBorder(dc, this, menuRect);
    if (!IsRectEmpty(&tearOffRect))
        look->OnDrawTearOffCaption(dc, tearOffRect, tearOffHighlighted);
    DrawScrollArrows(dc);
    if (!IsRectEmpty(&gripperRect))
        look->OnDrawMenuResizeBar(dc, gripperRect, (minResizeWidth > 0 ? 1 : 0) | (gripperAtTop ? 2 : 0));
}

void CVaroPopupMenu::DrawAnimation(HDC dc)
{
    const SIZE full = {finalSize.cx + shadowDepth, finalSize.cy + shadowDepth};
    if (!composedMenu) {
        composedMenu.Reset(CreateCompatibleBitmap(dc, full.cx, full.cy));
        BitmapDc compose(dc, composedMenu);
        if (!compose.Ok()) {
            composedMenu.Reset();
            return;
        }
        DrawFrame(compose);
        const int border = GetBorderSize();
        POINT origin;
        SetViewportOrgEx(compose, border, border, &origin);
        menuBar->DoPaint(compose);
        SetViewportOrgEx(compose, origin.x, origin.y, nullptr);
    }
    BitmapDc menuImage(dc, composedMenu);
    if (!menuImage.Ok())
        return;
    if (ResolvedAnimation() == Fade) {
        if (!screenBehind)
            return;
        BitmapDc behind(dc, screenBehind);
        BitBlt(dc, 0, 0, full.cx, full.cy, behind, 0, 0, SRCCOPY);
        const BLENDFUNCTION blend = {AC_SRC_OVER, 0, static_cast<BYTE>(std::min(fadePercent, 100) * 255 / 100), 0};
        AlphaBlend(dc, 0, 0, full.cx, full.cy, menuImage, 0, 0, full.cx, full.cy, blend);
        return;
    }
    const int width = std::min<int>(animationSize.cx, full.cx), height = std::min<int>(animationSize.cy, full.cy);
    const int x = animateFromLeft ? 0 : full.cx - width;
    const int y = animateDown ? 0 : full.cy - height;
    BitBlt(dc, x, y, width, height, menuImage, x, y, SRCCOPY);
}

void CVaroPopupMenu::AnimationStep()
{
    const DWORD now = GetTickCount();
    const int steps = std::max<int>(1, static_cast<int>((now - lastAnimationTick + animationPeriod / 2) /
                                                        static_cast<DWORD>(animationPeriod)));
    const int kind = ResolvedAnimation();
    if (kind == Unfold) {
        animationSize.cx += steps * menuBar->GetColumnWidth();
        animationSize.cy += steps * menuBar->GetRowHeight();
    } else if (kind == Slide) {
        animationSize.cy += steps * menuBar->GetRowHeight();
    } else {
        fadePercent += 10;
        if (fadePercent > 100 + 10 * steps)
            fadePercent = 101;
    }
    const BOOL done = (kind != Fade && animationSize.cy - shadowDepth >= finalSize.cy) ||
                      (kind == Unfold && animationSize.cx - shadowDepth >= finalSize.cx) ||
                      (kind == Fade && fadePercent > 100);
    if (done) {
        animationSize = {finalSize.cx + shadowDepth, finalSize.cy + shadowDepth};
        KillTimer(animationTimer);
        animationDone = TRUE;
        menuBar->SetWindowPos(nullptr, 0, 0, 0, 0,
                             SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        composedMenu.Reset();
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    lastAnimationTick = now;
}

void CVaroPopupMenu::OnTimer(UINT_PTR id)
{
    if (id == animationTimer && !animationDone)
        AnimationStep();
    else if (id == scrollTimer)
        OnScrollTimer();
    else
        Default();
}
