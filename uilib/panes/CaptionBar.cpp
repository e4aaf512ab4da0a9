#include "panes/CaptionBar.h"

#include <algorithm>

#include "classlib/gdi/PaintDC.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/DC.h"
#include "classlib/gdi/GdiHandle.h"
#include "classlib/gdi/WindowDC.h"
#include "classlib/windows/WindowMessageMap.h"
#include "commandbars/ToolBar.h"
#include "docking/DockSite.h"
#include "docking/DockManager.h"
#include "frames/FrameImpl.h"
#include "theme/GlobalData.h"
#include "theme/MemDC.h"
#include "theme/PaintHelpers.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroCaptionBar, CVaroControlBar)

BEGIN_MESSAGE_MAP(CVaroCaptionBar, CVaroControlBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
END_MESSAGE_MAP()

namespace {

// Width of the drop-down arrow band at the right of an active button.
constexpr int arrowBand = 10;

// Which side of another element an element belongs on.
enum class Side
{
    Left,
    Right
};

// Trims the element against the other one widened by the spacing: an edge
// inside the widened other is pulled out to its near edge; an element inside
// it, or wholly on the wrong side of it, becomes empty; one spanning it keeps
// only the part on its own side.
void Trim(RECT& element, RECT other, Side side, int spacing)
{
    if (IsRectEmpty(&element) || IsRectEmpty(&other))
        return;
    other.left -= spacing;
    other.right += spacing;
    if (element.left >= other.left && element.right <= other.right) {
        SetRectEmpty(&element);
        return;
    }
    if (element.left < other.left && element.right > other.right) {
        if (side == Side::Left)
            element.right = other.left;
        else
            element.left = other.right;
    } else if (element.left >= other.left && element.left < other.right) {
        element.left = other.right;
    } else if (element.right > other.left && element.right <= other.right) {
        element.right = other.left;
    }
    if ((side == Side::Left && element.left >= other.right) || (side == Side::Right && element.right <= other.left))
        SetRectEmpty(&element);
}

void ClipToMargins(RECT& element, int left, int right)
{
    element.left = std::max<int>(element.left, left);
    element.right = std::min<int>(element.right, right);
    if (element.right <= element.left)
        SetRectEmpty(&element);
}


} // namespace

CVaroCaptionBar::CVaroCaptionBar() = default;

BOOL CVaroCaptionBar::Create(DWORD style, CWnd* parent, UINT id, int height, BOOL flatBorder)
{
    fixedHeight = height;
    flat = flatBorder;
    // The low word is the bar's own style (its side); the rest is the window's.
    barStyle = (barStyle & ~VARO_CBRS_ALIGN_ANY) | (style & 0xFFFF);
    const std::string className = uiGlobals.RegisterWindowClass("VaroCaptionBar");
    if (!CVaroControlBar::Create(className.c_str(), style & ~0xFFFFu, RECT{}, parent, id, 0))
        return FALSE;
    SetOwner(parent);
    if (auto* site = dynamic_cast<CVaroDockSite*>(parent))
        site->GetDockManager()->AddControlBar(this, TRUE);
    return TRUE;
}

int CVaroCaptionBar::OnCreate(LPCREATESTRUCTA create)
{
    if (CVaroControlBar::OnCreate(create) == -1)
        return -1;
    SetWindowText("Caption Bar");
    return 0;
}

// --- Settings -----------------------------------------------------------------------

void CVaroCaptionBar::SetText(const std::string& message, BarElementAlignment alignment)
{
    text = message;
    textAlignment = alignment;
    AdjustLayout();
}

void CVaroCaptionBar::SetButton(const std::string& label, UINT command, BarElementAlignment alignment, BOOL hasArrow)
{
    buttonLabel = label;
    buttonCommand = command;
    buttonAlignment = alignment;
    buttonActive = hasArrow;
    AdjustLayout();
}

void CVaroCaptionBar::EnableButton(BOOL enable)
{
    buttonActive = enable;
    AdjustLayout();
}

void CVaroCaptionBar::SetIcon(HICON newIcon, BarElementAlignment alignment)
{
    RemoveImage();
    icon.reset(newIcon ? CopyIcon(newIcon) : nullptr);
    imageAlignment = alignment;
    AdjustLayout();
}

void CVaroCaptionBar::SetBitmap(HBITMAP image, COLORREF transparent, BOOL stretch, BarElementAlignment alignment)
{
    RemoveImage();
    BITMAP info = {};
    if (image && GetObject(image, sizeof info, &info)) {
        bitmap.SetImageSize({info.bmWidth, info.bmHeight});
        bitmap.SetTransparentColor(transparent);
        bitmap.AddImage(image);
    }
    stretchImage = stretch;
    imageAlignment = alignment;
    AdjustLayout();
}

void CVaroCaptionBar::RemoveImage()
{
    icon.reset();
    bitmap.Clear();
}

void CVaroCaptionBar::SetBorderSize(int size)
{
    borderHeight = size;
    AdjustLayout();
}

void CVaroCaptionBar::SetMargin(int pixels)
{
    margin = pixels;
    AdjustLayout();
}

// --- Layout ---------------------------------------------------------------------------

HFONT CVaroCaptionBar::Font() const
{
    return font ? font : static_cast<HFONT>(uiGlobals.fontRegular);
}

SIZE CVaroCaptionBar::ImageSize() const
{
    if (bitmap.GetCount() > 0)
        return bitmap.GetImageSize();
    SIZE size = {};
    ICONINFO info = {};
    if (icon && GetIconInfo(icon.get(), &info)) {
        BITMAP image = {};
        GetObject(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof image, &image);
        size = {image.bmWidth, info.hbmColor ? image.bmHeight : image.bmHeight / 2};
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
    }
    return size;
}

void CVaroCaptionBar::AdjustLayout()
{
    if (!m_hWnd)
        return;
    if (CFrameWnd* frame = VaroGetParentFrame(this))
        frame->RecalcLayout();
    RecalcLayout();
    Invalidate();
}

SIZE CVaroCaptionBar::CalcFixedLayout(BOOL, BOOL)
{
    RecalcLayout();
    return {32767, computedHeight};
}

void CVaroCaptionBar::RecalcLayout()
{
    CWindowDC screenDC(nullptr);
    const HDC screen = screenDC.GetSafeHdc();
    SelectedObject fontSelected(screen, Font());
    TEXTMETRICA metrics = {};
    GetTextMetricsA(screen, &metrics);
    const SIZE image = ImageSize();
    computedHeight = fixedHeight != -1 ? fixedHeight
                                        : borderHeight + 2 * margin + std::max<int>(metrics.tmHeight + 2, image.cy);
    RECT client = {};
    if (m_hWnd)
        GetClientRect(&client);
    SetRectEmpty(&imageRect);
    SetRectEmpty(&buttonRect);
    SetRectEmpty(&textRect);
    SetRectEmpty(&drawnButtonRect);
    if (IsRectEmpty(&client))
        return;
    const int initialLeft = client.left + margin;
    const int initialRight = client.right - margin;
    int L = initialLeft;
    int R = initialRight;
    int X = (client.right - client.left) / 2;
    const int M = (client.bottom - client.top) / 2;
    const BOOL hasImage = icon || bitmap.GetCount() > 0;

    // Each element is placed at L, ending at R, or in the centred run from X (filled last).
    if (hasImage) {
        imageRect.top = image.cy < client.bottom - client.top ? M - image.cy / 2 : client.top + margin;
        imageRect.bottom = stretchImage ? client.bottom - margin : imageRect.top + image.cy;
        if (imageAlignment == ALIGN_LEFT) {
            imageRect.left = L;
            L += image.cx + spacing;
        } else if (imageAlignment == ALIGN_RIGHT) {
            imageRect.left = R - image.cx;
            R -= image.cx + spacing;
        } else {
            X -= image.cx / 2;
        }
        imageRect.right = imageRect.left + image.cx;
    }
    BOOL placed = TRUE;
    if (HasButton()) {
        SIZE label = {};
        GetTextExtentPoint32A(screen, buttonLabel.c_str(), static_cast<int>(buttonLabel.size()), &label);
        const int width = label.cx + 2 * spacing + (ButtonWorks() ? arrowBand : 0);
        buttonRect.top = client.top;
        buttonRect.bottom = client.bottom;
        if (buttonAlignment == ALIGN_LEFT) {
            buttonRect.left = L == initialLeft ? client.left : L;
            L = buttonRect.left + width + spacing;
        } else if (buttonAlignment == ALIGN_RIGHT) {
            buttonRect.left = (R == initialRight ? client.right : R) - width;
            R = buttonRect.left - spacing;
        } else if (buttonAlignment == ALIGN_CENTER) {
            X -= width / 2;
        } else {
            placed = FALSE;
        }
        buttonRect.right = buttonRect.left + width;
    }
    if (placed && !text.empty()) {
        RECT measured = client;
        DrawTextA(screen, text.c_str(), static_cast<int>(text.size()), &measured, DT_CALCRECT | DT_VCENTER);
        const int width = RectWidth(measured);
        const int height = measured.bottom - measured.top;
        textRect.top = M - height / 2;
        textRect.bottom = textRect.top + height;
        if (textAlignment == ALIGN_LEFT) {
            textRect.left = L;
        } else if (textAlignment == ALIGN_RIGHT) {
            textRect.left = R - width;
        } else if (textAlignment == ALIGN_CENTER) {
            X -= width / 2;
        } else {
            placed = FALSE;
        }
        textRect.right = textRect.left + width;
    }
    // The centred run: image, button, text.
    if (hasImage && imageAlignment == ALIGN_CENTER) {
        OffsetRect(&imageRect, X - imageRect.left, 0);
        X = imageRect.right + spacing;
    }
    if (HasButton() && buttonAlignment == ALIGN_CENTER) {
        OffsetRect(&buttonRect, X - buttonRect.left, 0);
        X = buttonRect.right + spacing;
    }
    if (placed && !text.empty() && textAlignment == ALIGN_CENTER)
        OffsetRect(&textRect, X - textRect.left, 0);
    if (!text.empty())
        ClipToMargins(textRect, initialLeft, initialRight);

    if (hasImage) {
        if (stretchImage) {
            ClipToMargins(imageRect, initialLeft, initialRight);
        } else if (imageRect.left < initialLeft) {
            OffsetRect(&imageRect, initialLeft - imageRect.left, 0);
        } else if (imageRect.right > initialRight) {
            OffsetRect(&imageRect, initialRight - imageRect.right, 0);
        }
    }
    // Overlaps.
    const auto sideOf = [](BarElementAlignment own, BarElementAlignment other) {
        return other == ALIGN_RIGHT || (other == ALIGN_CENTER && own == ALIGN_LEFT) ? Side::Left : Side::Right;
    };
    drawnButtonRect = buttonRect;
    Trim(drawnButtonRect, imageRect, sideOf(buttonAlignment, imageAlignment), spacing);
    // The first button on a side is placed at the client's edge, in the
    // margin: clipping it to the margin would cut its label short.
    ClipToMargins(drawnButtonRect, std::min<int>(initialLeft, buttonRect.left),
                  std::max<int>(initialRight, buttonRect.right));
    Trim(textRect, imageRect, sideOf(textAlignment, imageAlignment), spacing);
    Trim(textRect, drawnButtonRect, sideOf(textAlignment, buttonAlignment), spacing);
    drawnTextRect = textRect;
}

void CVaroCaptionBar::OnSize(UINT type, int cx, int cy)
{
    CVaroControlBar::OnSize(type, cx, cy);
    RecalcLayout();
    Invalidate();
}

LRESULT CVaroCaptionBar::OnSetFont(WPARAM wParam, LPARAM)
{
    font = reinterpret_cast<HFONT>(wParam);
    AdjustLayout();
    return 0;
}

// --- Drawing --------------------------------------------------------------------------

void CVaroCaptionBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    params->rgrc[0].top += borderHeight;
    params->rgrc[0].bottom -= borderHeight;
}

void CVaroCaptionBar::OnNcPaint()
{
    CWindowDC windowDC(this);
    const HDC dc = windowDC.GetSafeHdc();
    RECT window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    ClientToScreen(&client);
    OffsetRect(&client, -window.left, -window.top);
    OffsetRect(&window, -window.left, -window.top);
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    OnDrawBorder(dc, {window.left, window.bottom - borderHeight, window.right, window.bottom});
    OnDrawBorder(dc, {window.left, window.top, window.right, window.top + borderHeight});
}

void CVaroCaptionBar::OnPaint()
{
    {
        CPaintDC paint(this);
        CVaroMemDC memory(paint.m_hDC, m_hWnd);
        HDC dc = memory.GetDC();
        RECT client;
        GetClientRect(&client);
        OnDrawBackground(dc, client);
        SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, textColor != static_cast<COLORREF>(-1) ? textColor
                                                                : GetVisualManager()->GetCaptionBarTextColor(this));
        SelectedObject fontSelected(dc, Font());
        if (HasButton())
            OnDrawButton(dc, drawnButtonRect, buttonLabel, ButtonWorks());
        if (!text.empty())
            OnDrawText(dc, text, drawnTextRect);
        if (icon || bitmap.GetCount() > 0)
            OnDrawImage(dc, imageRect);
    }
}

void CVaroCaptionBar::OnDrawBackground(HDC dc, RECT rect)
{
    GetVisualManager()->OnFillBarBackground(dc, this, rect, rect, FALSE);
}

void CVaroCaptionBar::OnDrawBorder(HDC dc, RECT rect)
{
    InflateRect(&rect, 2, 0);
    GetVisualManager()->OnDrawCaptionBarBorder(dc, this, rect, borderColor, flat);
}

void CVaroCaptionBar::OnDrawText(HDC dc, const std::string& message, RECT rect)
{
    DrawTextA(dc, message.c_str(), static_cast<int>(message.size()), &rect,
              DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
}

void CVaroCaptionBar::OnDrawImage(HDC dc, RECT rect)
{
    if (icon) {
        DrawIconEx(dc, rect.left, rect.top, icon.get(), RectWidth(rect), rect.bottom - rect.top, 0, nullptr, DI_NORMAL);
        return;
    }
    if (bitmap.GetCount() == 0)
        return;
    const SIZE size = stretchImage ? SIZE{RectWidth(rect), rect.bottom - rect.top} : bitmap.GetImageSize();
    CVaroDrawState state;
    if (bitmap.PrepareDraw(state, size.cx, size.cy)) {
        bitmap.Draw(dc, rect.left, rect.top, 0);
        bitmap.EndDraw(state);
    }
}

void CVaroCaptionBar::OnDrawButton(HDC dc, RECT rect, const std::string& label, BOOL active)
{
    if (IsRectEmpty(&rect))
        return;
    RECT textArea = rect;
    InflateRect(&textArea, -spacing, 0);
    if (active)
        textArea.right -= arrowBand;
    DrawTextA(dc, label.c_str(), static_cast<int>(label.size()), &textArea,
              DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
    if (active) {
        RECT band = {textArea.right, rect.bottom - margin - arrowBand, textArea.right + arrowBand, rect.bottom - margin};
        InflateRect(&band, 0, -3);
        const int third = (band.bottom - band.top) / 3;
        InflateRect(&band, -third, -third);
        const int c = (band.left + band.right) / 2;
        const int t = band.top;
        const int b = band.bottom;
        const POINT triangle[] = {{c - (b - t) - 1, t}, {c + (b - t) + 1, t}, {c, b + 1}};
        const BrushHandle brush(CreateSolidBrush(GetTextColor(dc)));
        const PenHandle pen(CreatePen(PS_NULL, 0, 0));
        SelectedObject brushSelected(dc, brush);
        SelectedObject penSelected(dc, pen);
        Polygon(dc, triangle, 3);
    }
    if (buttonPushed || buttonHeld)
        Draw3dRect(dc, rect, uiGlobals.colorButtonDarkShadow, uiGlobals.colorButtonHighlight);
    else if (buttonHot)
        Draw3dRect(dc, rect, uiGlobals.colorButtonHighlight, uiGlobals.colorButtonDarkShadow);
}

// --- Mouse ----------------------------------------------------------------------------

void CVaroCaptionBar::RedrawButton()
{
    RedrawWindow(&buttonRect);
}

void CVaroCaptionBar::OnMouseMove(UINT flags, CPoint point)
{
    Default();
    if (!ButtonWorks())
        return;
    if (!tracking) {
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, m_hWnd, 0};
        tracking = TrackMouseEvent(&track);
    }
    const BOOL hot = PtInRect(&buttonRect, point);
    if (hot == buttonHot)
        return;
    buttonHot = hot;
    buttonPushed = (flags & MK_LBUTTON) && hot;
    RedrawButton();
}

LRESULT CVaroCaptionBar::OnMouseLeave(WPARAM, LPARAM)
{
    tracking = FALSE;
    if (buttonPushed || buttonHot) {
        buttonPushed = buttonHot = FALSE;
        RedrawButton();
    }
    return 0;
}

void CVaroCaptionBar::OnLButtonDown(UINT, CPoint point)
{
    Default();
    if (!ButtonWorks() || !buttonHot || !PtInRect(&buttonRect, point))
        return;
    buttonPushed = TRUE;
    RedrawButton();
    CWnd* target = GetOwner() ? GetOwner() : GetParent();
    if (target)
        target->SendMessage(WM_COMMAND, MAKEWPARAM(buttonCommand, 0), 0);
}

void CVaroCaptionBar::OnLButtonUp(UINT, CPoint)
{
    if (buttonPushed && m_hWnd) {
        buttonPushed = FALSE;
        RedrawButton();
    }
    Default();
}

void CVaroCaptionBar::OnRButtonUp(UINT, CPoint point)
{
    if (CVaroToolBar::IsCustomizeMode()) {
        Default();
        return;
    }
    ClientToScreen(&point);
    if (CFrameWnd* frame = VaroGetParentFrame(this))
        frame->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(point.x, point.y));
}
