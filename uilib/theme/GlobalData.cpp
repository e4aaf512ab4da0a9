#include "theme/GlobalData.h"

#include <shellapi.h>
#include <uxtheme.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "classlib/core/Exceptions.h"
#include "classlib/core/ModuleState.h"
#include "commandbars/MenuSound.h"
#include "commandbars/ToolBar.h"
#include "docking/DockManager.h"
#include "theme/LocalResource.h"
#include "theme/MenuImages.h"
#include "theme/ToolBarImages.h"
#include "theme/UiLibResources.h"
#include "theme/VisualManager.h"

CVaroGlobalData uiGlobals;

namespace {

// The system colours the record caches, with the member that holds each.
struct CachedColor
{
    int index;
    COLORREF CVaroGlobalData::*member;
};

const CachedColor cachedColors[] = {
    {COLOR_BTNFACE, &CVaroGlobalData::colorButtonFace},
    {COLOR_BTNSHADOW, &CVaroGlobalData::colorButtonShadow},
    {COLOR_BTNHIGHLIGHT, &CVaroGlobalData::colorButtonHighlight},
    {COLOR_BTNTEXT, &CVaroGlobalData::colorButtonText},
    {COLOR_WINDOWFRAME, &CVaroGlobalData::colorWindowFrame},
    {COLOR_3DDKSHADOW, &CVaroGlobalData::colorButtonDarkShadow},
    {COLOR_3DLIGHT, &CVaroGlobalData::colorButtonLight},
    {COLOR_GRAYTEXT, &CVaroGlobalData::colorGrayText},
    {COLOR_HIGHLIGHT, &CVaroGlobalData::colorHighlight},
    {COLOR_HIGHLIGHTTEXT, &CVaroGlobalData::colorHighlightText},
    {COLOR_WINDOW, &CVaroGlobalData::colorWindow},
    {COLOR_WINDOWTEXT, &CVaroGlobalData::colorWindowText},
    {COLOR_CAPTIONTEXT, &CVaroGlobalData::colorCaptionText},
    {COLOR_MENUTEXT, &CVaroGlobalData::colorMenuText},
    {COLOR_ACTIVECAPTION, &CVaroGlobalData::colorActiveCaption},
    {COLOR_INACTIVECAPTION, &CVaroGlobalData::colorInactiveCaption},
    {COLOR_INACTIVECAPTIONTEXT, &CVaroGlobalData::colorInactiveCaptionText},
    {COLOR_ACTIVEBORDER, &CVaroGlobalData::colorActiveBorder},
    {COLOR_INACTIVEBORDER, &CVaroGlobalData::colorInactiveBorder},
};

int ScreenBitsPerPixel()
{
    HDC screen = GetDC(nullptr);
    const int bits = screen ? GetDeviceCaps(screen, BITSPIXEL) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    return bits;
}

// The form of NONCLIENTMETRICS that the library was written for (without
// the padded border width of later systems).
UINT NonClientMetricsSize()
{
    return sizeof(NONCLIENTMETRICSA) - sizeof(int);
}

bool ReadNonClientMetrics(NONCLIENTMETRICSA& metrics)
{
    metrics = {};
    metrics.cbSize = NonClientMetricsSize();
    return SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0) != FALSE;
}

int CALLBACK StopAtFirstFamily(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool IsFontFamilyInstalled(const char* face)
{
    HDC screen = GetDC(nullptr);
    if (!screen)
        return false;
    // EnumFontFamilies compares the family name without regard to case.
    bool found = false;
    EnumFontFamiliesA(screen, face, StopAtFirstFamily, reinterpret_cast<LPARAM>(&found));
    ReleaseDC(nullptr, screen);
    return found;
}

HFONT MakeFont(const LOGFONTA& font)
{
    return CreateFontIndirectA(&font);
}

void SetFace(LOGFONTA& font, const char* face)
{
    lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
}

TEXTMETRICA FontMetrics(HFONT font)
{
    TEXTMETRICA metrics = {};
    HDC screen = GetDC(nullptr);
    if (!screen)
        return metrics;
    {
        SelectedObject selected(screen, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
        GetTextMetricsA(screen, &metrics);
    }
    ReleaseDC(nullptr, screen);
    return metrics;
}

void MeasureFont(HFONT font, int& height, int& width)
{
    const TEXTMETRICA metrics = FontMetrics(font);
    if (metrics.tmHeight == 0)
        return;
    const int extra = metrics.tmHeight < 15 ? 2 : 5;
    height = metrics.tmHeight + extra;
    width = metrics.tmMaxCharWidth + extra;
}

BOOL CALLBACK AddMonitorWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (GetMonitorInfoA(monitor, &info)) {
        RECT& total = *reinterpret_cast<RECT*>(data);
        total.left = std::min(total.left, info.rcWork.left);
        total.top = std::min(total.top, info.rcWork.top);
        total.right = std::max(total.right, info.rcWork.right);
        total.bottom = std::max(total.bottom, info.rcWork.bottom);
    }
    return TRUE;
}

template <typename Fn>
Fn Bind(HMODULE module, const char* name)
{
    return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

} // namespace

CVaroGlobalData::CVaroGlobalData()
    : sysColorSource([](int index) { return ::GetSysColor(index); }),
      screenBitsPerPixelSource(ScreenBitsPerPixel)
{
    ReadVersion();
    imageScalingEnabled = TRUE;
    UpdateSysColors();
    UpdateFonts();
    OnSettingChange();
    smallIconWidth = GetSystemMetrics(SM_CXSMICON);
    smallIconHeight = GetSystemMetrics(SM_CYSMICON);
    BindOptionalLibraries();
    tooltipMaxWidth = -1;
    useHighColorImages = TRUE;
    // Until the visual manager refreshes the colours the flags read FALSE.
    isHighContrastBlack = isHighContrastWhite = FALSE;
}

CVaroGlobalData::~CVaroGlobalData()
{
    ReleaseResources();
}

void CVaroGlobalData::ReadVersion()
{
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExA(&version);
#pragma GCC diagnostic pop
    majorVersion = version.dwMajorVersion;
    isWinNT4 = version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion < 5;
    isWin9x = version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
    isAlphaBlendSupported = !isWinNT4 && (version.dwMajorVersion > 4 ||
                                          (version.dwMajorVersion == 4 && version.dwMinorVersion > 0));
    isVistaOrLater = version.dwMajorVersion >= 6;
    isRemoteSession = version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion >= 5
                          ? GetSystemMetrics(SM_REMOTESESSION) != 0
                          : FALSE;
}

void CVaroGlobalData::BindOptionalLibraries()
{
    uxThemeModule = LoadLibraryA("UxTheme.dll");
    drawThemeParentBackground = Bind<DrawThemeParentBackgroundFn>(uxThemeModule, "DrawThemeParentBackground");
    drawThemeTextEx = Bind<DrawThemeTextExFn>(uxThemeModule, "DrawThemeTextEx");
    beginBufferedPaint = Bind<BeginBufferedPaintFn>(uxThemeModule, "BeginBufferedPaint");
    endBufferedPaint = Bind<EndBufferedPaintFn>(uxThemeModule, "EndBufferedPaint");
    if (isAlphaBlendSupported) {
        user32Module = LoadLibraryA("USER32.DLL");
        setLayeredWindowAttributes = Bind<SetLayeredWindowAttributesFn>(user32Module, "SetLayeredWindowAttributes");
    }
    dwmModule = LoadLibraryA("dwmapi.dll");
    dwmExtendFrameIntoClientArea = Bind<DwmExtendFrameIntoClientAreaFn>(dwmModule, "DwmExtendFrameIntoClientArea");
    dwmDefWindowProc = Bind<DwmDefWindowProcFn>(dwmModule, "DwmDefWindowProc");
    dwmIsCompositionEnabled = Bind<DwmIsCompositionEnabledFn>(dwmModule, "DwmIsCompositionEnabled");
}

COLORREF CVaroGlobalData::ReadSysColor(int index) const
{
    return sysColorSource(index);
}

void CVaroGlobalData::UpdateSysColors()
{
    isHighContrastBlack = ReadSysColor(COLOR_3DLIGHT) == RGB(255, 255, 255) && ReadSysColor(COLOR_BTNFACE) == RGB(0, 0, 0);
    isHighContrastWhite = ReadSysColor(COLOR_3DDKSHADOW) == RGB(0, 0, 0) && ReadSysColor(COLOR_BTNFACE) == RGB(255, 255, 255);
    bitsPerPixel = screenBitsPerPixelSource();

    for (const CachedColor& color : cachedColors)
        this->*color.member = ReadSysColor(color.index);
    colorBarFace = colorButtonFace;
    colorBarShadow = colorButtonShadow;
    colorBarHighlight = colorButtonHighlight;
    colorBarDarkShadow = colorButtonDarkShadow;
    colorBarLight = colorButtonLight;
    colorBarText = colorButtonText;
    colorBarWindow = colorWindow;

    if (isHighContrastBlack) {
        colorHotLink = colorVisitedLink = colorWindowText;
    } else if (majorVersion >= 5) {
        colorHotLink = ReadSysColor(COLOR_HOTLIGHT);
        colorVisitedLink = RGB(0, 0, 255);
    } else {
        colorHotLink = RGB(0, 0, 255);
        colorVisitedLink = RGB(255, 0, 255);
    }

    sysBrushButtonHighlight = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    sysBrushButtonShadow = GetSysColorBrush(COLOR_BTNSHADOW);
    sysBrushWindow = GetSysColorBrush(COLOR_WINDOW);
    RebuildBrushesAndPens();
    UpdateLightBrush();

    CVaroMenuImages::Release();
    CVaroDockManager::MarkSmartDockingMarkersOutdated();
}

void CVaroGlobalData::RebuildBrushesAndPens()
{
    brushButtonFace.Reset(CreateSolidBrush(colorButtonFace));
    brushBarFace.Reset(CreateSolidBrush(colorBarFace));
    brushActiveCaption.Reset(CreateSolidBrush(colorActiveCaption));
    brushInactiveCaption.Reset(CreateSolidBrush(colorInactiveCaption));
    brushHighlight.Reset(CreateSolidBrush(colorHighlight));
    brushDarkShadow.Reset(CreateSolidBrush(colorButtonDarkShadow));
    brushWindow.Reset(CreateSolidBrush(colorWindow));
    penHighlight.Reset(CreatePen(PS_SOLID, 1, colorHighlight));
    penBarFace.Reset(CreatePen(PS_SOLID, 1, colorBarFace));
    penBarShadow.Reset(CreatePen(PS_SOLID, 1, colorBarShadow));
}

void CVaroGlobalData::UpdateLightBrush()
{
    if (bitsPerPixel > 8) {
        auto halfway = [](int face, int highlight) { return face + (highlight - face) / 2; };
        const COLORREF face = colorButtonFace, highlight = colorButtonHighlight;
        brushLight.Reset(CreateSolidBrush(RGB(halfway(GetRValue(face), GetRValue(highlight)),
                                              halfway(GetGValue(face), GetGValue(highlight)),
                                              halfway(GetBValue(face), GetBValue(highlight)))));
        return;
    }
    BitmapHandle pattern(CreateHalftoneBitmap(nullptr));
    brushLight.Reset(pattern ? CreatePatternBrush(pattern) : nullptr);
}

HBITMAP CVaroGlobalData::CreateHalftoneBitmap(HDC) const
{
    struct
    {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } info = {};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = 8;
    info.header.biHeight = 8;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.header.biCompression = BI_RGB;
    const COLORREF face = colorButtonFace, highlight = ReadSysColor(COLOR_BTNHIGHLIGHT);
    info.colors[0] = {GetBValue(face), GetGValue(face), GetRValue(face), 0};
    info.colors[1] = {GetBValue(highlight), GetGValue(highlight), GetRValue(highlight), 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return nullptr;
    // Rows of a 1-bit DIB are padded to 4 bytes.
    auto* rows = static_cast<BYTE*>(bits);
    for (int row = 0; row < 8; ++row)
        rows[row * 4] = row % 2 == 0 ? 0xAA : 0x55;
    return bitmap;
}

std::string CVaroGlobalData::ChooseRegularFace(const LOGFONTA& menuFont, BYTE& quality) const
{
    if (isVistaOrLater || menuFont.lfCharSet > 2)
        return menuFont.lfFaceName;
    if (IsFontFamilyInstalled("Segoe UI")) {
        quality = 5;
        return "Segoe UI";
    }
    if (IsFontFamilyInstalled("Tahoma"))
        return "Tahoma";
    return "MS Sans Serif";
}

void CVaroGlobalData::UpdateFonts()
{
    for (FontHandle* font : {&fontRegular, &fontTooltip, &fontBold, &fontUnderline, &fontSmall, &fontMarlett,
                             &fontVertDown, &fontVertUp, &fontDefaultGuiBold, &fontDefaultGuiUnderline})
        font->Reset();

    NONCLIENTMETRICSA metrics;
    ReadNonClientMetrics(metrics);
    const LOGFONTA& menu = metrics.lfMenuFont;

    LOGFONTA font = {};
    if (HDC screen = GetDC(nullptr)) {
        font.lfCharSet = static_cast<BYTE>(GetTextCharsetInfo(screen, nullptr, 0));
        ReleaseDC(nullptr, screen);
    }
    font.lfHeight = menu.lfHeight;
    font.lfWeight = menu.lfWeight;
    font.lfItalic = menu.lfItalic;
    SetFace(font, menu.lfFaceName);
    SetFace(font, ChooseRegularFace(menu, font.lfQuality).c_str());
    fontRegular.Reset(MakeFont(font));

    const LONG sign = font.lfHeight < 0 ? -1 : 1;
    font.lfHeight = sign * static_cast<LONG>((std::abs(font.lfHeight) + 1) * 2.0 / 3.0);
    fontSmall.Reset(MakeFont(font));
    font.lfHeight = menu.lfHeight;

    ReadNonClientMetrics(metrics);
    font.lfWeight = metrics.lfStatusFont.lfWeight;
    font.lfItalic = metrics.lfStatusFont.lfItalic;
    fontTooltip.Reset(MakeFont(font));

    font.lfWeight = menu.lfWeight;
    font.lfItalic = menu.lfItalic;
    font.lfUnderline = 1;
    fontUnderline.Reset(MakeFont(font));

    font.lfUnderline = 0;
    font.lfWeight = FW_BOLD;
    fontBold.Reset(MakeFont(font));

    const BYTE charSet = font.lfCharSet;
    font.lfCharSet = SYMBOL_CHARSET;
    font.lfWeight = 0;
    font.lfHeight = GetSystemMetrics(SM_CYMENUCHECK) - 1;
    SetFace(font, "Marlett");
    fontMarlett.Reset(MakeFont(font));
    font.lfCharSet = charSet;

    LOGFONTA gui = {};
    HGDIOBJ defaultGui = GetStockObject(DEFAULT_GUI_FONT);
    if (defaultGui && GetObjectA(defaultGui, sizeof gui, &gui)) {
        gui.lfHeight = menu.lfHeight;
        gui.lfWeight = menu.lfWeight;
        gui.lfItalic = menu.lfItalic;
        gui.lfEscapement = 2700;
        gui.lfOrientation = 900;
        SetFace(gui, "Arial");
        fontVertDown.Reset(MakeFont(gui));
        gui.lfEscapement = 900;
        fontVertUp.Reset(MakeFont(gui));
    }
    if (defaultGui && GetObjectA(defaultGui, sizeof gui, &gui)) {
        gui.lfUnderline = 1;
        fontDefaultGuiUnderline.Reset(MakeFont(gui));
        gui.lfUnderline = 0;
        gui.lfWeight = FW_BOLD;
        fontDefaultGuiBold.Reset(MakeFont(gui));
    }

    UpdateTextMetrics();
    imageScale = textHeight <= 21 ? 1.0 : 1.5;

    for (CVaroToolBar* toolBar : CVaroToolBar::GetAllToolbars())
        if (toolBar->HasLiveWindow())
            toolBar->OnGlobalFontsChanged();
}

void CVaroGlobalData::UpdateTextMetrics()
{
    MeasureFont(fontRegular, textHeight, textWidth);
    MeasureFont(fontVertDown, textHeightVert, textWidthVert);
    captionTextHeight = FontMetrics(fontBold).tmHeight;
    doubleBorderX = 2 * GetSystemMetrics(SM_CXBORDER);
    doubleBorderY = 2 * GetSystemMetrics(SM_CYBORDER);
}

void CVaroGlobalData::OnSettingChange()
{
    workAreaUnion = {0, 0, 0, 0};
    if (!EnumDisplayMonitors(nullptr, nullptr, AddMonitorWorkArea, reinterpret_cast<LPARAM>(&workAreaUnion)))
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &workAreaUnion, 0);

    menuAnimation = menuFade = FALSE;
    if (!isRemoteSession && !isWin9x && majorVersion >= 5) {
        SystemParametersInfoA(SPI_GETMENUANIMATION, 0, &menuAnimation, 0);
        if (menuAnimation)
            SystemParametersInfoA(SPI_GETMENUFADE, 0, &menuFade, 0);
    }

    autoHideTaskbarEdges = 0;
    if (!isWin9x && !isWinNT4) {
        const struct
        {
            UINT edge;
            int bit;
        } edges[] = {{ABE_BOTTOM, 8}, {ABE_TOP, 4}, {ABE_LEFT, 1}, {ABE_RIGHT, 2}};
        for (const auto& edge : edges) {
            // The 32-bit form of APPBARDATA, as the library was written for.
            APPBARDATA data = {};
            data.cbSize = sizeof data;
            data.uEdge = edge.edge;
            if (SHAppBarMessage(ABM_GETAUTOHIDEBAR, &data))
                autoHideTaskbarEdges |= edge.bit;
        }
    }
}

COLORREF CVaroGlobalData::GetColor(int index) const
{
    for (const CachedColor& color : cachedColors)
        if (color.index == index)
            return this->*color.member;
    return ::GetSysColor(index);
}

HCURSOR CVaroGlobalData::GetHandCursor()
{
    if (!cursorHand) {
        if (isWin9x || isWinNT4) {
            CVaroLocalResource scope;
            cursorHand = LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDC_VARO_HAND));
        } else {
            cursorHand = LoadCursor(nullptr, IDC_HAND);
        }
    }
    return cursorHand;
}

BOOL CVaroGlobalData::DrawParentBackground(HWND child, HDC dc, const RECT* clip)
{
    if (clip) {
        RegionHandle region(CreateRectRgnIndirect(clip));
        SelectClipRgn(dc, region);
    }
    BOOL result = FALSE;
    if (drawThemeParentBackground && drawThemeParentBackground(child, dc, clip) == S_OK) {
        result = TRUE;
    } else if (HWND parent = GetParent(child)) {
        POINT origin = {0, 0};
        MapWindowPoints(child, parent, &origin, 1);
        POINT previous;
        OffsetWindowOrgEx(dc, origin.x, origin.y, &previous);
        result = static_cast<BOOL>(SendMessageA(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
        SetWindowOrgEx(dc, previous.x, previous.y, nullptr);
    }
    SelectClipRgn(dc, nullptr);
    return result;
}

BOOL CVaroGlobalData::DrawTextOnGlass(HANDLE theme, HDC dc, int part, int state, const std::string& text, RECT rect,
                                      DWORD flags, int glowSize, COLORREF textColor)
{
    if (theme && drawThemeTextEx && IsDwmCompositionEnabled()) {
        const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
        std::vector<wchar_t> wide(std::max(length, 1));
        MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
        // The options record of this platform (64 bytes in 32-bit programs).
        DTTOPTS options = {};
        options.dwSize = sizeof options;
        options.dwFlags = DTT_COMPOSITED;
        if (glowSize > 0) {
            options.dwFlags |= DTT_GLOWSIZE;
            options.iGlowSize = glowSize;
        }
        if (textColor != static_cast<COLORREF>(-1)) {
            options.dwFlags |= DTT_TEXTCOLOR;
            options.crText = textColor;
        }
        drawThemeTextEx(theme, dc, part, state, wide.data(), -1, flags, &rect, &options);
        return TRUE;
    }
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, flags);
    return FALSE;
}

BOOL CVaroGlobalData::SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags)
{
    return setLayeredWindowAttributes ? setLayeredWindowAttributes(window, key, alpha, flags) : FALSE;
}

BOOL CVaroGlobalData::IsDwmCompositionEnabled()
{
    BOOL enabled = FALSE;
    if (dwmIsCompositionEnabled && FAILED(dwmIsCompositionEnabled(&enabled)))
        enabled = FALSE;
    return enabled;
}

LRESULT CVaroGlobalData::GetAccessibleObjectResult(WPARAM wParam, LPARAM lParam)
{
    return accessibleObjectHook ? accessibleObjectHook(wParam, lParam) : 0;
}

void CVaroGlobalData::NotifyWinEvent(DWORD event, HWND window, LONG objectId, LONG childId)
{
    if (winEventHook)
        winEventHook(event, window, objectId, childId);
}

void CVaroGlobalData::ReleaseResources()
{
    brushLight.Reset();
    fontRegular.Reset();
    fontBold.Reset();
    fontUnderline.Reset();
    fontVertDown.Reset();
    fontVertUp.Reset();
    fontTooltip.Reset();
    for (HMODULE* module : {&uxThemeModule, &user32Module, &dwmModule, &accessibilityModule}) {
        if (*module)
            FreeLibrary(*module);
        *module = nullptr;
    }
    drawThemeParentBackground = nullptr;
    drawThemeTextEx = nullptr;
    beginBufferedPaint = nullptr;
    endBufferedPaint = nullptr;
    dwmExtendFrameIntoClientArea = nullptr;
    dwmDefWindowProc = nullptr;
    dwmIsCompositionEnabled = nullptr;
    setLayeredWindowAttributes = nullptr;
    accessibleObjectHook = nullptr;
    winEventHook = nullptr;
}

std::string CVaroGlobalData::RegisterWindowClass(const std::string& prefix)
{
    HINSTANCE instance = AfxGetInstanceHandle();
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    const UINT style = CS_DBLCLKS;
    const auto background = static_cast<UINT_PTR>(COLOR_BTNFACE + 1);
    char name[256];
    std::snprintf(name, sizeof name, "%s:%llx:%x:%llx:%llx", prefix.c_str(),
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(instance)), style,
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(arrow)),
                  static_cast<unsigned long long>(background));
    WNDCLASSA known = {};
    if (!GetClassInfoA(instance, name, &known)) {
        WNDCLASSA windowClass = {};
        windowClass.style = style;
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = instance;
        windowClass.hCursor = arrow;
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(background);
        windowClass.lpszClassName = name;
        if (!RegisterClassA(&windowClass))
            AfxThrowResourceException();
    }
    return name;
}

void VaroCleanUp()
{
    uiGlobals.ReleaseResources();
    GetMenuHash().CloseAll();
    // The sound thread must not outlive the library it plays for.
    PlayMenuSound(MenuSoundStop);
    CVaroToolBar::usageCount.Reset();
    CVaroToolBar::ReleaseSharedImages();
    CVaroMenuImages::Release();
    if (CVaroCommandManager* commands = GetCommandManager())
        commands->Shutdown();
    CVaroKeyboardManager::FreeCachedTables();
    DestroyVisualManager(TRUE);
}
