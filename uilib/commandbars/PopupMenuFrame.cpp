// How a popup menu looks around its items and how it opens: the drop shadow
// over what lies behind it, the border, and the unfold, slide and fade
// animations on window timer 1.
#include <algorithm>
#include <array>
#include <vector>

#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "docking/DockSite.h"
#include "theme/DrawManager.h"
#include "theme/VisualManager.h"

namespace {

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
    std::vector<RECT> parts;
    for (const RECT& strip : ShadowStrips()) {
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
        for (const RECT& part : parts) {
            const RECT inParent = MapRect(nullptr, parent, part);
            parent->RedrawWindow(&inParent, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        }
        parent->UpdateWindow();
    }
    for (const RECT& part : parts)
        RecaptureScreenBehind(part);
    SetWindowPos(nullptr, 0, 0, width, height, resize);
    for (const RECT& part : parts) {
        const RECT inPopup = MapRect(nullptr, this, part);
        InvalidateRect(&inPopup, FALSE);
    }
    UpdateWindow();
}

std::array<RECT, 2> CVaroPopupMenu::ShadowStrips() const
{
    RECT window;
    GetWindowRect(&window);
    const int depth = shadowDepth;
    return {RECT{window.right - depth, window.top, window.right, window.bottom},
            RECT{window.left, window.bottom - depth, window.right - depth, window.bottom}};
}

void CVaroPopupMenu::RepaintParentButtonUnderShadow()
{
    if (shadowDepth <= 0 || CVaroToolBar::IsCustomizeMode() || !parentButton || !parentButton->parentBar ||
        !parentButton->parentBar->m_hWnd)
        return;
    // The shadow is blended over the button as it looks while its menu is open.
    CWnd* bar = parentButton->parentBar;
    const RECT button = parentButton->rect;
    for (const RECT& strip : ShadowStrips()) {
        const RECT inBar = MapRect(nullptr, bar, strip);
        RECT meet;
        if (IntersectRect(&meet, &inBar, &button)) {
            bar->RedrawWindow(&button, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            return;
        }
    }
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

RECT CVaroPopupMenu::LogoRect() const
{
    if (logoSize <= 0)
        return {};
    const RECT menu = {MenuLeft(), 0, MenuLeft() + finalSize.cx, finalSize.cy};
    const int width = logoSize + GetBorderSize();
    switch (logoLocation) {
    case LogoLeft: return {menu.left, menu.top, menu.left + width, menu.bottom};
    case LogoRight: return {menu.right - width, menu.top, menu.right, menu.bottom};
    case LogoTop: return {menu.left, menu.top, menu.right, menu.top + width};
    default: return {menu.left, menu.bottom - width, menu.right, menu.bottom};
    }
}

void CVaroPopupMenu::DrawFrame(HDC dc)
{
    CVaroVisualManager* look = GetVisualManager();
    const RECT menuRect = {MenuLeft(), 0, MenuLeft() + finalSize.cx, finalSize.cy};
    if (shadowDepth > 0 && !CVaroToolBar::IsCustomizeMode()) {
        // The shadow blends over what is really behind the popup, which a
        // mirrored window must not show mirrored.
        if (screenBehind && !shadowRight)
            CopyScreenBehind(dc);
        // No shadow falls on the item the popup is joined to.
        RECT item = {};
        if (parentButton && !GetParentPopupMenu()) {
            item = MapRect(nullptr, this, ParentItemRectOnScreen());
            --item.right;
            --item.bottom;
        } else if (alignedWithParentItem && dropDirection == 4) {
            item = MapRect(nullptr, this, ParentItemRectOnScreen());
            item.bottom += 2;
        }
        HBITMAP bottom = shadowBottom.Release(), right = shadowRight.Release();
        look->OnDrawMenuShadow(dc, menuRect, item, shadowDepth, 100, 65, &bottom, &right,
                               (GetExStyle() & WS_EX_LAYOUTRTL) != 0);
        shadowBottom.Reset(bottom);
        shadowRight.Reset(right);
    }
    look->OnDrawMenuBorder(dc, this, menuRect);
    if (const RECT logo = LogoRect(); !IsRectEmpty(&logo))
        if (CVaroDockSite* frame = FrameSite())
            frame->OnDrawMenuLogo(dc, this, logo);
    if (!IsRectEmpty(&tearOffRect))
        look->OnDrawTearOffCaption(dc, tearOffRect, tearOffHighlighted);
    DrawScrollArrows(dc);
    if (!IsRectEmpty(&gripperRect))
        look->OnDrawMenuResizeBar(dc, gripperRect, (minResizeWidth > 0 ? 1 : 0) | (gripperAtTop ? 2 : 0));
}

void CVaroPopupMenu::CopyScreenBehind(HDC dc)
{
    BitmapDc behind(dc, screenBehind);
    if (!behind.Ok())
        return;
    // The screen's image is not mirrored with a mirrored popup.
    DcLayout unmirrored(dc, 0);
    BitBlt(dc, 0, 0, finalSize.cx + shadowDepth, finalSize.cy + shadowDepth, behind, 0, 0, SRCCOPY);
}

BOOL CVaroPopupMenu::CreateAnimationImages(HDC dc, SIZE full)
{
    // Three images in screen orientation: what lies behind, the popup as it
    // will show, and the frame the two make at each step.
    const SIZE topDown = {full.cx, -full.cy};
    animationBehind.Reset(CVaroDrawManager::CreateBitmap32(topDown, &animationBehindBits));
    composedMenu.Reset(CVaroDrawManager::CreateBitmap32(topDown, &composedBits));
    animationFrame.Reset(CVaroDrawManager::CreateBitmap32(topDown, &animationFrameBits));
    animationImageSize = full;
    RECT window, bar;
    GetWindowRect(&window);
    GetMenuBar()->GetClientRect(&bar);
    BitmapHandle barImage(CreateCompatibleBitmap(dc, std::max<int>(bar.right, 1), std::max<int>(bar.bottom, 1)));
    bar = MapRect(GetMenuBar(), nullptr, bar);
    const BOOL composed = screenBehind && animationBehind && composedMenu && animationFrame && barImage &&
                          ComposeMenuImage(dc, barImage, {bar.left - window.left, bar.top - window.top});
    if (!composed)
        ReleaseAnimationImages();
    return composed;
}

BOOL CVaroPopupMenu::ComposeMenuImage(HDC dc, HBITMAP barImage, POINT barOffset)
{
    BitmapDc behind(dc, animationBehind), compose(dc, composedMenu), barDc(dc, barImage);
    if (!behind.Ok() || !compose.Ok() || !barDc.Ok())
        return FALSE;
    CopyScreenBehind(behind);
    CopyScreenBehind(compose);
    // Frame and items are drawn as their windows draw them, mirrored with them.
    const auto layoutOf = [](const CWnd& window) -> DWORD {
        return (window.GetExStyle() & WS_EX_LAYOUTRTL) ? LAYOUT_RTL : 0;
    };
    {
        DcLayout mirrored(compose, layoutOf(*this));
        DrawFrame(compose);
    }
    RECT bar;
    GetMenuBar()->GetClientRect(&bar);
    {
        DcLayout mirrored(barDc, layoutOf(*GetMenuBar()));
        GetMenuBar()->DoPaint(barDc);
    }
    BitBlt(compose, barOffset.x, barOffset.y, bar.right, bar.bottom, barDc, 0, 0, SRCCOPY);
    GdiFlush();
    return TRUE;
}

void CVaroPopupMenu::ReleaseAnimationImages()
{
    animationBehind.Reset();
    composedMenu.Reset();
    animationFrame.Reset();
    animationBehindBits = composedBits = animationFrameBits = nullptr;
}

void CVaroPopupMenu::DrawAnimation(HDC dc)
{
    const SIZE full = {finalSize.cx + shadowDepth, finalSize.cy + shadowDepth};
    // A popup that changed its size meanwhile (all items shown) starts its images anew.
    const BOOL current = composedMenu && animationImageSize.cx == full.cx && animationImageSize.cy == full.cy;
    if (!current && !CreateAnimationImages(dc, full))
        return;
    const size_t count = static_cast<size_t>(full.cx) * full.cy;
    if (ResolvedAnimation() == Fade) {
        const int percent = std::min(fadePercent, 100);
        for (size_t i = 0; i < count; ++i)
            animationFrameBits[i] = CVaroDrawManager::BlendColors(composedBits[i], animationBehindBits[i], percent);
    } else {
        // What is not revealed yet shows what lies behind. The flags name the
        // popup's own sides: a mirrored popup's left lies at the screen's right.
        std::copy(animationBehindBits, animationBehindBits + count, animationFrameBits);
        const BOOL mirrored = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        const int width = std::min<int>(animationSize.cx, full.cx), height = std::min<int>(animationSize.cy, full.cy);
        const int left = (animateFromLeft != FALSE) != mirrored ? 0 : full.cx - width;
        const int top = animateDown ? 0 : full.cy - height;
        for (int row = top; row < top + height; ++row) {
            const size_t start = static_cast<size_t>(row) * full.cx + left;
            std::copy(composedBits + start, composedBits + start + width, animationFrameBits + start);
        }
    }
    BitmapDc frame(dc, animationFrame);
    if (!frame.Ok())
        return;
    DcLayout unmirrored(dc, 0);
    BitBlt(dc, 0, 0, full.cx, full.cy, frame, 0, 0, SRCCOPY);
}

void CVaroPopupMenu::AnimationStep()
{
    const DWORD now = GetTickCount();
    const int steps = std::max<int>(1, static_cast<int>((now - lastAnimationTick + animationPeriod / 2) /
                                                        static_cast<DWORD>(animationPeriod)));
    const int kind = ResolvedAnimation();
    if (kind == Unfold) {
        animationSize.cx += steps * GetMenuBar()->GetColumnWidth();
        animationSize.cy += steps * GetMenuBar()->GetRowHeight();
    } else if (kind == Slide) {
        animationSize.cy += steps * GetMenuBar()->GetRowHeight();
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
        GetMenuBar()->SetWindowPos(nullptr, 0, 0, 0, 0,
                             SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ReleaseAnimationImages();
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
