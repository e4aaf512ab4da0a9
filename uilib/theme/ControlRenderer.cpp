#include "theme/ControlRenderer.h"

#include "classlib/gdi/GdiHandle.h"

IMPLEMENT_DYNCREATE(CVaroControlRenderer, CObject)

namespace {

bool AllZero(const RECT& r)
{
    return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
}

// Puts the strip back to no transparent colour, rebuilding its derived copies.
void ClearTransparency(CVaroToolBarImages& images)
{
    if (images.GetTransparentColor() != (COLORREF)-1) {
        images.SetTransparentColor((COLORREF)-1);
        images.CreateFadedOrDisabledImage(FALSE);
        images.CreateFadedOrDisabledImage(TRUE);
    }
}

} // namespace

CVaroControlRenderer::~CVaroControlRenderer()
{
    Reset();
}

BOOL CVaroControlRenderer::Create(const CVaroControlRendererParams& params, BOOL flip)
{
    Reset();
    m_params = params;
    if (m_params.ResourceId == 0)
        return TRUE;

    m_images.SetImageSize({GetCellWidth(), GetCellHeight()});
    m_images.SetAutoCheckPremultiplied(m_params.CheckPremultiplied);
    m_images.SetMapColors(FALSE);
    m_images.Load(m_params.ResourceId);
    if (flip)
        m_images.MirrorVert();
    if (m_params.TransparentColor != CVaroControlRendererParams::noColor &&
        m_params.TransparentColor != m_images.GetTransparentColor()) {
        m_images.SetTransparentColor(m_params.TransparentColor);
        m_images.CreateFadedOrDisabledImage(FALSE);
        m_images.CreateFadedOrDisabledImage(TRUE);
    }
    if (CVaroToolBarImages::IsRTL() && IsLoaded() && m_params.TransparentColor == CVaroControlRendererParams::noColor &&
        m_images.GetBitsPerPixel() == 32)
        ToggleMirror();

    RECT& corners = m_params.Corners;
    RECT& sides = m_params.Sides;
    RECT& interior = m_params.Interior;
    if (AllZero(sides))
        sides = corners;
    if (AllZero(interior))
        interior = {corners.left, corners.top, GetCellWidth() - corners.right, GetCellHeight() - corners.bottom};
    if (flip) {
        std::swap(corners.top, corners.bottom);
        std::swap(sides.top, sides.bottom);
        const LONG top = GetCellHeight() - interior.bottom, bottom = GetCellHeight() - interior.top;
        interior.top = top;
        interior.bottom = bottom;
    }
    return TRUE;
}

int CVaroControlRenderer::GetStateCount() const
{
    if (!IsLoaded())
        return 0;
    if (m_images.GetCount() != 1)
        return m_images.GetCount();
    BITMAP info{};
    const int cellHeight = GetCellHeight();
    if (cellHeight <= 0 || !GetObject(m_images.GetImageWell(), sizeof(info), &info))
        return 0;
    return info.bmHeight / cellHeight;
}

void CVaroControlRenderer::DrawPiece(HDC dc, RECT dest, RECT piece, int horizontalAlign, int verticalAlign, UINT state,
                                     BYTE alpha)
{
    OffsetRect(&piece, m_params.ImageRect.left, m_params.ImageRect.top);
    int image = int(state);
    if (m_images.GetCount() == 1) {
        OffsetRect(&piece, 0, int(state) * GetCellHeight());
        image = 0;
    }
    if (IsRectEmpty(&piece) || IsRectEmpty(&dest))
        return;
    m_images.DrawEx(dc, dest, image, horizontalAlign, verticalAlign, piece, alpha);
}

void CVaroControlRenderer::Draw(HDC dc, RECT rect, UINT state, BYTE alpha)
{
    const RECT& sides = m_params.Sides;
    FillCentreStretched(dc, {rect.left + sides.left, rect.top + sides.top, rect.right - sides.right,
                             rect.bottom - sides.bottom},
                        state, alpha);
    DrawBorder(dc, rect, state, alpha);
}

void CVaroControlRenderer::DrawBorder(HDC dc, RECT rect, UINT state, BYTE alpha)
{
    if (!IsLoaded())
        return;
    const RECT& c = m_params.Corners;
    const RECT& d = m_params.Sides;
    const int w = GetCellWidth(), h = GetCellHeight();
    const BOOL m = m_mirrored;
    const RECT inner{rect.left + c.left, rect.top + c.top, rect.right - c.right, rect.bottom - c.bottom};
    const bool wide = inner.right - inner.left >= 1, tall = inner.bottom - inner.top >= 1;
    if (!wide && !tall)
        return;

    // Pieces in cell coordinates: columns at the left or right edge, mirrored when the bitmap is.
    auto leftColumns = [&](int width) { return m ? std::pair<LONG, LONG>{w - width, w} : std::pair<LONG, LONG>{0, width}; };
    auto rightColumns = [&](int width) { return m ? std::pair<LONG, LONG>{0, width} : std::pair<LONG, LONG>{w - width, w}; };
    if (tall) {
        if (d.left > 0) {
            const auto [l, r] = leftColumns(d.left);
            DrawPiece(dc, {rect.left, inner.top, rect.left + d.left, inner.bottom}, {l, c.top, r, h - c.bottom}, 0, 3,
                      state, alpha);
        }
        if (d.right > 0) {
            const auto [l, r] = rightColumns(d.right);
            DrawPiece(dc, {rect.right - d.right, inner.top, rect.right, inner.bottom}, {l, c.top, r, h - c.bottom}, 2,
                      3, state, alpha);
        }
    }
    if (wide) {
        const LONG l = m ? c.right : c.left, r = m ? w - c.left : w - c.right;
        if (d.top > 0)
            DrawPiece(dc, {inner.left, rect.top, inner.right, rect.top + d.top}, {l, 0, r, d.top}, 3, 0, state,
                      alpha);
        if (d.bottom > 0)
            DrawPiece(dc, {inner.left, rect.bottom - d.bottom, inner.right, rect.bottom}, {l, h - d.bottom, r, h}, 3,
                      2, state, alpha);
    }
    if (c.left > 0 && c.top > 0) {
        const auto [l, r] = leftColumns(c.left);
        DrawPiece(dc, rect, {l, 0, r, c.top}, 0, 0, state, alpha);
    }
    if (c.right > 0 && c.top > 0) {
        const auto [l, r] = rightColumns(c.right);
        DrawPiece(dc, rect, {l, 0, r, c.top}, 2, 0, state, alpha);
    }
    if (c.left > 0 && c.bottom > 0) {
        const auto [l, r] = leftColumns(c.left);
        DrawPiece(dc, rect, {l, h - c.bottom, r, h}, 0, 2, state, alpha);
    }
    if (c.right > 0 && c.bottom > 0) {
        const auto [l, r] = rightColumns(c.right);
        DrawPiece(dc, rect, {l, h - c.bottom, r, h}, 2, 2, state, alpha);
    }
}

void CVaroControlRenderer::FillCentre(HDC dc, RECT rect, int horizontalAlign, int verticalAlign, UINT state,
                                      BYTE alpha)
{
    if (!IsLoaded())
        return;
    RECT source = m_params.Interior;
    if (source.right <= source.left || source.bottom <= source.top)
        return;
    if (m_mirrored) {
        const LONG width = source.right - source.left;
        source.left = GetCellWidth() - m_params.Interior.right;
        source.right = source.left + width;
    }
    DrawPiece(dc, rect, source, horizontalAlign, verticalAlign, state, alpha);
}

void CVaroControlRenderer::FillCentreStretched(HDC dc, RECT rect, UINT state, BYTE alpha)
{
    FillCentre(dc, rect, 3, 3, state, alpha);
}

void CVaroControlRenderer::UpdateColors()
{
    if (IsLoaded())
        m_images.OnSysColorChange();
}

BOOL CVaroControlRenderer::ToggleMirror()
{
    const BOOL mirrored = m_images.Mirror();
    if (mirrored)
        m_mirrored = !m_mirrored;
    return mirrored;
}

void CVaroControlRenderer::Reset()
{
    m_images.Clear();
    ClearTransparency(m_images);
    m_params = {};
    m_mirrored = FALSE;
}

// The cache.

void CBitmapCache::CBitmapCacheItem::Render(SIZE size, CVaroControlRenderer& renderer)
{
    m_images.Clear();
    m_images.SetImageSize(size);
    ClearTransparency(m_images);

    const int states = renderer.GetStateCount();
    for (int i = 0; i < states; ++i) {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, size.cy, 1, 32, BI_RGB, DWORD(size.cx * size.cy * 4)};
        void* bits = nullptr;
        BitmapHandle dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        MemoryDcHandle dc(CreateCompatibleDC(nullptr));
        if (!dib || !bits || !dc)
            return;
        {
            SelectedObject selected(dc, dib);
            m_mirrored = renderer.IsMirrored();
            if (m_mirrored)
                renderer.ToggleMirror();
            renderer.Draw(dc, {0, 0, size.cx, size.cy}, UINT(i), 255);
            if (m_mirrored)
                renderer.ToggleMirror();
        }
        AddBitmap(dib);
    }
}

void CBitmapCache::CBitmapCacheItem::AddBitmap(HBITMAP bitmap)
{
    m_images.AddImage(bitmap, TRUE);
}

void CBitmapCache::CBitmapCacheItem::DrawState(HDC dc, RECT rect, UINT state, BYTE alpha)
{
    const SIZE size = m_images.GetImageSize();
    m_images.DrawEx(dc, {rect.left, rect.top, rect.left + size.cx, rect.top + size.cy}, int(state), 0, 0, {}, alpha);
}

void CBitmapCache::CBitmapCacheItem::DrawStretched(HDC dc, RECT rect, int leftWidth, int rightWidth, UINT state,
                                                   BYTE alpha)
{
    const SIZE size = m_images.GetImageSize();
    const int w = size.cx, h = size.cy;
    int a = 0, b = w;
    if (leftWidth > 0) {
        const RECT source = m_mirrored ? RECT{w - leftWidth, 0, w, h} : RECT{0, 0, leftWidth, h};
        m_images.DrawEx(dc, rect, int(state), 0, 0, source, alpha);
        (m_mirrored ? b : a) = m_mirrored ? w - leftWidth : leftWidth;
    }
    if (rightWidth > 0) {
        const RECT source = m_mirrored ? RECT{a, 0, a + rightWidth, h} : RECT{b - rightWidth, 0, b, h};
        m_images.DrawEx(dc, rect, int(state), 2, 0, source, alpha);
        if (m_mirrored)
            a += rightWidth;
        else
            b -= rightWidth;
    }
    if (b - a > 0)
        m_images.DrawEx(dc, {rect.left + leftWidth, rect.top, rect.right - rightWidth, rect.bottom}, int(state), 3, 0,
                        {a, 0, b, h}, alpha);
}

CBitmapCache::~CBitmapCache()
{
    RemoveAll();
}

int CBitmapCache::FindSize(SIZE size) const
{
    for (size_t i = 0; i < m_sizes.size(); ++i)
        if (m_sizes[i].cx == size.cx && m_sizes[i].cy == size.cy)
            return int(i);
    return -1;
}

int CBitmapCache::AddEntry(SIZE size, CVaroControlRenderer& renderer)
{
    if (FindSize(size) != -1)
        return -1;
    auto item = std::make_unique<CBitmapCacheItem>();
    item->Render(size, renderer);
    m_items.push_back(std::move(item));
    m_sizes.push_back(size);
    return int(m_items.size()) - 1;
}

int CBitmapCache::AddEntryForHeight(int height, CVaroControlRenderer& renderer)
{
    return AddEntry({renderer.GetCellWidth(), height}, renderer);
}

CBitmapCache::CBitmapCacheItem* CBitmapCache::GetEntry(int index)
{
    return index >= 0 && index < int(m_items.size()) ? m_items[size_t(index)].get() : nullptr;
}

void CBitmapCache::RemoveAll()
{
    m_items.clear();
    m_sizes.clear();
}
