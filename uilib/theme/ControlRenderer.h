#pragma once
// Skins of the bitmap look: one bitmap holding a cell per state, drawn into
// any rectangle as a nine-part frame (corners at natural size, sides
// stretched along one axis, the interior stretched or aligned), and a cache
// of whole states pre-rendered at the sizes drawn over and over.
#include <windows.h>

#include <memory>
#include <vector>

#include "classlib/core/Object.h"
#include "theme/ToolBarImages.h"

// The layout of one skin. Rectangles in Corners and Sides are four margins.
struct CVaroControlRendererParams
{
    static constexpr COLORREF noColor = 0xFF000000;

    CVaroControlRendererParams() = default;
    CVaroControlRendererParams(UINT resourceId, RECT imageRect, RECT corners, RECT sides = {}, RECT interior = {})
        : ResourceId(resourceId), ImageRect(imageRect), Corners(corners), Sides(sides), Interior(interior)
    {
    }

    UINT ResourceId = 0;
    RECT ImageRect{};
    RECT Corners{};
    RECT Sides{};
    RECT Interior{};
    COLORREF TransparentColor = noColor;
    BOOL CheckPremultiplied = TRUE;
};

class CVaroControlRenderer : public CObject
{
    DECLARE_DYNCREATE(CVaroControlRenderer)
public:
    CVaroControlRenderer() = default;
    ~CVaroControlRenderer() override;

    virtual BOOL Create(const CVaroControlRendererParams& params, BOOL flip = FALSE);
    virtual void Draw(HDC dc, RECT rect, UINT state = 0, BYTE alpha = 255);
    virtual void DrawBorder(HDC dc, RECT rect, UINT state = 0, BYTE alpha = 255);
    virtual void FillCentre(HDC dc, RECT rect, int horizontalAlign, int verticalAlign, UINT state = 0,
                            BYTE alpha = 255);
    virtual void FillCentreStretched(HDC dc, RECT rect, UINT state = 0, BYTE alpha = 255);
    virtual void UpdateColors();
    virtual BOOL ToggleMirror();
    virtual void Reset();

    int GetStateCount() const;
    BOOL IsLoaded() const { return m_images.GetCount() > 0; }
    BOOL IsMirrored() const { return m_mirrored; }
    const CVaroControlRendererParams& GetParams() const { return m_params; }
    int GetCellWidth() const { return m_params.ImageRect.right - m_params.ImageRect.left; }
    int GetCellHeight() const { return m_params.ImageRect.bottom - m_params.ImageRect.top; }

private:
    // Draws the piece piece (in cell coordinates) of a state into dest.
    void DrawPiece(HDC dc, RECT dest, RECT piece, int horizontalAlign, int verticalAlign, UINT state, BYTE alpha);

    CVaroToolBarImages m_images;
    CVaroControlRendererParams m_params;
    BOOL m_mirrored = FALSE;
};

class CBitmapCache
{
public:
    // Every state of one renderer pre-rendered at one size.
    class CBitmapCacheItem
    {
    public:
        virtual ~CBitmapCacheItem() = default;
        void Render(SIZE size, CVaroControlRenderer& renderer);
        void AddBitmap(HBITMAP bitmap);
        void DrawState(HDC dc, RECT rect, UINT state, BYTE alpha = 255);
        // Left and right caps at natural width, the middle stretched.
        void DrawStretched(HDC dc, RECT rect, int leftWidth, int rightWidth, UINT state, BYTE alpha = 255);
        int GetCount() const { return m_images.GetCount(); }

    private:
        CVaroToolBarImages m_images;
        BOOL m_mirrored = FALSE;
    };

    virtual ~CBitmapCache();

    int FindSize(SIZE size) const;
    int AddEntry(SIZE size, CVaroControlRenderer& renderer);
    int AddEntryForHeight(int height, CVaroControlRenderer& renderer);
    CBitmapCacheItem* GetEntry(int index);
    int GetCount() const { return int(m_items.size()); }
    void RemoveAll();

private:
    std::vector<std::unique_ptr<CBitmapCacheItem>> m_items;
    std::vector<SIZE> m_sizes;
};
