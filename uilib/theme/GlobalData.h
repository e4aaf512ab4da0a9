#pragma once
// The one record of system state that every window class of the UI library
// paints with: system colours and the brushes, pens and fonts made from them,
// colour depth, screen metrics and the optional system entry points.
#include <windows.h>

#include <functional>
#include <string>

#include "classlib/gdi/GdiHandle.h"

class CVaroGlobalData
{
public:
    CVaroGlobalData();
    ~CVaroGlobalData();
    CVaroGlobalData(const CVaroGlobalData&) = delete;
    CVaroGlobalData& operator=(const CVaroGlobalData&) = delete;

    // Where the refresh operations read the platform's state; tests replace
    // them to inject colours, colour depth and high-contrast schemes.
    std::function<COLORREF(int index)> sysColorSource;
    std::function<int()> screenBitsPerPixelSource;

    void UpdateSysColors();
    void UpdateFonts();
    void UpdateTextMetrics();
    void OnSettingChange();
    COLORREF GetColor(int index) const;
    HBITMAP CreateHalftoneBitmap(HDC dc) const;
    HCURSOR GetHandCursor();
    BOOL DrawParentBackground(HWND child, HDC dc, const RECT* clip);
    BOOL DrawTextOnGlass(HANDLE theme, HDC dc, int part, int state, const std::string& text, RECT rect,
                         DWORD flags, int glowSize = 0, COLORREF textColor = (COLORREF)-1);
    BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags);
    BOOL IsDwmCompositionEnabled();
    LRESULT GetAccessibleObjectResult(WPARAM wParam, LPARAM lParam);
    void NotifyWinEvent(DWORD event, HWND window, LONG objectId, LONG childId);
    void ReleaseResources();
    // Registers (once) a window class with the library's usual settings and
    // answers its name; throws the framework's resource exception when that fails.
    std::string RegisterWindowClass(const std::string& prefix);

    BOOL IsHighContrastMode() const { return isHighContrastBlack || isHighContrastWhite; }
    BOOL CanUseHighColorImages() const { return useHighColorImages && bitsPerPixel >= 16 && !IsHighContrastMode(); }

    // System colours.
    COLORREF colorButtonFace = 0, colorButtonShadow = 0, colorButtonHighlight = 0, colorButtonText = 0;
    COLORREF colorWindowFrame = 0, colorButtonDarkShadow = 0, colorButtonLight = 0, colorGrayText = 0;
    COLORREF colorHighlight = 0, colorHighlightText = 0, colorWindow = 0, colorWindowText = 0;
    COLORREF colorCaptionText = 0, colorMenuText = 0, colorActiveCaption = 0, colorInactiveCaption = 0;
    COLORREF colorInactiveCaptionText = 0, colorActiveBorder = 0, colorInactiveBorder = 0;
    // Bar colours: copies of the system colours that the looks may overwrite.
    COLORREF colorBarFace = 0, colorBarShadow = 0, colorBarHighlight = 0, colorBarDarkShadow = 0;
    COLORREF colorBarLight = 0, colorBarText = 0, colorBarWindow = 0;
    COLORREF colorHotLink = 0, colorVisitedLink = 0;

    HBRUSH sysBrushButtonHighlight = nullptr, sysBrushButtonShadow = nullptr, sysBrushWindow = nullptr;
    BrushHandle brushButtonFace, brushBarFace, brushActiveCaption, brushInactiveCaption, brushHighlight;
    BrushHandle brushDarkShadow, brushWindow, brushLight;
    PenHandle penHighlight, penBarFace, penBarShadow;

    FontHandle fontRegular, fontTooltip, fontBold, fontUnderline, fontSmall, fontMarlett;
    FontHandle fontVertDown, fontVertUp, fontDefaultGuiBold, fontDefaultGuiUnderline;

    HCURSOR cursorSplitHorz = nullptr, cursorSplitVert = nullptr, cursorHand = nullptr, cursorMove = nullptr;
    HCURSOR cursorTabDragIn = nullptr, cursorTabDragOut = nullptr, cursorCalendar = nullptr;
    HICON iconUserTool = nullptr;

    BOOL isWinNT4 = FALSE, isWin9x = FALSE, isAlphaBlendSupported = FALSE, isVistaOrLater = FALSE;
    BOOL isRemoteSession = FALSE;
    DWORD majorVersion = 0;
    int bitsPerPixel = 0;
    BOOL isHighContrastBlack = FALSE, isHighContrastWhite = FALSE;
    BOOL useHighColorImages = TRUE;
    int smallIconWidth = 0, smallIconHeight = 0;

    RECT workAreaUnion = {};
    BOOL menuAnimation = FALSE, menuFade = FALSE;
    int autoHideTaskbarEdges = 0;
    int textHeight = 0, textWidth = 0, textHeightVert = 0, textWidthVert = 0;
    // The height of one line of caption text, which the library writes in
    // its bold font (the tasks pane's group captions).
    int captionTextHeight = 0;
    double imageScale = 1.0;
    // Set while the library paints on glass (the quick access toolbar in a
    // glass caption): ribbon text then goes through the look's glass drawing.
    BOOL drawOnGlass = FALSE;
    BOOL imageScalingEnabled = TRUE;

    int dragFrameWidth = 4, dragFrameWidthThin = 3;
    int autoHideBarSpacing = 14, autoHideBarMargin = 4;
    int dockedBarMaxPercent = 50;
    int tooltipMaxWidth = -1;
    // Windows of the library answer accessibility requests only while it is on.
    BOOL accessibilitySupport = FALSE;

    // Bound at run time; NULL when the module or export is missing.
    using DrawThemeParentBackgroundFn = HRESULT(WINAPI*)(HWND, HDC, const RECT*);
    using DrawThemeTextExFn = HRESULT(WINAPI*)(HANDLE, HDC, int, int, LPCWSTR, int, DWORD, LPRECT, const void*);
    using BeginBufferedPaintFn = HANDLE(WINAPI*)(HDC, const RECT*, int, void*, HDC*);
    using EndBufferedPaintFn = HRESULT(WINAPI*)(HANDLE, BOOL);
    using SetLayeredWindowAttributesFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
    using DwmExtendFrameIntoClientAreaFn = HRESULT(WINAPI*)(HWND, const void*);
    using DwmDefWindowProcFn = BOOL(WINAPI*)(HWND, UINT, WPARAM, LPARAM, LRESULT*);
    using DwmIsCompositionEnabledFn = HRESULT(WINAPI*)(BOOL*);
    using AccessibleObjectHookFn = LRESULT (*)(WPARAM, LPARAM);
    using WinEventHookFn = void (*)(DWORD, HWND, LONG, LONG);

    HMODULE uxThemeModule = nullptr, user32Module = nullptr, dwmModule = nullptr, accessibilityModule = nullptr;
    DrawThemeParentBackgroundFn drawThemeParentBackground = nullptr;
    DrawThemeTextExFn drawThemeTextEx = nullptr;
    BeginBufferedPaintFn beginBufferedPaint = nullptr;
    EndBufferedPaintFn endBufferedPaint = nullptr;
    SetLayeredWindowAttributesFn setLayeredWindowAttributes = nullptr;
    DwmExtendFrameIntoClientAreaFn dwmExtendFrameIntoClientArea = nullptr;
    DwmDefWindowProcFn dwmDefWindowProc = nullptr;
    DwmIsCompositionEnabledFn dwmIsCompositionEnabled = nullptr;
    AccessibleObjectHookFn accessibleObjectHook = nullptr;
    WinEventHookFn winEventHook = nullptr;

    // Twice the system border width and height (2 on standard metrics): the
    // inset of a colour cell's swatch.
    int doubleBorderX = 2, doubleBorderY = 2;

private:
    void ReadVersion();
    void BindOptionalLibraries();
    void RebuildBrushesAndPens();
    void UpdateLightBrush();
    COLORREF ReadSysColor(int index) const;
    std::string ChooseRegularFace(const LOGFONTA& menuFont, BYTE& quality) const;
};

extern CVaroGlobalData uiGlobals;

// Library shut-down, the last library call of the program's exit path.
void VaroCleanUp();
