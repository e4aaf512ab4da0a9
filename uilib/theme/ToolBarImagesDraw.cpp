// Image strips: drawing images in passes.
#include <algorithm>

#include "theme/DrawManager.h"
#include "theme/GlobalData.h"
#include "theme/ToolBarImages.h"
#include "theme/VisualManager.h"
#include "theme/WorkingImage.h"
#include "theme/PaintHelpers.h"

namespace {

// Paints the selected brush where the mask is black, keeps the target where it is white.
const DWORD ropBrushWhereMaskBlack = 0xB8074A;
// Paints the selected brush where the mask is white.
const DWORD ropBrushWhereMaskWhite = 0xE20746;

bool IsEmptyRect(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

} // namespace

COLORREF CVaroToolBarImages::PassTransparentColor() const
{
    return Has32BitAlpha() ? noColor : m_transparent;
}

BOOL CVaroToolBarImages::PrepareDraw(CVaroDrawState& state, int destWidth, int destHeight, BOOL faded)
{
    state = {};
    if (!m_main)
        return FALSE;
    if (faded && m_bitDepth < 32 && !m_faded)
        CreateFadedOrDisabledImage(FALSE);
    if (m_bitDepth < 32 && !m_disabled && GetVisualManager()->IsShadowHighlightedImage() &&
        !uiGlobals.IsHighContrastMode())
        CreateFadedOrDisabledImage(TRUE);

    m_stretching = FALSE;
    // 32-bit images have no faded copy: their inactive images are blended
    // at the inactive alpha instead.
    m_fadedPass = faded && (m_bitDepth == 32 ? TRUE
                                             : m_faded && ((m_bitDepth >= 1 && m_bitDepth <= 4) ||
                                                           (m_bitDepth > 4 && m_fadeAnyDepth)));

    HBITMAP selected = m_fadedPass && m_bitDepth < 32 ? m_faded : m_main;
    state.previousImageBitmap = SelectObject(imageDc, selected);
    if (!state.previousImageBitmap || state.previousImageBitmap == HGDI_ERROR) {
        state.previousImageBitmap = nullptr;
        return FALSE;
    }

    if (m_useMask) {
        state.mask = CreateBitmap(m_imageSize.cx + 2, m_imageSize.cy + 2, 1, 1, nullptr);
        state.previousMaskBitmap = state.mask ? SelectObject(maskDc, state.mask) : nullptr;
        if (!state.previousMaskBitmap) {
            if (state.mask)
                DeleteObject(state.mask);
            SelectObject(imageDc, state.previousImageBitmap);
            state = {};
            return FALSE;
        }
    }

    m_destSize = destWidth > 0 && destHeight > 0 ? SIZE{destWidth, destHeight} : m_imageSize;
    const bool sameSize = m_destSize.cx == m_imageSize.cx && m_destSize.cy == m_imageSize.cy;
    if (sameSize && PassTransparentColor() == noColor)
        return TRUE;

    m_stretching = !sameSize;
    HDC screen = GetDC(nullptr);
    m_passDc.Reset(CreateCompatibleDC(screen));
    m_passBitmap.Reset(CreateCompatibleBitmap(screen, m_imageSize.cx + 2, m_imageSize.cy + 2));
    ReleaseDC(nullptr, screen);
    if (m_passDc && m_passBitmap)
        m_passPreviousBitmap = SelectObject(m_passDc, m_passBitmap);
    return TRUE;
}

void CVaroToolBarImages::EndDraw(CVaroDrawState& state)
{
    if (m_useMask && state.mask) {
        SelectObject(maskDc, state.previousMaskBitmap);
        DeleteObject(state.mask);
    }
    if (state.previousImageBitmap)
        SelectObject(imageDc, state.previousImageBitmap);
    m_destSize = {0, 0};
    m_passRect = {};
    if (m_passDc) {
        if (m_passPreviousBitmap)
            SelectObject(m_passDc, m_passPreviousBitmap);
        m_passPreviousBitmap = nullptr;
        m_passBitmap.Reset();
        m_passDc.Reset();
    }
    m_fadedPass = FALSE;
    state = {};
}

void CVaroToolBarImages::CreateMask(int index, BOOL withHighlight, BOOL thicken)
{
    const int w = m_imageSize.cx, h = m_imageSize.cy;
    PatBlt(maskDc, 0, 0, w + 2, h + 2, WHITENESS);
    const COLORREF background = Has32BitAlpha() || m_transparent == noColor ? uiGlobals.colorButtonFace : m_transparent;
    const COLORREF oldBack = SetBkColor(imageDc, background);
    BitBlt(maskDc, 0, 0, w, h, imageDc, index * w, 0, SRCCOPY);
    if (withHighlight) {
        SetBkColor(imageDc, uiGlobals.colorButtonHighlight);
        BitBlt(maskDc, 0, 0, w, h, imageDc, index * w, 0, SRCPAINT);
    }
    SetBkColor(imageDc, oldBack);
    if (thicken)
        BitBlt(maskDc, 1, 1, w + 1, h + 1, maskDc, 0, 0, SRCAND);
}

BOOL CVaroToolBarImages::Draw(HDC dc, int x, int y, int index, BOOL highlighted, BOOL disabled, BOOL indeterminate,
                              BOOL shadow, BOOL inactive, BYTE alpha)
{
    if (index < 0 || index >= m_count)
        return FALSE;
    if (shadow && uiGlobals.bitsPerPixel <= 8)
        return TRUE;

    const bool emptySource = IsEmptyRect(m_sourceRect);
    CVaroImagePass pass;
    pass.index = index;
    pass.sx = emptySource ? 0 : m_sourceRect.left;
    pass.sy = emptySource ? 0 : m_sourceRect.top;
    pass.sw = emptySource ? m_imageSize.cx : m_sourceRect.right - m_sourceRect.left;
    pass.sh = emptySource ? m_imageSize.cy : m_sourceRect.bottom - m_sourceRect.top;

    m_passRect = {x, y, x + m_destSize.cx, y + m_destSize.cy};
    // Stretching is this call's own business: the flag is back as it was on
    // every way out.
    const BOOL stretchingBefore = m_stretching;
    if (m_stretching)
        highlighted = indeterminate = FALSE;
    // The active image over the faded one, for this call only.
    const SelectedObject active(imageDc, m_fadedPass && !inactive && m_bitDepth < 32 ? m_main : nullptr);

    const bool image32 = m_bitDepth == 32;
    pass.transparent = alphaBlend && (image32 || alphaAwareMode) ? noColor : m_transparent;
    if (image32 && alphaBlend)
        m_stretching = FALSE;

    const bool throughPass = (m_stretching || pass.transparent != noColor) && m_passDc;
    pass.target = throughPass ? m_passDc.Get() : dc;
    pass.x = throughPass ? 0 : x;
    pass.y = throughPass ? 0 : y;
    if (throughPass) {
        RECT area = {0, 0, m_imageSize.cx, m_imageSize.cy};
        if (pass.transparent == noColor || pass.transparent == uiGlobals.colorButtonFace) {
            FillRect(pass.target, &area, uiGlobals.brushButtonFace);
        } else {
            BrushHandle brush(CreateSolidBrush(pass.transparent));
            FillRect(pass.target, &area, brush);
        }
        if (disabled && uiGlobals.bitsPerPixel == 16)
            pass.transparent = GetPixel(pass.target, 0, 0);
    }

    bool grayOut = false;
    if (disabled && m_bitDepth >= 24) {
        disabled = FALSE;
        grayOut = true;
    }
    if (shadow && image32 && alphaBlend)
        shadow = FALSE;

    // A highlighted (pressed-in) image is copied like a normal one and then
    // dithered around; only the disabled and shadow states draw masks alone.
    if (!disabled && !shadow && !DrawImage(pass, grayOut, inactive, alpha)) {
        m_stretching = stretchingBefore;
        return FALSE;
    }
    if (shadow || highlighted || disabled) {
        if (shadow && m_disabled)
            DrawShadow(pass);
        else if (disabled || indeterminate || shadow)
            DrawMasked(pass, highlighted, disabled);
        if (highlighted || indeterminate)
            DrawHighlight(pass, indeterminate, disabled);
    }

    if (throughPass) {
        const COLORREF key = pass.transparent == noColor ? uiGlobals.colorButtonFace : pass.transparent;
        if (m_stretching)
            TransparentBlt(dc, x, y, pass.sw, pass.sh, m_passDc, 0, 0, key, m_destSize.cx, m_destSize.cy);
        else
            TransparentBlt(dc, x, y, pass.sw, pass.sh, m_passDc, 0, 0, key);
    }
    m_stretching = stretchingBefore;
    return TRUE;
}

BOOL CVaroToolBarImages::DrawImage(const CVaroImagePass& pass, bool grayOut, BOOL inactive, BYTE alpha)
{
    const bool image32 = m_bitDepth == 32;
    const int sourceX = pass.index * m_imageSize.cx + pass.sx;
    bool blended = false;
    if (alphaBlend && (image32 || alphaAwareMode)) {
        const BYTE constant = grayOut ? disabledAlpha : inactive && m_fadedPass ? inactiveAlpha : alpha;
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, constant, AC_SRC_ALPHA};
        const bool stretchByBlend = image32 && (m_destSize.cx != m_imageSize.cx || m_destSize.cy != m_imageSize.cy);
        const int dw = stretchByBlend ? m_destSize.cx : pass.sw, dh = stretchByBlend ? m_destSize.cy : pass.sh;
        if (uiGlobals.isWin9x) {
            // Without per-pixel alpha the image is composed on the button face.
        } else if (image32) {
            blended = alphaBlend(pass.target, pass.x, pass.y, dw, dh, imageDc, sourceX, pass.sy, pass.sw, pass.sh,
                                 blend);
        } else {
            WorkingImage section(imageDc, pass.sw, pass.sh);
            if (!section.Ok())
                return FALSE;
            section.CopyFrom(imageDc, sourceX, pass.sy);
            for (int i = 0; i < section.PixelCount(); ++i) {
                DWORD& pixel = section.Bits()[i];
                pixel = KeyedPixelToAlpha(pixel, m_transparent);
            }
            blended = alphaBlend(pass.target, pass.x, pass.y, dw, dh, section.Dc(), 0, 0, pass.sw, pass.sh, blend);
        }
    }
    if (!blended) {
        BitBlt(pass.target, pass.x, pass.y, pass.sw, pass.sh, imageDc, sourceX, pass.sy, SRCCOPY);
        if (grayOut) {
            CVaroDrawManager draw(pass.target);
            draw.GrayOutRect({pass.x, pass.y, pass.x + pass.sw + 2, pass.y + pass.sh + 2}, -1,
                             pass.transparent == noColor ? uiGlobals.colorButtonFace : pass.transparent,
                             GetVisualManager()->GetToolbarHighlightColor());
        }
    }
    return TRUE;
}

void CVaroToolBarImages::DrawShadow(const CVaroImagePass& pass)
{
    const SelectedObject disabledImage(imageDc, m_disabled);
    BitBlt(pass.target, pass.x, pass.y, pass.sw, pass.sh, imageDc, pass.index * m_imageSize.cx + pass.sx, pass.sy,
           SRCCOPY);
}

void CVaroToolBarImages::DrawMasked(const CVaroImagePass& pass, BOOL highlighted, BOOL disabled)
{
    CreateMask(pass.index, TRUE, FALSE);
    // Monochrome masks reach a colour target as text colour (black bits)
    // and background colour (white bits): the brush lands on the image's
    // shape, the background keeps the target.
    const SavedDcState saved(pass.target);
    SetTextColor(pass.target, highlighted ? m_maskBackground : RGB(0, 0, 0));
    SetBkColor(pass.target, RGB(255, 255, 255));
    if (disabled && GetVisualManager()->IsEmbossDisabledImage()) {
        SelectObject(pass.target, uiGlobals.sysBrushButtonHighlight);
        BitBlt(pass.target, pass.x + 1, pass.y + 1, pass.sw + 2, pass.sh + 2, maskDc, 0, 0, ropBrushWhereMaskBlack);
        if (uiGlobals.sysBrushButtonShadow) {
            SelectObject(pass.target, uiGlobals.sysBrushButtonShadow);
            BitBlt(pass.target, pass.x, pass.y, pass.sw + 2, pass.sh + 2, maskDc, 0, 0, ropBrushWhereMaskBlack);
        }
    }
}

void CVaroToolBarImages::DrawHighlight(const CVaroImagePass& pass, BOOL indeterminate, BOOL disabled)
{
    if (!uiGlobals.brushLight)
        return;
    const SavedDcState saved(pass.target);
    if (!SelectObject(pass.target, uiGlobals.brushLight))
        return;
    CreateMask(pass.index, !indeterminate, disabled);
    SetTextColor(pass.target, RGB(0, 0, 0));
    SetBkColor(pass.target, RGB(255, 255, 255));
    BitBlt(pass.target, pass.x, pass.y, pass.sw, pass.sh, maskDc, 0, 0, ropBrushWhereMaskWhite);
}

BOOL CVaroToolBarImages::TransparentBlt(HDC target, int x, int y, int sourceWidth, int sourceHeight, HDC source,
                                       int sourceX, int sourceY, COLORREF transparent, int destWidth, int destHeight)
{
    const int width = destWidth != -1 ? destWidth : sourceWidth;
    const int height = destHeight != -1 ? destHeight : sourceHeight;
    if (transparentBlt && !rightToLeft &&
        transparentBlt(target, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, transparent))
        return TRUE;

    MemoryDcHandle colorDc(CreateCompatibleDC(target)), maskDcLocal(CreateCompatibleDC(target));
    BitmapHandle colorBitmap(CreateCompatibleBitmap(target, width, height));
    BitmapHandle mask(CreateBitmap(width, height, 1, 1, nullptr));
    if (!colorDc || !maskDcLocal || !colorBitmap || !mask)
        return FALSE;
    SelectedObject selectedColor(colorDc, colorBitmap), selectedMask(maskDcLocal, mask);
    if (width == sourceWidth && height == sourceHeight)
        BitBlt(colorDc, 0, 0, width, height, source, sourceX, sourceY, SRCCOPY);
    else
        StretchBlt(colorDc, 0, 0, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, SRCCOPY);

    const COLORREF oldBack = SetBkColor(colorDc, transparent);
    BitBlt(maskDcLocal, 0, 0, width, height, colorDc, 0, 0, SRCCOPY);
    SetBkColor(colorDc, RGB(0, 0, 0));
    const COLORREF oldText = SetTextColor(colorDc, RGB(255, 255, 255));
    BitBlt(colorDc, 0, 0, width, height, maskDcLocal, 0, 0, SRCAND);
    SetBkColor(colorDc, oldBack);
    SetTextColor(colorDc, oldText);

    const COLORREF targetBack = SetBkColor(target, RGB(255, 255, 255));
    const COLORREF targetText = SetTextColor(target, RGB(0, 0, 0));
    BitBlt(target, x, y, width, height, maskDcLocal, 0, 0, SRCAND);
    BitBlt(target, x, y, width, height, colorDc, 0, 0, SRCPAINT);
    SetBkColor(target, targetBack);
    SetTextColor(target, targetText);
    return TRUE;
}

BOOL CVaroToolBarImages::DrawEx(HDC dc, RECT rect, int index, int horizontalAlign, int verticalAlign, RECT source,
                                BYTE alpha)
{
    if (IsEmptyRect(source))
        source = {0, 0, m_imageSize.cx, m_imageSize.cy};
    if (IsEmptyRect(source))
        return FALSE;

    RECT placed = rect;
    const int sw = source.right - source.left, sh = source.bottom - source.top;
    auto place = [](int align, LONG& first, LONG& last, LONG& sourceFirst, LONG& sourceLast, int size) {
        if (align < 0 || align > 2)
            return;
        const int outerFirst = first, outerLast = last;
        int start = align == 0 ? outerFirst : align == 1 ? outerFirst + (outerLast - outerFirst - size) / 2 : outerLast - size;
        int end = start + size;
        // Cut the source by what the area cuts off the placed image.
        if (start < outerFirst) {
            sourceFirst += outerFirst - start;
            start = outerFirst;
        }
        if (end > outerLast) {
            sourceLast -= end - outerLast;
            end = outerLast;
        }
        first = start;
        last = end;
    };
    place(horizontalAlign, placed.left, placed.right, source.left, source.right, sw);
    place(verticalAlign, placed.top, placed.bottom, source.top, source.bottom, sh);
    if (IsEmptyRect(placed) || IsEmptyRect(source))
        return FALSE;

    const BOOL useMask = m_useMask;
    m_useMask = FALSE;
    CVaroDrawState state;
    BOOL result = FALSE;
    if (PrepareDraw(state, placed.right - placed.left, placed.bottom - placed.top)) {
        m_sourceRect = source;
        result = Draw(dc, placed.left, placed.top, index, FALSE, FALSE, FALSE, FALSE, FALSE, alpha);
        m_sourceRect = {};
        EndDraw(state);
    }
    m_useMask = useMask;
    return result;
}
