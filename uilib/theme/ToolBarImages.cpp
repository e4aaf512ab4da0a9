// Image strips: storage, loading and conversions.
#include "theme/ToolBarImages.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "classlib/app/WinThread.h"
#include "classlib/core/Exceptions.h"
#include "classlib/core/ModuleState.h"
#include "classlib/windows/Wnd.h"
#include "theme/DrawManager.h"
#include "theme/GlobalData.h"
#include "theme/LocalResource.h"
#include "theme/UiLibResources.h"
#include "theme/VisualManager.h"
#include "theme/WorkingImage.h"
#include "theme/PaintHelpers.h"

HMODULE CVaroToolBarImages::msimg32Module = nullptr;
CVaroToolBarImages::AlphaBlendFn CVaroToolBarImages::alphaBlend = nullptr;
CVaroToolBarImages::TransparentBltFn CVaroToolBarImages::transparentBlt = nullptr;
BOOL CVaroToolBarImages::alphaAwareMode = FALSE;
HDC CVaroToolBarImages::imageDc = nullptr;
HDC CVaroToolBarImages::maskDc = nullptr;
BOOL CVaroToolBarImages::rightToLeft = FALSE;

namespace {

struct StandardColor
{
    COLORREF standard;
    int sysColor;
};

const StandardColor standardColors[] = {
    {RGB(0x00, 0x00, 0x00), COLOR_BTNTEXT},
    {RGB(0x80, 0x80, 0x80), COLOR_BTNSHADOW},
    {RGB(0xC0, 0xC0, 0xC0), COLOR_BTNFACE},
    {RGB(0xFF, 0xFF, 0xFF), COLOR_BTNHIGHLIGHT},
};

COLORREF SwapRedBlue(COLORREF color)
{
    return RGB(GetBValue(color), GetGValue(color), GetRValue(color));
}

BITMAP BitmapInfo(HBITMAP bitmap)
{
    BITMAP info = {};
    if (bitmap)
        GetObjectA(bitmap, sizeof info, &info);
    return info;
}

int BitsOf(HBITMAP bitmap)
{
    return BitmapInfo(bitmap).bmBitsPixel;
}

// The pixels of a 32-bit DIB section, or null for any other bitmap.
DWORD* Bits32(HBITMAP bitmap, int& width, int& height)
{
    DIBSECTION section = {};
    if (!bitmap || GetObjectA(bitmap, sizeof section, &section) != sizeof section)
        return nullptr;
    if (section.dsBm.bmBitsPixel != 32 || !section.dsBm.bmBits)
        return nullptr;
    width = section.dsBm.bmWidth;
    height = section.dsBm.bmHeight;
    return static_cast<DWORD*>(section.dsBm.bmBits);
}

void DeleteBitmap(HBITMAP& bitmap)
{
    if (bitmap)
        DeleteObject(bitmap);
    bitmap = nullptr;
}

HBITMAP CopyCompatible(HBITMAP source)
{
    const BITMAP info = BitmapInfo(source);
    if (!source || !info.bmWidth)
        return nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP copy = CreateCompatibleBitmap(screen, info.bmWidth, info.bmHeight);
    ReleaseDC(nullptr, screen);
    if (!copy)
        return nullptr;
    MemoryDcHandle from(CreateCompatibleDC(nullptr)), to(CreateCompatibleDC(nullptr));
    SelectedObject s1(from, source), s2(to, copy);
    BitBlt(to, 0, 0, info.bmWidth, info.bmHeight, from, 0, 0, SRCCOPY);
    return copy;
}

// A 32-bit DIB section holding a copy of the bitmap; bits (when asked for)
// points at its pixels.
HBITMAP Bitmap32Copy(HBITMAP bitmap, DWORD** bits)
{
    const BITMAP info = BitmapInfo(bitmap);
    HBITMAP copy = CVaroDrawManager::CreateBitmap32({info.bmWidth, info.bmHeight}, bits);
    if (!copy)
        return nullptr;
    {
        MemoryDcHandle from(CreateCompatibleDC(nullptr)), to(CreateCompatibleDC(nullptr));
        SelectedObject source(from, bitmap), target(to, copy);
        BitBlt(to, 0, 0, info.bmWidth, info.bmHeight, from, 0, 0, SRCCOPY);
    }
    GdiFlush();
    return copy;
}

// A 32-bit copy of a colour-keyed bitmap whose key-coloured pixels are
// clear and all others opaque.
HBITMAP KeyedAsAlpha(HBITMAP bitmap, COLORREF key)
{
    const BITMAP info = BitmapInfo(bitmap);
    DWORD* bits = nullptr;
    HBITMAP copy = Bitmap32Copy(bitmap, &bits);
    if (!copy)
        return nullptr;
    for (int i = 0; i < info.bmWidth * std::abs(info.bmHeight); ++i)
        bits[i] = KeyedPixelToAlpha(bits[i], key);
    return copy;
}

// The icon's own colours with their alpha channel, premultiplied and scaled
// to the size; null when the icon's colour image has no alpha in it.
HBITMAP IconWithAlpha(HICON icon, SIZE size)
{
    ICONINFO info = {};
    if (!GetIconInfo(icon, &info))
        return nullptr;
    const BitmapHandle colour(info.hbmColor), mask(info.hbmMask);
    const BITMAP colourInfo = BitmapInfo(colour.Get());
    if (!colour || colourInfo.bmBitsPixel != 32)
        return nullptr;
    const SIZE natural = {colourInfo.bmWidth, colourInfo.bmHeight};
    DWORD* bits = nullptr;
    BitmapHandle image(CVaroDrawManager::CreateBitmap32(natural, &bits));
    if (!image)
        return nullptr;
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = natural.cx;
    format.bmiHeader.biHeight = natural.cy;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    const MemoryDcHandle dc(CreateCompatibleDC(nullptr));
    if (!dc)
        return nullptr;
    const int lines = GetDIBits(dc, colour.Get(), 0, natural.cy, bits, &format, DIB_RGB_COLORS);
    if (lines != natural.cy ||
        std::none_of(bits, bits + natural.cx * natural.cy, [](DWORD pixel) { return PixelAlpha(pixel) != 0; }))
        return nullptr;
    CVaroToolBarImages::PreMultiplyAlpha(image.Get(), FALSE);
    if (natural.cx == size.cx && natural.cy == size.cy)
        return image.Release();
    BitmapHandle scaled(CVaroDrawManager::CreateBitmap32(size, nullptr));
    if (!scaled)
        return nullptr;
    MemoryDcHandle from(CreateCompatibleDC(nullptr)), to(CreateCompatibleDC(nullptr));
    SelectedObject source(from, image.Get()), target(to, scaled.Get());
    SetStretchBltMode(to, COLORONCOLOR);
    if (!StretchBlt(to, 0, 0, size.cx, size.cy, from, 0, 0, natural.cx, natural.cy, SRCCOPY))
        return nullptr;
    return scaled.Release();
}

// The icon scaled to the size over the colour, in a 32-bit image.
HBITMAP IconOverColour(HICON icon, SIZE size, COLORREF colour)
{
    BitmapHandle image(CVaroDrawManager::CreateBitmap32(size, nullptr));
    if (!image)
        return nullptr;
    MemoryDcHandle dc(CreateCompatibleDC(nullptr));
    SelectedObject selected(dc, image.Get());
    const BrushHandle fill(CreateSolidBrush(colour));
    const RECT all = {0, 0, size.cx, size.cy};
    FillRect(dc, &all, fill.Get());
    if (!DrawIconEx(dc, 0, 0, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL))
        return nullptr;
    return image.Release();
}

} // namespace

CVaroToolBarImages::CVaroToolBarImages()
{
    if (!imageDc)
        CreateSharedDcs();
    // A strip made before the global data knew the system (a static one) has
    // found no blending yet; a later one binds it.
    if (!msimg32Module)
        BindBlending();
    OnSysColorChange();
}

CVaroToolBarImages::~CVaroToolBarImages()
{
    if (!m_shared) {
        DeleteBitmap(m_main);
        DeleteBitmap(m_faded);
        DeleteBitmap(m_disabled);
    }
}

void CVaroToolBarImages::CreateSharedDcs()
{
    imageDc = CreateCompatibleDC(nullptr);
    maskDc = CreateCompatibleDC(nullptr);
    if (!imageDc || !maskDc)
        AfxThrowResourceException();
}

void CVaroToolBarImages::BindBlending()
{
    if (!uiGlobals.isWinNT4 && uiGlobals.isAlphaBlendSupported && !msimg32Module) {
        msimg32Module = LoadLibraryA("msimg32.dll");
        if (msimg32Module) {
            alphaBlend = reinterpret_cast<AlphaBlendFn>(reinterpret_cast<void*>(GetProcAddress(msimg32Module, "AlphaBlend")));
            if (!uiGlobals.isWin9x)
                transparentBlt = reinterpret_cast<TransparentBltFn>(
                    reinterpret_cast<void*>(GetProcAddress(msimg32Module, "TransparentBlt")));
        }
    }
}

void CVaroToolBarImages::ReleaseShared()
{
    if (imageDc)
        DeleteDC(imageDc);
    if (maskDc)
        DeleteDC(maskDc);
    imageDc = maskDc = nullptr;
    if (msimg32Module)
        FreeLibrary(msimg32Module);
    msimg32Module = nullptr;
    alphaBlend = nullptr;
    transparentBlt = nullptr;
}

BOOL CVaroToolBarImages::IsAlphaBlendingSupported()
{
    return uiGlobals.isAlphaBlendSupported;
}

void CVaroToolBarImages::Recount()
{
    const BITMAP info = BitmapInfo(m_main);
    m_count = m_main && m_imageSize.cx > 0 ? info.bmWidth / m_imageSize.cx : 0;
}

void CVaroToolBarImages::DeleteDerivedCopies()
{
    DeleteBitmap(m_faded);
    DeleteBitmap(m_disabled);
}

COLORREF CVaroToolBarImages::SetTransparentColor(COLORREF color)
{
    const COLORREF previous = m_transparent;
    m_transparent = color;
    // A shared copy's derived copies belong to the strip it copies.
    if (color != previous && !m_shared)
        DeleteDerivedCopies();
    return previous;
}

bool CVaroToolBarImages::Has32BitAlpha() const
{
    return m_bitDepth == 32 && alphaBlend != nullptr;
}

int CVaroToolBarImages::GetResourceOffset(UINT resourceId) const
{
    const auto found = m_startIndexByResource.find(resourceId);
    return found == m_startIndexByResource.end() ? -1 : found->second;
}

UINT CVaroToolBarImages::LoadFlags(BOOL suppressMapping) const
{
    UINT flags = LR_CREATEDIBSECTION;
    if (m_mapColors && !suppressMapping)
        flags |= LR_LOADMAP3DCOLORS;
    return flags;
}

// Loads one bitmap resource, premultiplied or mapped to the system colours.
HBITMAP CVaroToolBarImages::LoadAdjusted(UINT resourceId, HINSTANCE module, BOOL suppressMapping, bool& alpha)
{
    alpha = false;
    if (!module)
        module = AfxGetResourceHandle();
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageA(module, MAKEINTRESOURCEA(resourceId), IMAGE_BITMAP, 0, 0, LoadFlags(suppressMapping)));
    if (!bitmap)
        return nullptr;
    const int bits = BitsOf(bitmap);
    if (bits >= 32)
        PreMultiplyAlpha(bitmap, m_autoCheckPremultiplied);
    else if ((bits > 8 && m_mapColors) || uiGlobals.isHighContrastBlack)
        MapColors(bitmap, FALSE);
    // Mapping may hand back a bitmap of another depth: the loaded depth
    // decides whether the image carries alpha. An alpha image makes the strip
    // one of alpha images when it joins it.
    alpha = bits >= 32;
    if (!alpha)
        m_bitDepth = std::max(m_bitDepth, bits);
    return bitmap;
}

BOOL CVaroToolBarImages::Load(UINT resourceId, HINSTANCE module, BOOL append)
{
    if (m_shared)
        return FALSE;
    if (!append) {
        DeleteBitmap(m_main);
        m_resourceIds.clear();
        m_resourceModules.clear();
        m_startIndexByResource.clear();
    } else if (std::find(m_resourceIds.begin(), m_resourceIds.end(), resourceId) != m_resourceIds.end()) {
        return TRUE;
    }
    bool alpha = false;
    HBITMAP bitmap = LoadAdjusted(resourceId, module, uiGlobals.isHighContrastBlack, alpha);
    if (!bitmap)
        return FALSE;
    if (append) {
        m_startIndexByResource[resourceId] = m_count;
        const int added = AppendCells(bitmap, alpha);
        DeleteObject(bitmap);
        if (added < 0)
            return FALSE;
        m_resourceIds.push_back(resourceId);
        m_resourceModules.push_back(module);
    } else {
        m_main = bitmap;
        if (alpha)
            m_bitDepth = 32;
    }
    Recount();
    DeleteDerivedCopies();
    return TRUE;
}

BOOL CVaroToolBarImages::LoadFromFile(const std::string& fileName)
{
    if (m_shared)
        return FALSE;
    DeleteBitmap(m_main);
    std::string path = fileName;
    if (fileName.find_first_of("\\/:") == std::string::npos) {
        char program[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, program, MAX_PATH);
        std::string folder = program;
        folder.erase(folder.find_last_of("\\/") + 1);
        path = folder + fileName;
    }
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LoadFlags(FALSE)));
    if (!bitmap)
        return FALSE;
    const BITMAP info = BitmapInfo(bitmap);
    if (!info.bmWidth) {
        DeleteObject(bitmap);
        return FALSE;
    }
    m_fromFile = TRUE;
    m_fileName = path;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    m_readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
    m_bitDepth = info.bmBitsPixel;
    if (m_bitDepth >= 9 && m_bitDepth <= 31)
        MapColors(bitmap, FALSE);
    else if (m_bitDepth == 32)
        PreMultiplyAlpha(bitmap, m_autoCheckPremultiplied);
    m_main = bitmap;
    Recount();
    DeleteDerivedCopies();
    return TRUE;
}

void CVaroToolBarImages::OnSysColorChange()
{
    if (m_shared)
        return;
    if (m_fromFile && !m_fileName.empty()) {
        const std::string name = m_fileName;
        LoadFromFile(name);
    } else if (!m_resourceIds.empty()) {
        DeleteBitmap(m_main);
        m_count = 0;
        for (size_t i = 0; i < m_resourceIds.size(); ++i) {
            bool alpha = false;
            HBITMAP bitmap =
                LoadAdjusted(m_resourceIds[i], m_resourceModules[i], uiGlobals.IsHighContrastMode(), alpha);
            if (!bitmap)
                continue;
            AppendCells(bitmap, alpha);
            DeleteObject(bitmap);
        }
    }
    if (m_main) {
        Recount();
        if (rightToLeft)
            MirrorBitmap(m_main, m_imageSize.cx);
        DeleteDerivedCopies();
        if (m_gray)
            GrayImages(m_grayPercent);
    }
    m_maskBackground = uiGlobals.colorButtonShadow;
}

void CVaroToolBarImages::Clear()
{
    if (m_shared)
        return;
    DeleteBitmap(m_main);
    DeleteDerivedCopies();
    m_resourceIds.clear();
    m_resourceModules.clear();
    m_startIndexByResource.clear();
    m_fileName.clear();
    m_fromFile = FALSE;
    m_count = 0;
    m_modified = FALSE;
    m_gray = FALSE;
    m_grayPercent = 0;
    m_bitDepth = 0;
}

int CVaroToolBarImages::AddImage(HBITMAP bitmap, BOOL takeBitDepth)
{
    if (m_shared || !bitmap)
        return -1;
    const int depth = BitsOf(bitmap);
    const int added = AppendCells(bitmap, takeBitDepth && depth == 32);
    if (added >= 0 && takeBitDepth && m_bitDepth != 32)
        m_bitDepth = depth;
    return added;
}

int CVaroToolBarImages::AppendCells(HBITMAP bitmap, bool alpha)
{
    if (m_shared || !bitmap)
        return -1;
    // A keyed image joins an alpha strip, or the strip's keyed images meet
    // their first alpha image: the keyed ones become alpha images.
    BitmapHandle converted;
    if (!alpha && m_bitDepth == 32) {
        converted.Reset(KeyedAsAlpha(bitmap, m_transparent));
        if (!converted)
            return -1;
        bitmap = converted.Get();
    } else if (alpha && m_bitDepth != 32 && m_main) {
        HBITMAP strip = KeyedAsAlpha(m_main, m_transparent);
        if (!strip)
            return -1;
        DeleteBitmap(m_main);
        m_main = strip;
    }
    if (alpha)
        m_bitDepth = 32;
    HBITMAP mirrored = nullptr;
    if (rightToLeft) {
        mirrored = static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        if (!mirrored || !MirrorBitmap(mirrored, m_imageSize.cx)) {
            DeleteBitmap(mirrored);
            return -1;
        }
        bitmap = mirrored;
    }
    const BITMAP added = BitmapInfo(bitmap);
    const BITMAP old = BitmapInfo(m_main);
    const int width = (m_main ? old.bmWidth : 0) + added.bmWidth;
    const int height = m_main ? old.bmHeight : added.bmHeight;

    HBITMAP strip = nullptr;
    {
        HDC screen = GetDC(nullptr);
        // A 32-bit strip keeps its alpha channel; others follow the screen.
        const int depth = std::max(m_bitDepth, (int)added.bmBitsPixel);
        if (depth == 32)
            strip = CVaroDrawManager::CreateBitmap32({width, height}, nullptr);
        else
            strip = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
    }
    if (strip) {
        MemoryDcHandle to(CreateCompatibleDC(nullptr)), from(CreateCompatibleDC(nullptr));
        SelectedObject target(to, strip);
        if (m_main) {
            SelectedObject source(from, m_main);
            BitBlt(to, 0, 0, old.bmWidth, old.bmHeight, from, 0, 0, SRCCOPY);
        }
        SelectedObject source(from, bitmap);
        BitBlt(to, m_main ? old.bmWidth : 0, 0, added.bmWidth, added.bmHeight, from, 0, 0, SRCCOPY);
    }
    DeleteBitmap(mirrored);
    if (!strip)
        return -1;
    DeleteBitmap(m_main);
    m_main = strip;
    m_modified = TRUE;
    Recount();
    DeleteDerivedCopies();
    return m_count - 1;
}

int CVaroToolBarImages::AddIcon(HICON icon, BOOL alpha)
{
    if (!icon || m_shared)
        return -1;
    if (BitmapHandle own(IconWithAlpha(icon, m_imageSize)); own)
        return AppendCells(own.Get(), true);
    const COLORREF key = m_transparent == noColor ? uiGlobals.colorButtonFace : m_transparent;
    BitmapHandle keyed(IconOverColour(icon, m_imageSize, key));
    if (keyed && alpha)
        keyed.Reset(KeyedAsAlpha(keyed.Get(), key));
    return keyed ? AppendCells(keyed.Get(), alpha != FALSE) : -1;
}

BOOL CVaroToolBarImages::UpdateImage(int index, HBITMAP bitmap)
{
    if (!m_fromFile || m_shared || !m_main || !bitmap || index < 0 || index >= m_count)
        return FALSE;
    MemoryDcHandle to(CreateCompatibleDC(nullptr)), from(CreateCompatibleDC(nullptr));
    {
        SelectedObject target(to, m_main), source(from, bitmap);
        BitBlt(to, index * m_imageSize.cx, 0, m_imageSize.cx, m_imageSize.cy, from, 0, 0, SRCCOPY);
    }
    m_modified = TRUE;
    DeleteDerivedCopies();
    return TRUE;
}

void CVaroToolBarImages::SetSingleImage()
{
    if (!m_main || m_shared)
        return;
    const BITMAP info = BitmapInfo(m_main);
    m_imageSize = {info.bmWidth, info.bmHeight};
    m_count = 1;
    CreateFadedOrDisabledImage(FALSE);
    CreateFadedOrDisabledImage(TRUE);
}

BOOL CVaroToolBarImages::CopyTo(CVaroToolBarImages& destination) const
{
    if (destination.m_shared)
        return FALSE;
    destination.Clear();
    if (uiGlobals.isVistaOrLater) {
        if (m_main) {
            HDC screen = GetDC(nullptr);
            destination.m_main = m_bitDepth == 32
                                     ? CVaroDrawManager::CreateBitmap32({m_imageSize.cx * m_count, m_imageSize.cy}, nullptr)
                                     : CreateCompatibleBitmap(screen, m_imageSize.cx * m_count, m_imageSize.cy);
            ReleaseDC(nullptr, screen);
            if (destination.m_main) {
                MemoryDcHandle to(CreateCompatibleDC(nullptr)), from(CreateCompatibleDC(nullptr));
                SelectedObject target(to, destination.m_main), source(from, m_main);
                BitBlt(to, 0, 0, m_imageSize.cx * m_count, m_imageSize.cy, from, 0, 0, SRCCOPY);
            }
        }
    } else {
        auto copy = [](HBITMAP bitmap) {
            return bitmap ? static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)) : nullptr;
        };
        destination.m_main = copy(m_main);
        destination.m_faded = copy(m_faded);
        destination.m_disabled = copy(m_disabled);
    }
    destination.m_imageSize = m_imageSize;
    destination.m_destSize = m_destSize;
    destination.m_fromFile = m_fromFile;
    destination.m_fileName = m_fileName;
    destination.m_modified = m_modified;
    destination.m_count = m_count;
    destination.m_transparent = m_transparent;
    destination.m_readOnly = m_readOnly;
    destination.m_maskBackground = m_maskBackground;
    destination.m_fadedPass = m_fadedPass;
    destination.m_bitDepth = m_bitDepth;
    for (size_t i = 0; i < m_resourceIds.size(); ++i) {
        destination.m_resourceIds.push_back(m_resourceIds[i]);
        destination.m_resourceModules.push_back(m_resourceModules[i]);
    }
    for (const auto& [id, start] : m_startIndexByResource)
        destination.m_startIndexByResource[id] = start;
    return TRUE;
}

BOOL CVaroToolBarImages::MakeSharedCopy(CVaroToolBarImages& destination) const
{
    destination.Clear();
    destination.m_shared = TRUE;
    destination.m_readOnly = TRUE;
    destination.m_imageSize = m_imageSize;
    destination.m_destSize = m_destSize;
    destination.m_main = m_main;
    destination.m_fromFile = m_fromFile;
    destination.m_count = m_count;
    destination.m_bitDepth = m_bitDepth;
    return TRUE;
}

COLORREF CVaroToolBarImages::KeyColor() const
{
    if ((m_bitDepth == 32 && alphaBlend) || m_transparent == noColor)
        return uiGlobals.colorButtonFace;
    return m_transparent;
}

// A 32-bit DIB section holding a copy of the whole strip.
HBITMAP CVaroToolBarImages::CopyAsBitmap32() const
{
    return Bitmap32Copy(m_main, nullptr);
}

BOOL CVaroToolBarImages::CreateFadedOrDisabledImage(BOOL disabled)
{
    if (m_shared)
        return FALSE;
    if (!disabled && !((m_bitDepth >= 1 && m_bitDepth <= 4) || (m_bitDepth > 4 && m_fadeAnyDepth)))
        return FALSE;
    HBITMAP& target = disabled ? m_disabled : m_faded;
    DeleteBitmap(target);
    if (!m_main || uiGlobals.bitsPerPixel <= 8 || uiGlobals.isWin9x)
        return TRUE;
    HBITMAP copy = CopyAsBitmap32();
    if (!copy)
        return FALSE;
    const COLORREF key = KeyColor();
    if (disabled) {
        int width = 0, height = 0;
        DWORD* bits = Bits32(copy, width, height);
        const DWORD grey = OpaquePixel(
            CVaroDrawManager::ScaleColorPercent(GetVisualManager()->GetToolbarDisabledColor(), 67));
        for (int i = 0; bits && i < width * height; ++i)
            if (PixelColor(bits[i]) != key)
                bits[i] = m_bitDepth == 32 ? (grey & 0x00FFFFFF) | (bits[i] & 0xFF000000) : grey;
    } else {
        const BITMAP info = BitmapInfo(copy);
        MemoryDcHandle dc(CreateCompatibleDC(nullptr));
        SelectedObject selected(dc, copy);
        CVaroDrawManager draw(dc);
        draw.HighlightRect({0, 0, info.bmWidth, info.bmHeight}, m_fadePercent, key, 0, noColor);
    }
    target = copy;
    return TRUE;
}

BOOL CVaroToolBarImages::GrayImages(int percent)
{
    if (m_shared)
        return FALSE;
    m_gray = TRUE;
    m_grayPercent = percent;
    if (!m_main || uiGlobals.bitsPerPixel <= 8 || uiGlobals.isWin9x)
        return TRUE;
    HBITMAP copy = CopyAsBitmap32();
    if (!copy)
        return FALSE;
    if (percent <= 0)
        percent = 130;
    int width = 0, height = 0;
    DWORD* bits = Bits32(copy, width, height);
    if (m_bitDepth == 32 && alphaBlend) {
        for (int i = 0; bits && i < width * height; ++i) {
            double h, s, l;
            CVaroDrawManager::RgbToHls(PixelColor(bits[i]), h, s, l);
            const COLORREF grey = CVaroDrawManager::ScaleColorFactor(CVaroDrawManager::HlsToRgbUnit(h, l, 0), percent / 100.0);
            const int alpha = PixelAlpha(bits[i]);
            bits[i] = (static_cast<DWORD>(alpha) << 24) | ((GetRValue(grey) * alpha / 255) << 16) |
                      ((GetGValue(grey) * alpha / 255) << 8) | (GetBValue(grey) * alpha / 255);
        }
    } else {
        MemoryDcHandle dc(CreateCompatibleDC(nullptr));
        SelectedObject selected(dc, copy);
        CVaroDrawManager draw(dc);
        draw.GrayOutRect({0, 0, width, height}, percent,
                         m_transparent == noColor ? uiGlobals.colorButtonFace : m_transparent, noColor);
    }
    DeleteBitmap(m_main);
    m_main = copy;
    DeleteDerivedCopies();
    return TRUE;
}

BOOL CVaroToolBarImages::AdaptColors(COLORREF base, COLORREF tone)
{
    if (!m_main || m_shared)
        return FALSE;
    double hb, sb, lb, ht, st, lt;
    CVaroDrawManager::RgbToHls(base, hb, sb, lb);
    CVaroDrawManager::RgbToHls(tone, ht, st, lt);
    const double dh = ht - hb, ds = st - sb, dl = lt - lb;
    const bool alphaStrip = m_bitDepth == 32;
    HBITMAP copy = CopyAsBitmap32();
    if (!copy)
        return FALSE;
    int width = 0, height = 0;
    DWORD* bits = Bits32(copy, width, height);
    const COLORREF key = m_transparent == noColor ? uiGlobals.colorButtonFace : m_transparent;
    for (int i = 0; bits && i < width * height; ++i) {
        if (alphaStrip ? PixelAlpha(bits[i]) == 0 : PixelColor(bits[i]) == key)
            continue;
        double h, s, l;
        CVaroDrawManager::RgbToHls(PixelColor(bits[i]), h, s, l);
        h = std::clamp(h + dh, 0.0, 1.0);
        s = std::clamp(s + ds, 0.0, 1.0);
        if (ht <= 0.5)
            l = std::clamp(l + dl, 0.0, 1.0);
        const DWORD alpha = alphaStrip ? bits[i] & 0xFF000000u : 0xFF000000u;
        bits[i] = (OpaquePixel(CVaroDrawManager::HlsToRgbUnit(h, l, s)) & 0x00FFFFFF) | alpha;
    }
    DeleteBitmap(m_main);
    m_main = copy;
    if (!alphaStrip)
        DeleteDerivedCopies();
    return TRUE;
}

BOOL CVaroToolBarImages::MirrorBitmap(HBITMAP& bitmap, int cellWidth)
{
    if (!bitmap || cellWidth <= 0)
        return FALSE;
    int width = 0, height = 0;
    if (DWORD* bits = Bits32(bitmap, width, height)) {
        GdiFlush();
        for (int y = 0; y < height; ++y)
            for (int cell = 0; cell + cellWidth <= width; cell += cellWidth)
                std::reverse(bits + y * width + cell, bits + y * width + cell + cellWidth);
        return TRUE;
    }
    const BITMAP info = BitmapInfo(bitmap);
    MemoryDcHandle dc(CreateCompatibleDC(nullptr));
    SelectedObject selected(dc, bitmap);
    for (int y = 0; y < info.bmHeight; ++y)
        for (int cell = 0; cell + cellWidth <= info.bmWidth; cell += cellWidth)
            for (int x = 0; x < cellWidth / 2; ++x) {
                const COLORREF left = GetPixel(dc, cell + x, y), right = GetPixel(dc, cell + cellWidth - 1 - x, y);
                SetPixel(dc, cell + x, y, right);
                SetPixel(dc, cell + cellWidth - 1 - x, y, left);
            }
    return TRUE;
}

BOOL CVaroToolBarImages::MirrorBitmapVert(HBITMAP& bitmap, int cellHeight)
{
    if (!bitmap || cellHeight <= 0)
        return FALSE;
    int width = 0, height = 0;
    if (DWORD* bits = Bits32(bitmap, width, height)) {
        GdiFlush();
        // Rows of a bottom-up section: row r from the top is stored at height - 1 - r.
        for (int cell = 0; cell + cellHeight <= height; cell += cellHeight)
            for (int r = 0; r < cellHeight / 2; ++r)
                std::swap_ranges(bits + (height - 1 - (cell + r)) * width, bits + (height - 1 - (cell + r)) * width + width,
                                 bits + (height - 1 - (cell + cellHeight - 1 - r)) * width);
        return TRUE;
    }
    const BITMAP info = BitmapInfo(bitmap);
    MemoryDcHandle dc(CreateCompatibleDC(nullptr));
    SelectedObject selected(dc, bitmap);
    for (int cell = 0; cell + cellHeight <= info.bmHeight; cell += cellHeight)
        for (int r = 0; r < cellHeight / 2; ++r)
            for (int x = 0; x < info.bmWidth; ++x) {
                const COLORREF top = GetPixel(dc, x, cell + r), bottom = GetPixel(dc, x, cell + cellHeight - 1 - r);
                SetPixel(dc, x, cell + r, bottom);
                SetPixel(dc, x, cell + cellHeight - 1 - r, top);
            }
    return TRUE;
}

BOOL CVaroToolBarImages::Mirror()
{
    if (!m_main || m_shared)
        return FALSE;
    MirrorBitmap(m_main, m_imageSize.cx);
    if (m_faded)
        MirrorBitmap(m_faded, m_imageSize.cx);
    if (m_disabled)
        MirrorBitmap(m_disabled, m_imageSize.cx);
    return TRUE;
}

BOOL CVaroToolBarImages::MirrorVert()
{
    if (!m_main || m_shared)
        return FALSE;
    MirrorBitmapVert(m_main, m_imageSize.cy);
    if (m_faded)
        MirrorBitmapVert(m_faded, m_imageSize.cy);
    if (m_disabled)
        MirrorBitmapVert(m_disabled, m_imageSize.cy);
    return TRUE;
}

BOOL CVaroToolBarImages::MapColors(HBITMAP& bitmap, BOOL rgbQuad, COLORREF color, COLORREF newColor)
{
    if (!bitmap || (color != noColor && newColor == noColor))
        return FALSE;
    const BITMAP info = BitmapInfo(bitmap);
    HBITMAP copy = CopyCompatible(bitmap);
    if (!copy)
        return FALSE;
    {
        MemoryDcHandle dc(CreateCompatibleDC(nullptr));
        SelectedObject selected(dc, copy);
        for (int y = 0; y < info.bmHeight; ++y)
            for (int x = 0; x < info.bmWidth; ++x) {
                const COLORREF pixel = GetPixel(dc, x, y);
                COLORREF mapped = pixel;
                if (color == noColor)
                    mapped = MapToSysColor(pixel, rgbQuad);
                else if (pixel == color)
                    mapped = newColor;
                if (mapped != pixel)
                    SetPixel(dc, x, y, mapped);
            }
    }
    DeleteObject(bitmap);
    bitmap = copy;
    return TRUE;
}

BOOL CVaroToolBarImages::ReplaceColor(COLORREF color, COLORREF newColor)
{
    if (m_shared || !MapColors(m_main, FALSE, color, newColor))
        return FALSE;
    DeleteDerivedCopies();
    return TRUE;
}

BOOL CVaroToolBarImages::PreMultiplyAlpha(HBITMAP bitmap, BOOL autoCheck)
{
    int width = 0, height = 0;
    DWORD* bits = Bits32(bitmap, width, height);
    if (!bits)
        return FALSE;
    GdiFlush();
    const int count = width * height;
    if (autoCheck) {
        bool premultiplied = true;
        for (int i = 0; i < count && premultiplied; ++i) {
            const DWORD p = bits[i];
            const BYTE alpha = PixelAlpha(p);
            premultiplied = alpha >= ((p >> 16) & 0xFF) && alpha >= ((p >> 8) & 0xFF) && alpha >= (p & 0xFF);
        }
        if (premultiplied)
            return TRUE;
    }
    for (int i = 0; i < count; ++i) {
        const DWORD p = bits[i];
        const DWORD alpha = PixelAlpha(p);
        bits[i] = (alpha << 24) | ((((p >> 16) & 0xFF) * alpha / 255) << 16) | ((((p >> 8) & 0xFF) * alpha / 255) << 8) |
                  ((p & 0xFF) * alpha / 255);
    }
    return TRUE;
}

COLORREF CVaroToolBarImages::MapToSysColor(COLORREF color, BOOL rgbQuad)
{
    for (const StandardColor& standard : standardColors)
        if (standard.standard == color) {
            const COLORREF system = uiGlobals.GetColor(standard.sysColor);
            return rgbQuad ? SwapRedBlue(system) : system;
        }
    return color;
}

COLORREF CVaroToolBarImages::MapFromSysColor(COLORREF color, BOOL rgbQuad)
{
    for (const StandardColor& standard : standardColors) {
        const COLORREF system = uiGlobals.GetColor(standard.sysColor);
        if ((rgbQuad ? SwapRedBlue(system) : system) == color)
            return rgbQuad ? SwapRedBlue(standard.standard) : standard.standard;
    }
    return color;
}

HICON CVaroToolBarImages::ExtractIcon(int index) const
{
    if (index < 0 || index >= m_count || !m_main)
        return nullptr;
    UINT flags;
    switch (m_bitDepth) {
    case 8: flags = ILC_COLOR8; break;
    case 16: flags = ILC_COLOR16; break;
    case 24: flags = ILC_COLOR24; break;
    case 32: flags = ILC_COLOR32; break;
    default: flags = ILC_COLOR4; break;
    }
    if (m_bitDepth != 32)
        flags |= ILC_MASK;
    HIMAGELIST list = ImageList_Create(m_imageSize.cx, m_imageSize.cy, flags, 0, 0);
    if (!list)
        return nullptr;
    HBITMAP copy = static_cast<HBITMAP>(CopyImage(m_main, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    HICON icon = nullptr;
    if (copy) {
        ImageList_AddMasked(list, copy, m_transparent == noColor ? uiGlobals.colorButtonFace : m_transparent);
        icon = ImageList_GetIcon(list, index, ILD_NORMAL);
        DeleteObject(copy);
    }
    ImageList_Destroy(list);
    return icon;
}

HRGN CVaroToolBarImages::CreateRegionFromImage(HBITMAP bitmap, COLORREF transparent)
{
    if (!bitmap)
        return nullptr;
    const BITMAP info = BitmapInfo(bitmap);
    HRGN region = CreateRectRgn(0, 0, info.bmWidth, info.bmHeight);
    MemoryDcHandle dc(CreateCompatibleDC(nullptr));
    SelectedObject selected(dc, bitmap);
    for (int y = 0; y < info.bmHeight; ++y)
        for (int x = 0; x < info.bmWidth; ++x)
            if (GetPixel(dc, x, y) == transparent) {
                RegionHandle pixel(CreateRectRgn(x, y, x + 1, y + 1));
                CombineRgn(region, region, pixel, RGN_DIFF);
            }
    return region;
}

namespace {

// The bitmap as a packed DIB: header, colour table mapped back to the
// standard colours, and the bits.
std::vector<BYTE> BitmapToDib(HBITMAP bitmap)
{
    const BITMAP info = BitmapInfo(bitmap);
    const WORD bits = static_cast<WORD>(info.bmPlanes * info.bmBitsPixel);
    const int tableEntries = bits <= 8 ? 1 << bits : 0;
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = info.bmWidth;
    header.biHeight = info.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = bits;
    header.biCompression = BI_RGB;
    const int stride = ((info.bmWidth * bits + 31) / 32) * 4;
    header.biSizeImage = stride * info.bmHeight;

    std::vector<BYTE> dib(sizeof header + tableEntries * sizeof(RGBQUAD) + header.biSizeImage);
    std::memcpy(dib.data(), &header, sizeof header);
    HDC screen = GetDC(nullptr);
    MemoryDcHandle dc(CreateCompatibleDC(screen));
    ReleaseDC(nullptr, screen);
    HPALETTE oldPalette = SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    const int lines = GetDIBits(dc, bitmap, 0, info.bmHeight, dib.data() + sizeof header + tableEntries * sizeof(RGBQUAD),
                                reinterpret_cast<BITMAPINFO*>(dib.data()), DIB_RGB_COLORS);
    SelectPalette(dc, oldPalette, FALSE);
    if (lines != info.bmHeight)
        return {};
    // GetDIBits may have rewritten the header's counts; keep ours.
    std::memcpy(dib.data(), &header, sizeof header);
    auto* table = reinterpret_cast<COLORREF*>(dib.data() + sizeof header);
    for (int i = 0; i < tableEntries; ++i)
        table[i] = CVaroToolBarImages::MapFromSysColor(table[i] & 0x00FFFFFF, TRUE);
    return dib;
}

bool WriteBitmapFile(const std::string& path, const std::vector<BYTE>& dib)
{
    const auto& header = *reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
    const int tableEntries = header.biBitCount <= 8 ? 1 << header.biBitCount : 0;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfSize = static_cast<DWORD>(dib.size() + sizeof file);
    file.bfOffBits = static_cast<DWORD>(sizeof file + header.biSize + 4 * tableEntries);
    // Written to a temporary file first, so a failed write never destroys the old picture.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(reinterpret_cast<const char*>(&file), sizeof file);
        out.write(reinterpret_cast<const char*>(dib.data()), static_cast<std::streamsize>(dib.size()));
        if (!out.flush())
            return false;
    }
    if (!MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

BOOL CVaroToolBarImages::Save(const char* fileName)
{
    if (!m_fromFile || !m_main || m_readOnly)
        return FALSE;
    const std::string target = fileName ? fileName : m_fileName;
    if (!m_modified && lstrcmpiA(target.c_str(), m_fileName.c_str()) == 0)
        return TRUE;
    const std::vector<BYTE> dib = BitmapToDib(m_main);
    if (dib.empty() || !WriteBitmapFile(target, dib))
        return FALSE;
    m_modified = FALSE;
    return TRUE;
}

BOOL CVaroToolBarImages::CopyImageToClipboard(int index)
{
    auto fail = [](UINT message) {
        CVaroLocalResource scope;
        char text[256] = {};
        LoadStringA(AfxGetResourceHandle(), message, text, sizeof text);
        MessageBoxA(nullptr, text, nullptr, MB_OK | MB_ICONSTOP);
        return FALSE;
    };
    try {
        CVaroLocalResource scope;
        HDC screen = GetDC(nullptr);
        BitmapHandle bitmap(CreateCompatibleBitmap(screen, m_imageSize.cx, m_imageSize.cy));
        ReleaseDC(nullptr, screen);
        if (!bitmap)
            return fail(IDS_VARO_CANNOT_COPY_BITMAP);
        {
            MemoryDcHandle dc(CreateCompatibleDC(nullptr));
            SelectedObject selected(dc, bitmap);
            RECT all = {0, 0, m_imageSize.cx, m_imageSize.cy};
            FillRect(dc, &all, uiGlobals.brushButtonFace);
            CVaroDrawState state;
            if (PrepareDraw(state)) {
                Draw(dc, 0, 0, index);
                EndDraw(state);
            }
        }
        CWnd* mainWindow = AfxGetMainWnd();
        if (!OpenClipboard(mainWindow ? mainWindow->m_hWnd : nullptr))
            return fail(IDS_VARO_CANNOT_COPY_BITMAP);
        const bool stored = EmptyClipboard() && SetClipboardData(CF_BITMAP, bitmap);
        CloseClipboard();
        if (!stored)
            return fail(IDS_VARO_CANNOT_COPY_BITMAP);
        bitmap.Release();
        return TRUE;
    } catch (...) {
        return fail(IDS_VARO_TOOLBAR_INTERNAL_ERROR);
    }
}
