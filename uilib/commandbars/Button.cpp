#include "commandbars/Button.h"

#include <algorithm>

#include "classlib/core/ModuleState.h"
#include "classlib/gdi/DC.h"
#include "commandbars/PopupMenu.h"
#include "theme/DrawManager.h"
#include "theme/GlobalData.h"
#include "theme/MemDC.h"
#include "theme/MenuImages.h"
#include "commandbars/ContextMenuManager.h"
#include "commandbars/TooltipManager.h"
#include "theme/VisualManager.h"

namespace {

const UINT_PTR kAutoRepeatTimer = 1;
const UINT kTooltipKind = 0x40;
const COLORREF kNoColor = static_cast<COLORREF>(-1);
const COLORREF kLightGrey = RGB(192, 192, 192);
const UINT kUpdateToolTipsMessage = CVaroTooltipManager::UpdateMessage();

// A frame one pixel wide: topLeft on the top and left edges, bottomRight on the others.
void Draw3dFrame(HDC hDC, const RECT& rect, COLORREF topLeft, COLORREF bottomRight)
{
    auto fill = [hDC](int x, int y, int cx, int cy, COLORREF color) {
        const RECT edge = {x, y, x + cx, y + cy};
        ::SetBkColor(hDC, color);
        ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &edge, nullptr, 0, nullptr);
    };
    const int cx = rect.right - rect.left;
    const int cy = rect.bottom - rect.top;
    fill(rect.left, rect.top, cx - 1, 1, topLeft);
    fill(rect.left, rect.top, 1, cy - 1, topLeft);
    fill(rect.right - 1, rect.top, 1, cy, bottomRight);
    fill(rect.left, rect.bottom - 1, cx, 1, bottomRight);
}

BOOL IsValidFont(HFONT hFont)
{
    return hFont && ::GetObjectType(hFont) == OBJ_FONT;
}

BOOL DrawFirstImage(CVaroToolBarImages& images, HDC hDC, POINT topLeft, BOOL bGrayed)
{
    CVaroDrawState state;
    if (!images.PrepareDraw(state))
        return FALSE;
    images.Draw(hDC, topLeft.x, topLeft.y, 0, FALSE, bGrayed);
    images.EndDraw(state);
    return TRUE;
}

SIZE BitmapSize(HBITMAP hBitmap)
{
    BITMAP bitmap = {};
    ::GetObjectA(hBitmap, sizeof bitmap, &bitmap);
    return {bitmap.bmWidth, bitmap.bmHeight};
}

SIZE IconSize(HICON hIcon)
{
    ICONINFO info = {};
    if (!::GetIconInfo(hIcon, &info))
        return {0, 0};
    SIZE size = BitmapSize(info.hbmColor ? info.hbmColor : info.hbmMask);
    if (!info.hbmColor)
        size.cy /= 2;
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    return size;
}

// Puts one bitmap into an image set with the transparency the set needs.
void FillImageSet(CVaroToolBarImages& images, HBITMAP hBitmap, BOOL bLightGreyTransparent)
{
    BITMAP bitmap = {};
    if (!hBitmap || !::GetObjectA(hBitmap, sizeof bitmap, &bitmap))
        return;
    images.SetImageSize({bitmap.bmWidth, bitmap.bmHeight});
    COLORREF transparent = uiGlobals.colorButtonFace;
    HBITMAP hCopy = static_cast<HBITMAP>(::CopyImage(hBitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!hCopy)
        return;
    if (bitmap.bmBitsPixel == 32 && CVaroToolBarImages::IsAlphaBlendingSupported()) {
        CVaroToolBarImages::PreMultiplyAlpha(hCopy, TRUE);
        transparent = kNoColor;
    } else if (bLightGreyTransparent || (bitmap.bmBitsPixel >= 9 && bitmap.bmBitsPixel <= 31)) {
        transparent = kLightGrey;
    }
    images.AddImage(hCopy, TRUE);
    ::DeleteObject(hCopy);
    images.SetTransparentColor(transparent);
}

void FillImageSet(CVaroToolBarImages& images, HICON hIcon, BOOL bAlpha)
{
    if (!hIcon)
        return;
    images.SetImageSize(IconSize(hIcon));
    images.AddIcon(hIcon, bAlpha);
    if (!bAlpha)
        images.SetTransparentColor(uiGlobals.colorButtonFace);
}

} // namespace

IMPLEMENT_DYNCREATE(CVaroButton, CButton)
IMPLEMENT_DYNAMIC(CVaroMenuButton, CVaroButton)

BEGIN_MESSAGE_MAP(CVaroButton, CButton)
    ON_WM_ERASEBKGND()
    ON_WM_CANCELMODE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETCURSOR()
    ON_WM_ENABLE()
    ON_WM_SIZE()
    ON_WM_KILLFOCUS()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_MESSAGE(BM_GETCHECK, OnGetCheck)
    ON_MESSAGE(BM_SETCHECK, OnSetCheck)
    ON_MESSAGE(BM_SETIMAGE, OnSetImage)
    ON_MESSAGE(BM_GETIMAGE, OnGetImage)
    ON_REGISTERED_MESSAGE(kUpdateToolTipsMessage, OnUpdateToolTips)
END_MESSAGE_MAP()

CVaroButton::CVaroButton() = default;

CVaroButton::~CVaroButton()
{
    ClearImages();
}

void CVaroButton::InitStyle(DWORD dwStyle)
{
    switch (dwStyle & BS_TYPEMASK) {
    case BS_CHECKBOX:
        m_bCheckButton = TRUE;
        break;
    case BS_AUTOCHECKBOX:
        m_bCheckButton = m_bAutoCheck = TRUE;
        break;
    case BS_RADIOBUTTON:
        m_bRadioButton = TRUE;
        break;
    case BS_AUTORADIOBUTTON:
        m_bRadioButton = m_bAutoCheck = TRUE;
        break;
    default:
        break;
    }
    if (m_bCheckButton || m_bRadioButton) {
        switch (dwStyle & BS_CENTER) {
        case BS_LEFT:
            m_nAlignStyle = ALIGN_LEFT;
            break;
        case BS_RIGHT:
            m_nAlignStyle = ALIGN_RIGHT;
            break;
        case BS_CENTER:
            m_nAlignStyle = ALIGN_CENTER;
            break;
        default:
            break;
        }
    }
    if (!styleInitialized) {
        styleInitialized = TRUE;
        if (AfxGetResourceHandle())
            themedLook = TRUE;
    }
}

void CVaroButton::PreSubclassWindow()
{
    const DWORD dwStyle = GetStyle();
    InitStyle(dwStyle);
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, (dwStyle & ~BS_TYPEMASK) | BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

BOOL CVaroButton::PreCreateWindow(CREATESTRUCTA& cs)
{
    InitStyle(cs.style);
    cs.style = (cs.style & ~BS_TYPEMASK) | BS_OWNERDRAW;
    return CButton::PreCreateWindow(cs);
}

CVaroToolBarImages& CVaroButton::ImageSet(int nIndex, BOOL bChecked)
{
    CVaroToolBarImages* sets[] = {&m_image, &m_imageHot, &m_imageDisabled,
                                  &m_imageChecked, &m_imageCheckedHot, &m_imageCheckedDisabled};
    return *sets[nIndex + (bChecked ? 3 : 0)];
}

void CVaroButton::ClearImages()
{
    m_nStdImageId = -1;
    m_sizeImage = {0, 0};
    for (int i = 0; i < 3; ++i) {
        ImageSet(i, FALSE).Clear();
        ImageSet(i, TRUE).Clear();
    }
}

void CVaroButton::SetImage(UINT nIDNormal, UINT nIDHot, UINT nIDDisabled, BOOL bChecked)
{
    auto load = [](UINT nID) -> HBITMAP {
        return nID ? static_cast<HBITMAP>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nID), IMAGE_BITMAP,
                                                        0, 0, LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS))
                   : nullptr;
    };
    SetImage(load(nIDNormal), TRUE, load(nIDHot), FALSE, load(nIDDisabled), bChecked);
}

void CVaroButton::SetImage(HBITMAP hNormal, BOOL bAutoDestroy, HBITMAP hHot, BOOL bMap3dColors, HBITMAP hDisabled,
                           BOOL bChecked)
{
    for (int i = 0; i < 3; ++i)
        ImageSet(i, bChecked).Clear();
    if (hNormal) {
        FillImageSet(ImageSet(0, bChecked), hNormal, bMap3dColors);
        FillImageSet(ImageSet(1, bChecked), hHot, bMap3dColors);
        FillImageSet(ImageSet(2, bChecked), hDisabled, bMap3dColors);
        m_sizeImage = BitmapSize(hNormal);
        m_nStdImageId = -1;
    }
    if (bAutoDestroy) {
        for (HBITMAP hBitmap : {hNormal, hHot, hDisabled})
            if (hBitmap)
                ::DeleteObject(hBitmap);
    }
}

void CVaroButton::SetImage(HICON hNormal, BOOL bAutoDestroy, HICON hHot, HICON hDisabled, BOOL bAlphaBlend,
                           BOOL bChecked)
{
    for (int i = 0; i < 3; ++i)
        ImageSet(i, bChecked).Clear();
    if (hNormal) {
        FillImageSet(ImageSet(0, bChecked), hNormal, bAlphaBlend);
        FillImageSet(ImageSet(1, bChecked), hHot, bAlphaBlend);
        FillImageSet(ImageSet(2, bChecked), hDisabled, bAlphaBlend);
        m_sizeImage = IconSize(hNormal);
        m_nStdImageId = -1;
    }
    if (bAutoDestroy) {
        for (HICON hIcon : {hNormal, hHot, hDisabled})
            if (hIcon)
                ::DestroyIcon(hIcon);
    }
}

void CVaroButton::SetStdImage(int nGlyph, int nColorState, int nDisabledGlyph)
{
    ClearImages();
    m_sizeImage = CVaroMenuImages::Size();
    m_nStdImageId = nGlyph;
    m_nStdImageState = nColorState;
    m_nStdImageDisabledId = nDisabledGlyph;
}

void CVaroButton::SetTooltip(LPCSTR lpszToolTipText)
{
    if (!lpszToolTipText) {
        if (m_pToolTip)
            m_pToolTip->Activate(FALSE);
        return;
    }
    if (m_pToolTip) {
        m_pToolTip->UpdateTipText(lpszToolTipText, this);
    } else {
        std::unique_ptr<CToolTipCtrl> tip;
        if (!CVaroTooltipManager::CreateToolTip(tip, this, kTooltipKind) || !tip->AddTool(this, lpszToolTipText)) {
            CVaroTooltipManager::DeleteToolTip(tip);
            return;
        }
        m_pToolTip = std::move(tip);
    }
    m_pToolTip->Activate(TRUE);
}

CSize CVaroButton::FitToContent(BOOL bCalcOnly)
{
    CString text;
    GetWindowText(text);
    HDC hDC = ::GetDC(m_hWnd);
    HGDIOBJ hOldFont = ::SelectObject(hDC, IsValidFont(m_hFont) ? m_hFont : ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE textSize = {0, 0};
    if (text.Find('\n') >= 0) {
        RECT rect;
        GetClientRect(&rect);
        ::DrawTextA(hDC, text, text.GetLength(), &rect, DT_CALCRECT);
        textSize = {rect.right - rect.left, rect.bottom - rect.top};
    } else if (!text.IsEmpty()) {
        ::GetTextExtentPoint32A(hDC, text, text.GetLength(), &textSize);
    }
    ::SelectObject(hDC, hOldFont);
    ::ReleaseDC(m_hWnd, hDC);

    const int gap = GetImageTextGap();
    const int padding = GetVertPadding();
    CSize size;
    if (m_bTopImage) {
        size.cx = std::max<int>(textSize.cx, m_sizeImage.cx) + gap + (textSize.cx > 0 ? gap : 0);
        size.cy = m_sizeImage.cy + 2 * padding + textSize.cy + (textSize.cy > 0 ? padding : 0);
    } else {
        size.cx = gap + m_sizeImage.cx + textSize.cx + (textSize.cx > 0 ? gap : 0);
        size.cy = std::max<int>(m_sizeImage.cy, textSize.cy) + 2 * padding;
    }
    if (!bCalcOnly)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

// --- Painting ----------------------------------------------------------------

void CVaroButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CVaroMemDC memDC(lpDIS->hDC, m_hWnd);
    HDC hDC = memDC.GetDC();
    RECT rect = lpDIS->rcItem;
    PaintBackground(hDC, rect);
    PaintBorder(hDC, rect, lpDIS->itemState);
    PaintContent(hDC, rect, lpDIS->itemState);
    if ((lpDIS->itemState & ODS_FOCUS) && m_bDrawFocus)
        PaintFocus(hDC, rect);
}

void CVaroButton::PaintBackground(HDC hDC, const RECT& rect)
{
    if (m_bTransparent) {
        uiGlobals.DrawParentBackground(m_hWnd, hDC, nullptr);
    } else {
        ::SetBkColor(hDC, m_clrFace == kNoColor ? uiGlobals.colorButtonFace : m_clrFace);
        ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    }
    if (checked && m_bHighlightChecked && !IsPressed())
        CVaroDrawManager(hDC).HighlightRect(rect);
}

void CVaroButton::PaintBorder(HDC hDC, RECT& rect, UINT uiState)
{
    if (m_nFlatStyle == BUTTONSTYLE_NOBORDERS) {
        ::InflateRect(&rect, -2, -2);
        return;
    }
    COLORREF textColor = kNoColor;
    const BOOL bThemedBorder = UsesThemedLook() && GetVisualManager()->OnDrawPushButton(hDC, rect, this, textColor);
    if (bThemedBorder) {
        ::InflateRect(&rect, -2, -2);
        return;
    }
    if (IsPressed() || (uiState & ODS_SELECTED) || checked) {
        Draw3dFrame(hDC, rect, uiGlobals.colorButtonDarkShadow, uiGlobals.colorButtonHighlight);
        ::InflateRect(&rect, -1, -1);
        if (m_nFlatStyle != BUTTONSTYLE_FLAT) {
            Draw3dFrame(hDC, rect, uiGlobals.colorButtonShadow, uiGlobals.colorButtonLight);
            ::InflateRect(&rect, -1, -1);
        }
        if (!UsesThemedLook()) {
            rect.left += m_sizePushOffset.cx;
            rect.top += m_sizePushOffset.cy;
        }
        return;
    }
    const BOOL bOuter = m_nFlatStyle != BUTTONSTYLE_FLAT || highlighted;
    if (bOuter) {
        Draw3dFrame(hDC, rect, uiGlobals.colorButtonHighlight, uiGlobals.colorButtonDarkShadow);
        ::InflateRect(&rect, -1, -1);
        if (m_nFlatStyle == BUTTONSTYLE_3D || (m_nFlatStyle == BUTTONSTYLE_SEMIFLAT && highlighted))
            Draw3dFrame(hDC, rect, uiGlobals.colorButtonLight, uiGlobals.colorButtonShadow);
    }
    const int nInner = bOuter ? 1 : 2;
    ::InflateRect(&rect, -nInner, -nInner);
}

void CVaroButton::PaintFocus(HDC hDC, const RECT& rect)
{
    RECT focus = rect;
    ::InflateRect(&focus, -1, -1);
    if (!UsesThemedLook()) {
        ::InflateRect(&focus, -1, -1);
        const COLORREF face = m_clrFace == kNoColor ? uiGlobals.colorButtonFace : m_clrFace;
        Draw3dFrame(hDC, focus, face, face);
    }
    ::DrawFocusRect(hDC, &focus);
}

void CVaroButton::PaintContent(HDC hDC, const RECT& rect, UINT uiState)
{
    CString text;
    GetWindowText(text);
    const int halfGap = GetImageTextGap() / 2;
    RECT rectText = rect;
    RECT rectImage = rect;
    if (m_sizeImage.cx != 0) {
        if (!text.IsEmpty()) {
            if (m_bTopImage) {
                rectImage.bottom = rectImage.top + m_sizeImage.cy + GetVertPadding();
                rectText.top = rectImage.bottom;
                rectText.bottom -= GetVertPadding();
            } else if (m_bRightImage) {
                rectText.right -= m_sizeImage.cx + halfGap;
                rectImage.left = rectText.right;
                rectImage.right -= halfGap;
            } else {
                rectImage.left += halfGap;
                rectImage.right = rectImage.left + m_sizeImage.cx;
                rectText.left = rectImage.right;
            }
        }
        // Centred; a taller image starts at the top, a wider one overhangs both sides.
        rectImage.left += ((rectImage.right - rectImage.left) - m_sizeImage.cx) / 2;
        rectImage.top += std::max(0, int((rectImage.bottom - rectImage.top) - m_sizeImage.cy) / 2);
        rectImage.right = rectImage.left + m_sizeImage.cx;
        rectImage.bottom = rectImage.top + m_sizeImage.cy;
    } else {
        ::SetRectEmpty(&rectImage);
    }

    HFONT hOldFont = SelectButtonFont(hDC);
    ::SetBkMode(hDC, TRANSPARENT);
    COLORREF textColor = m_clrText == kNoColor ? uiGlobals.colorButtonText : m_clrText;
    if (highlighted && m_clrHotText != kNoColor)
        textColor = m_clrHotText;

    UINT uFormat = DT_END_ELLIPSIS;
    if (text.Find('\n') < 0) {
        uFormat |= DT_SINGLELINE | DT_VCENTER;
    } else {
        rectText.top += GetVertPadding() / 2;
        rectText.bottom -= GetVertPadding() / 2;
    }
    switch (m_nAlignStyle) {
    case ALIGN_LEFT:
        rectText.left += halfGap;
        break;
    case ALIGN_RIGHT:
        rectText.right -= halfGap;
        uFormat |= DT_RIGHT;
        break;
    default:
        uFormat |= DT_CENTER;
        break;
    }
    if (GetExStyle() & WS_EX_LAYOUTRTL)
        uFormat |= DT_RTLREADING;

    const BOOL bDisabledLook = (uiState & ODS_DISABLED) && m_bGrayDisabled;
    if (bDisabledLook) {
        RECT shifted = rectText;
        ::OffsetRect(&shifted, 1, 1);
        ::SetTextColor(hDC, uiGlobals.colorButtonHighlight);
        PaintText(hDC, text, shifted, uFormat, uiState);
        textColor = uiGlobals.colorGrayText;
    }
    ::SetTextColor(hDC, textColor);

    if (m_bDelayFullTextTooltipSet) {
        SIZE extent = {};
        ::GetTextExtentPoint32A(hDC, text, text.GetLength(), &extent);
        if (text.Find('\n') < 0 && extent.cx > rectText.right - rectText.left)
            SetTooltip(text);
        else
            SetTooltip(nullptr);
        m_bDelayFullTextTooltipSet = FALSE;
    }
    PaintText(hDC, text, rectText, uFormat, uiState);

    if (!::IsRectEmpty(&rectImage)) {
        const POINT topLeft = {rectImage.left, rectImage.top};
        if (m_nStdImageId >= 0) {
            int nGlyph = m_nStdImageId;
            if (bDisabledLook && m_nStdImageDisabledId != 0)
                nGlyph = m_nStdImageDisabledId;
            CVaroMenuImages::Draw(hDC, nGlyph, topLeft, m_nStdImageState);
        } else {
            const int nKind = bDisabledLook ? 2 : highlighted ? 1 : 0;
            CVaroToolBarImages* pImages = nullptr;
            if (checked && ImageSet(nKind, TRUE).GetCount() > 0)
                pImages = &ImageSet(nKind, TRUE);
            else if (ImageSet(nKind, FALSE).GetCount() > 0)
                pImages = &ImageSet(nKind, FALSE);
            else if (checked && m_imageChecked.GetCount() > 0)
                pImages = &m_imageChecked;
            else if (m_image.GetCount() > 0)
                pImages = &m_image;
            // Without a dedicated disabled image the strip greys its own.
            const BOOL bGrayed = bDisabledLook && (pImages == &m_image || pImages == &m_imageChecked);
            if (pImages)
                DrawFirstImage(*pImages, hDC, topLeft, bGrayed);
        }
    }
    ::SelectObject(hDC, hOldFont);
}

void CVaroButton::PaintText(HDC hDC, const CString& strText, RECT& rectText, UINT uFormat, UINT)
{
    ::DrawTextA(hDC, strText, strText.GetLength(), &rectText, uFormat);
}

HFONT CVaroButton::SelectButtonFont(HDC hDC)
{
    if (!IsValidFont(m_hFont))
        m_hFont = nullptr;
    HGDIOBJ hFont = m_hFont ? static_cast<HGDIOBJ>(m_hFont) : ::GetStockObject(DEFAULT_GUI_FONT);
    return static_cast<HFONT>(::SelectObject(hDC, hFont));
}

// --- Mouse and keyboard -------------------------------------------------------

void CVaroButton::SendClick()
{
    CWnd* pParent = GetParent();
    if (pParent)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

void CVaroButton::ClearPressState()
{
    if (m_bCaptured || ::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
        m_bCaptured = FALSE;
    }
    pushed = m_bClickedInside = highlighted = m_bHover = FALSE;
}

BOOL CVaroButton::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CVaroButton::OnCancelMode()
{
    Default();
    if (m_bCaptured) {
        ClearPressState();
        RedrawWindow();
    }
    KillTimer(kAutoRepeatTimer);
}

void CVaroButton::OnMouseMove(UINT nFlags, CPoint point)
{
    m_bHover = FALSE;
    const BOOL bLeftDown = (nFlags & MK_LBUTTON) != 0;
    if (bLeftDown || m_nFlatStyle != BUTTONSTYLE_3D || UsesThemedLook()) {
        const BOOL wasPushed = pushed;
        const BOOL wasHighlighted = highlighted;
        RECT client;
        GetClientRect(&client);
        if (::PtInRect(&client, point)) {
            m_bHover = highlighted = TRUE;
            if (bLeftDown && m_bClickedInside && !pushed)
                pushed = TRUE;
            if (!m_bCaptured) {
                SetCapture();
                m_bCaptured = TRUE;
            }
        } else {
            if (bLeftDown)
                pushed = FALSE;
            else
                highlighted = FALSE;
            const UINT anyButtonOrKey = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL;
            if (m_bCaptured && !(nFlags & anyButtonOrKey)) {
                ::ReleaseCapture();
                m_bCaptured = FALSE;
            }
        }
        if (wasPushed != pushed || wasHighlighted != highlighted)
            RedrawWindow();
    }
    Default();
}

void CVaroButton::OnLButtonDown(UINT, CPoint)
{
    if (m_bResponseOnButtonDown) {
        SendClick();
    } else {
        pushed = m_bClickedInside = highlighted = TRUE;
        if (!m_bCaptured) {
            SetCapture();
            m_bCaptured = TRUE;
        }
        RedrawWindow();
        if (m_nAutoRepeatTimeDelay > 0)
            SetTimer(kAutoRepeatTimer, static_cast<UINT>(m_nAutoRepeatTimeDelay));
    }
    Default();
}

void CVaroButton::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kAutoRepeatTimer) {
        if (IsPressed())
            SendClick();
        return;
    }
    Default();
}

void CVaroButton::OnLButtonUp(UINT, CPoint)
{
    if (pushed && m_bClickedInside && highlighted && m_bAutoCheck) {
        if (m_bCheckButton) {
            checked = !checked;
        } else if (m_bRadioButton && !checked) {
            checked = TRUE;
            UncheckRadioGroup();
        }
    }
    pushed = m_bClickedInside = highlighted = FALSE;
    if (m_bWasDblClk) {
        m_bWasDblClk = FALSE;
        SendClick();
    }
    const HWND hWnd = m_hWnd;
    RedrawWindow();
    Default();
    if (!::IsWindow(hWnd))
        return;
    if (m_bCaptured || ::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
        m_bCaptured = FALSE;
    }
    if (m_nAutoRepeatTimeDelay > 0)
        KillTimer(kAutoRepeatTimer);
    if (m_pToolTip && m_pToolTip->GetSafeHwnd()) {
        m_pToolTip->Pop();
        m_pToolTip->UpdateTipText(TooltipText(), this);
    }
}

void CVaroButton::OnLButtonDblClk(UINT, CPoint)
{
    pushed = m_bClickedInside = highlighted = TRUE;
    RedrawWindow();
    Default();
    m_bWasDblClk = TRUE;
}

BOOL CVaroButton::OnSetCursor(CWnd*, UINT, UINT)
{
    if (m_hCursor) {
        POINT point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        RECT client;
        GetClientRect(&client);
        if (::PtInRect(&client, point)) {
            ::SetCursor(m_hCursor);
            return TRUE;
        }
    }
    return static_cast<BOOL>(Default());
}

void CVaroButton::OnEnable(BOOL bEnable)
{
    if (!bEnable) {
        pushed = m_bClickedInside = highlighted = FALSE;
        if (m_bCaptured || ::GetCapture() == m_hWnd) {
            ::ReleaseCapture();
            m_bCaptured = FALSE;
        }
    }
    RedrawWindow();
    Default();
}

void CVaroButton::OnSize(UINT, int, int)
{
    m_bDelayFullTextTooltipSet = m_bFullTextTooltip;
    Default();
}

void CVaroButton::OnKillFocus(CWnd*)
{
    Default();
    ClearPressState();
    RedrawWindow();
}

void CVaroButton::OnDestroy()
{
    CVaroTooltipManager::DeleteToolTip(m_pToolTip);
    Default();
}

LRESULT CVaroButton::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    m_hFont = reinterpret_cast<HFONT>(wParam);
    if (LOWORD(lParam))
        RedrawWindow();
    return 0;
}

LRESULT CVaroButton::OnGetFont(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_hFont);
}

LRESULT CVaroButton::OnGetCheck(WPARAM, LPARAM)
{
    return (m_bCheckButton || m_bRadioButton) && checked ? BST_CHECKED : BST_UNCHECKED;
}

LRESULT CVaroButton::OnSetCheck(WPARAM wParam, LPARAM)
{
    const BOOL bCheck = wParam != BST_UNCHECKED;
    if ((!m_bCheckButton && !m_bRadioButton) || bCheck == checked)
        return 0;
    checked = bCheck;
    if (m_bRadioButton && checked)
        UncheckRadioGroup();
    RedrawWindow();
    return 0;
}

LRESULT CVaroButton::OnSetImage(WPARAM wParam, LPARAM lParam)
{
    if (wParam == IMAGE_BITMAP)
        SetImage(reinterpret_cast<HBITMAP>(lParam), FALSE, nullptr, TRUE);
    else if (wParam == IMAGE_ICON)
        SetImage(reinterpret_cast<HICON>(lParam), FALSE);
    return 0;
}

LRESULT CVaroButton::OnGetImage(WPARAM wParam, LPARAM)
{
    if (wParam == IMAGE_BITMAP)
        return reinterpret_cast<LRESULT>(m_image.GetImageWell());
    if (wParam == IMAGE_ICON)
        return reinterpret_cast<LRESULT>(m_image.ExtractIcon(0));
    return 0;
}

CString CVaroButton::TooltipText() const
{
    TOOLINFOA info = {};
    char buffer[256] = {};
    // The tool record comes back without its text, which is asked for apart.
    if (m_pToolTip && m_pToolTip->GetSafeHwnd() && m_pToolTip->GetToolInfo(info, const_cast<CVaroButton*>(this))) {
        info.lpszText = buffer;
        m_pToolTip->SendMessage(TTM_GETTEXTA, sizeof buffer, reinterpret_cast<LPARAM>(&info));
    }
    return CString(buffer);
}

LRESULT CVaroButton::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    if (!(wParam & kTooltipKind) || !m_pToolTip)
        return 0;
    const CString tip = TooltipText();
    CVaroTooltipManager::DeleteToolTip(m_pToolTip);
    SetTooltip(tip);
    return 0;
}

BOOL CVaroButton::PreTranslateMessage(MSG* pMsg)
{
    if (m_pToolTip && m_pToolTip->GetSafeHwnd()
        && (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONUP))
        m_pToolTip->RelayEvent(pMsg);

    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd) {
        if (pMsg->wParam == VK_RETURN && !CVaroPopupMenu::GetActivePopup()) {
            SendClick();
            return TRUE;
        }
        if (m_bAutoCheck && GetParent()) {
            if (pMsg->wParam == VK_SPACE && m_bCheckButton) {
                checked = !checked;
                RedrawWindow();
                GetParent()->SendMessage(WM_COMMAND, GetDlgCtrlID(), reinterpret_cast<LPARAM>(m_hWnd));
                return TRUE;
            }
            if (m_bRadioButton) {
                switch (pMsg->wParam) {
                case VK_LEFT:
                case VK_UP:
                    CheckRadioNeighbour(FALSE);
                    return TRUE;
                case VK_RIGHT:
                case VK_DOWN:
                    CheckRadioNeighbour(TRUE);
                    return TRUE;
                default:
                    break;
                }
            }
        }
    }
    return CButton::PreTranslateMessage(pMsg);
}

namespace {

// The radio button of our class, if the window is one.
CVaroButton* AsRadioButton(HWND hWnd)
{
    auto* pButton = dynamic_cast<CVaroButton*>(CWnd::FromHandlePermanent(hWnd));
    return pButton && pButton->m_bRadioButton ? pButton : nullptr;
}

} // namespace

void CVaroButton::CheckRadioNeighbour(BOOL bNext)
{
    HWND hParent = ::GetParent(m_hWnd);
    for (HWND hWnd = ::GetNextDlgGroupItem(hParent, m_hWnd, !bNext); hWnd && hWnd != m_hWnd;
         hWnd = ::GetNextDlgGroupItem(hParent, hWnd, !bNext)) {
        CVaroButton* pButton = AsRadioButton(hWnd);
        if (!pButton || !::IsWindowVisible(hWnd) || !::IsWindowEnabled(hWnd))
            continue;
        if (!pButton->checked) {
            pButton->SendMessage(BM_SETCHECK, BST_CHECKED);
            pButton->SetFocus();
            ::SendMessageA(hParent, WM_COMMAND, pButton->GetDlgCtrlID(), reinterpret_cast<LPARAM>(hWnd));
        }
        return;
    }
}

void CVaroButton::UncheckRadioGroup()
{
    HWND hParent = ::GetParent(m_hWnd);
    if (!hParent || !IsWindowEnabled())
        return;
    for (HWND hWnd = ::GetNextDlgGroupItem(hParent, m_hWnd, FALSE); hWnd && hWnd != m_hWnd;
         hWnd = ::GetNextDlgGroupItem(hParent, hWnd, FALSE)) {
        CVaroButton* pButton = AsRadioButton(hWnd);
        if (pButton && pButton->checked) {
            pButton->checked = FALSE;
            pButton->RedrawWindow();
        }
    }
}

// --- Menu button --------------------------------------------------------------

BEGIN_MESSAGE_MAP(CVaroMenuButton, CVaroButton)
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

RECT CVaroMenuButton::ArrowRect() const
{
    RECT rect;
    GetClientRect(&rect);
    rect.left = rect.right - (CVaroMenuImages::Size().cx + GetImageTextGap());
    return rect;
}

CSize CVaroMenuButton::FitToContent(BOOL bCalcOnly)
{
    CSize size = CVaroButton::FitToContent(TRUE);
    size.cx += CVaroMenuImages::Size().cx;
    if (!bCalcOnly)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

void CVaroMenuButton::PaintContent(HDC hDC, const RECT& rect, UINT uiState)
{
    const RECT arrow = ArrowRect();
    RECT body = rect;
    body.right = arrow.left;
    CVaroButton::PaintContent(hDC, body, uiState);

    RECT arrowArea = rect;
    arrowArea.left = arrow.left;
    CVaroMenuImages::DrawCentered(hDC, m_bRightArrow ? CVaroMenuImages::ArrowRightLarge : CVaroMenuImages::ArrowDownLarge,
                                  arrowArea, (uiState & ODS_DISABLED) ? CVaroMenuImages::Gray : CVaroMenuImages::Black);
    if (m_bDefaultClick) {
        RECT separator = {arrow.left, rect.top + 2, arrow.left + 2, rect.bottom - 2};
        if (IsPressed() && !UsesThemedLook()) {
            separator.left += m_sizePushOffset.cx;
            separator.top += m_sizePushOffset.cy;
        }
        Draw3dFrame(hDC, separator, uiGlobals.colorButtonDarkShadow, uiGlobals.colorButtonHighlight);
    }
}

void CVaroMenuButton::OpenMenu()
{
    if (!m_hMenu || m_bMenuIsActive)
        return;
    RECT window;
    GetWindowRect(&window);
    const POINT position = m_bRightArrow ? POINT{window.right, window.top} : POINT{window.left, window.bottom};
    if (m_bStayPressed)
        pushed = highlighted = TRUE;
    m_bMenuIsActive = TRUE;
    Invalidate();
    CVaroContextMenuManager* menus = GetContextMenuManager();
    if (!m_bOSMenu && menus) {
        m_nMenuResult = menus->TrackMenu(m_hMenu, position.x, position.y, this);
        if (::IsWindow(m_hWnd))
            SetFocus();
    } else {
        m_nMenuResult = static_cast<UINT>(::TrackPopupMenu(m_hMenu, TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY,
                                                           position.x, position.y, 0, m_hWnd, nullptr));
    }
    const HWND hWnd = m_hWnd;
    if (m_nMenuResult != 0)
        SendClick();
    if (!::IsWindow(hWnd))
        return;
    pushed = highlighted = m_bMenuIsActive = FALSE;
    RedrawWindow();
    if (m_bCaptured || ::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
        m_bCaptured = FALSE;
    }
}

void CVaroMenuButton::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == VK_SPACE || nChar == VK_DOWN) {
        m_bClickOnMenu = TRUE;
        OpenMenu();
        return;
    }
    Default();
}

BOOL CVaroMenuButton::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd && pMsg->wParam == VK_RETURN
        && !CVaroPopupMenu::GetActivePopup()) {
        m_bClickOnMenu = TRUE;
        OpenMenu();
        return TRUE;
    }
    return CVaroButton::PreTranslateMessage(pMsg);
}

void CVaroMenuButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bMenuIsActive) {
        Default();
        return;
    }
    const RECT arrow = ArrowRect();
    if (m_bDefaultClick && !::PtInRect(&arrow, point)) {
        m_bClickOnMenu = FALSE;
        m_nMenuResult = 0;
        CVaroButton::OnLButtonDown(nFlags, point);
        return;
    }
    m_bClickOnMenu = TRUE;
    SetFocus();
    OpenMenu();
}

void CVaroMenuButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bMenuIsActive && m_bStayPressed && pushed) {
        m_bClickedInside = FALSE;
        Default();
        ::ReleaseCapture();
        m_bCaptured = FALSE;
        return;
    }
    if (!m_bClickOnMenu)
        CVaroButton::OnLButtonUp(nFlags, point);
}

void CVaroMenuButton::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!m_bMenuIsActive)
        CVaroButton::OnLButtonDblClk(nFlags, point);
}

void CVaroMenuButton::OnKillFocus(CWnd* pNewWnd)
{
    if (m_bMenuIsActive && m_bStayPressed && pushed) {
        Default();
        ::ReleaseCapture();
        m_bCaptured = FALSE;
        m_bClickedInside = m_bHover = FALSE;
        return;
    }
    CVaroButton::OnKillFocus(pNewWnd);
}

UINT CVaroMenuButton::OnGetDlgCode()
{
    return DLGC_WANTARROWS;
}
