#pragma once
// Binds the Windows theme library at run time, keeps one theme handle per
// window class the looks draw with, and paints a few standard controls with
// the current Windows theme. Every operation answers FALSE when the theme it
// needs is missing, and the caller then draws the control itself.
#include <windows.h>

#include "classlib/core/Object.h"

class CVaroButton;
class CVaroStatusBar;
class CVaroBaseControlBar;

class CVaroWinXPThemeManager : public CObject
{
public:
    // The theme classes, in the order of the handles.
    enum ThemeClass
    {
        ThemeWindow, ThemeToolBar, ThemeRebar, ThemeButton, ThemeStatus, ThemeComboBox, ThemeProgress, ThemeHeader,
        ThemeScrollBar, ThemeExplorerBar, ThemeTreeView, ThemeStartPanel, ThemeTaskBand, ThemeTaskBar, ThemeSpin,
        ThemeTab, ThemeTrackBar, ThemeClassCount
    };

    CVaroWinXPThemeManager();
    ~CVaroWinXPThemeManager() override;

    virtual BOOL DrawPushButtonWinXP(HDC dc, RECT rect, CVaroButton* button, UINT itemState);
    virtual BOOL DrawStatusBarProgressWinXP(HDC dc, CVaroStatusBar* bar, RECT rect, int total, int current,
                                            COLORREF barColor, COLORREF barColorSecond, COLORREF textColor,
                                            BOOL showText);
    virtual BOOL DrawComboDropButtonWinXP(HDC dc, RECT rect, BOOL disabled, BOOL dropped, BOOL highlighted);
    virtual BOOL DrawComboBorderWinXP(HDC dc, RECT rect, BOOL disabled, BOOL dropped, BOOL highlighted);
    virtual void FillRebarPaneWinXP(HDC dc, CVaroBaseControlBar* bar, RECT clientRect);
    virtual BOOL DrawCheckBoxWinXP(HDC dc, RECT rect, BOOL highlighted, int checkState, BOOL enabled, BOOL pressed);
    virtual BOOL DrawRadioButtonWinXP(HDC dc, RECT rect, BOOL highlighted, BOOL checked, BOOL enabled, BOOL pressed);
    virtual int GetStandardWinXPTheme();

    void OpenThemes();
    void CloseThemes();
    HANDLE Theme(ThemeClass themeClass) const { return m_themes[themeClass]; }

    // Entry points bound from UxTheme.dll, NULL when missing.
    using OpenThemeDataFn = HANDLE(WINAPI*)(HWND, LPCWSTR);
    using CloseThemeDataFn = HRESULT(WINAPI*)(HANDLE);
    using DrawThemeBackgroundFn = HRESULT(WINAPI*)(HANDLE, HDC, int, int, const RECT*, const RECT*);
    using GetThemeColorFn = HRESULT(WINAPI*)(HANDLE, int, int, int, COLORREF*);
    using GetThemeSysColorFn = COLORREF(WINAPI*)(HANDLE, int);
    using GetCurrentThemeNameFn = HRESULT(WINAPI*)(LPWSTR, int, LPWSTR, int, LPWSTR, int);
    using GetWindowThemeFn = HANDLE(WINAPI*)(HWND);

protected:
    HANDLE m_themes[ThemeClassCount] = {};
    HMODULE m_uxTheme = nullptr;
    OpenThemeDataFn m_openThemeData = nullptr;
    CloseThemeDataFn m_closeThemeData = nullptr;
    DrawThemeBackgroundFn m_drawThemeBackground = nullptr;
    GetThemeColorFn m_getThemeColor = nullptr;
    GetThemeSysColorFn m_getThemeSysColor = nullptr;
    GetCurrentThemeNameFn m_getCurrentThemeName = nullptr;
    GetWindowThemeFn m_getWindowTheme = nullptr;

private:
    BOOL DrawBackground(ThemeClass themeClass, HDC dc, int part, int state, const RECT& rect);
};
