#pragma once
// A strip of equally sized images side by side in one bitmap, loaded from
// bitmap resources or a bitmap file, with faded, disabled, grey, mirrored and
// recoloured derivatives, and drawn in passes in every toolbar state.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "classlib/gdi/GdiHandle.h"

// What one drawing pass selected into the shared DCs, to be put back by EndDraw.
// One image drawn by Draw: where on the target (the pass DC or the
// caller's), which cell, the part of the cell, the colour left out.
struct CVaroImagePass
{
    HDC target = nullptr;
    int x = 0, y = 0;
    int index = 0;
    int sx = 0, sy = 0, sw = 0, sh = 0;
    COLORREF transparent = 0;
};

struct CVaroDrawState
{
    HBITMAP mask = nullptr;
    HGDIOBJ previousMaskBitmap = nullptr;
    HGDIOBJ previousImageBitmap = nullptr;
};

class CVaroToolBarImages
{
public:
    using AlphaBlendFn = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
    using TransparentBltFn = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);

    CVaroToolBarImages();
    virtual ~CVaroToolBarImages();
    CVaroToolBarImages(const CVaroToolBarImages&) = delete;
    CVaroToolBarImages& operator=(const CVaroToolBarImages&) = delete;

    // Storage, loading and conversions.
    BOOL Load(UINT resourceId, HINSTANCE module = nullptr, BOOL append = FALSE);
    BOOL LoadFromFile(const std::string& fileName);
    void OnSysColorChange();
    void Clear();
    // A strip holds colour-keyed and alpha images side by side: once it holds
    // an alpha image, the transparent colour of every keyed image is made
    // clear and its other colours opaque. With takeBitDepth a 32-bit image
    // joins with its alpha channel.
    int AddImage(HBITMAP bitmap, BOOL takeBitDepth = FALSE);
    // The icon scaled to the image size. An icon with an alpha channel (or
    // any icon, with alpha) joins with per-pixel alpha; any other is drawn
    // over the transparent colour (the button face without one), as drawing
    // a soft-edged icon over a key colour would leave a fringe of that colour.
    int AddIcon(HICON icon, BOOL alpha = FALSE);
    BOOL UpdateImage(int index, HBITMAP bitmap);
    void SetSingleImage();
    BOOL CopyTo(CVaroToolBarImages& destination) const;
    BOOL MakeSharedCopy(CVaroToolBarImages& destination) const;
    BOOL CreateFadedOrDisabledImage(BOOL disabled);
    BOOL GrayImages(int percent);
    BOOL AdaptColors(COLORREF base, COLORREF tone);
    BOOL Mirror();
    BOOL MirrorVert();
    static BOOL MapColors(HBITMAP& bitmap, BOOL rgbQuad, COLORREF color = (COLORREF)-1,
                          COLORREF newColor = (COLORREF)-1);
    // Replaces one colour of the main bitmap (MapColors on the strip itself).
    BOOL ReplaceColor(COLORREF color, COLORREF newColor);
    static BOOL PreMultiplyAlpha(HBITMAP bitmap, BOOL autoCheck);
    static COLORREF MapToSysColor(COLORREF color, BOOL rgbQuad = FALSE);
    static COLORREF MapFromSysColor(COLORREF color, BOOL rgbQuad = FALSE);
    static void EnableRTL(BOOL enable = TRUE) { rightToLeft = enable; }
    static BOOL IsRTL() { return rightToLeft; }
    static BOOL IsAlphaBlendingSupported();
    HICON ExtractIcon(int index) const;
    static HRGN CreateRegionFromImage(HBITMAP bitmap, COLORREF transparent);
    BOOL Save(const char* fileName = nullptr);
    BOOL CopyImageToClipboard(int index);
    static void ReleaseShared();

    // Drawing.
    BOOL PrepareDraw(CVaroDrawState& state, int destWidth = 0, int destHeight = 0, BOOL faded = FALSE);
    BOOL Draw(HDC dc, int x, int y, int index, BOOL highlighted = FALSE, BOOL disabled = FALSE,
              BOOL indeterminate = FALSE, BOOL shadow = FALSE, BOOL inactive = FALSE, BYTE alpha = 255);
    void EndDraw(CVaroDrawState& state);
    BOOL DrawEx(HDC dc, RECT rect, int index, int horizontalAlign = 0, int verticalAlign = 0, RECT source = {},
                BYTE alpha = 255);
    void CreateMask(int index, BOOL withHighlight, BOOL thicken);
    static BOOL TransparentBlt(HDC target, int x, int y, int sourceWidth, int sourceHeight, HDC source, int sourceX,
                               int sourceY, COLORREF transparent, int destWidth = -1, int destHeight = -1);

    // Queries and settings.
    SIZE GetImageSize() const { return m_imageSize; }
    void SetImageSize(SIZE size) { m_imageSize = size; }
    int GetCount() const { return m_count; }
    HBITMAP GetImageWell() const { return m_main; }
    HBITMAP GetFadedImageWell() const { return m_faded; }
    HBITMAP GetDisabledImageWell() const { return m_disabled; }
    int GetBitsPerPixel() const { return m_bitDepth; }
    COLORREF GetTransparentColor() const { return m_transparent; }
    // Answers the previous colour; a change drops the faded and disabled
    // copies, which the next drawing pass makes again from the new colour.
    COLORREF SetTransparentColor(COLORREF color);
    BOOL IsReadOnly() const { return m_readOnly; }
    BOOL IsShared() const { return m_shared; }
    BOOL IsModified() const { return m_modified; }
    BOOL IsGray() const { return m_gray; }
    int GetResourceOffset(UINT resourceId) const;
    void SetFadePercent(int percent) { m_fadePercent = percent; }
    void SetMapColors(BOOL map) { m_mapColors = map; }
    void SetFadeAnyDepth(BOOL fade) { m_fadeAnyDepth = fade; }
    void SetAutoCheckPremultiplied(BOOL check) { m_autoCheckPremultiplied = check; }
    void SetUseMask(BOOL use) { m_useMask = use; }
    void SetSourceRect(RECT rect) { m_sourceRect = rect; }

    // Class-wide values, one set for the program.
    static HMODULE msimg32Module;
    static AlphaBlendFn alphaBlend;
    static TransparentBltFn transparentBlt;
    static BOOL alphaAwareMode;
    static constexpr BYTE disabledAlpha = 127;
    static constexpr BYTE inactiveAlpha = 150;

private:
    void Recount();
    // Appends the image's cells; alpha: the image carries premultiplied alpha.
    int AppendCells(HBITMAP bitmap, bool alpha);
    void DeleteDerivedCopies();
    bool Has32BitAlpha() const;
    UINT LoadFlags(BOOL suppressMapping) const;
    // alpha: the loaded image carries an alpha channel.
    HBITMAP LoadAdjusted(UINT resourceId, HINSTANCE module, BOOL suppressMapping, bool& alpha);
    static void CreateSharedDcs();
    // Binds AlphaBlend and TransparentBlt where the system has them.
    static void BindBlending();
    static BOOL MirrorBitmap(HBITMAP& bitmap, int cellWidth);
    static BOOL MirrorBitmapVert(HBITMAP& bitmap, int cellHeight);
    HBITMAP CopyAsBitmap32() const;
    COLORREF KeyColor() const;
    COLORREF PassTransparentColor() const;
    // The states Draw puts together: the image itself (copied, blended or
    // grayed out), the shadow, the mask of a disabled or indeterminate image,
    // the dithered highlight.
    BOOL DrawImage(const CVaroImagePass& pass, bool grayOut, BOOL inactive, BYTE alpha);
    void DrawShadow(const CVaroImagePass& pass);
    void DrawMasked(const CVaroImagePass& pass, BOOL highlighted, BOOL disabled);
    void DrawHighlight(const CVaroImagePass& pass, BOOL indeterminate, BOOL disabled);

    SIZE m_imageSize = {16, 15};
    SIZE m_destSize = {0, 0};
    HBITMAP m_main = nullptr;
    HBITMAP m_faded = nullptr;
    HBITMAP m_disabled = nullptr;
    BOOL m_fromFile = FALSE;
    std::string m_fileName;
    BOOL m_modified = FALSE;
    int m_count = 0;
    std::vector<UINT> m_resourceIds;
    std::vector<HINSTANCE> m_resourceModules;
    std::map<UINT, int> m_startIndexByResource;
    BOOL m_stretching = FALSE;
    MemoryDcHandle m_passDc;
    BitmapHandle m_passBitmap;
    HGDIOBJ m_passPreviousBitmap = nullptr;
    COLORREF m_transparent = (COLORREF)-1;
    BOOL m_readOnly = FALSE;
    BOOL m_shared = FALSE;
    COLORREF m_maskBackground = 0;
    BOOL m_fadedPass = FALSE;
    int m_bitDepth = 0;
    BOOL m_gray = FALSE;
    int m_grayPercent = 0;
    int m_fadePercent = 130;
    BOOL m_mapColors = TRUE;
    BOOL m_fadeAnyDepth = FALSE;
    RECT m_passRect = {};
    RECT m_sourceRect = {};
    BOOL m_autoCheckPremultiplied = FALSE;
    BOOL m_useMask = TRUE;

    static HDC imageDc;
    static HDC maskDc;
    static BOOL rightToLeft;
};
