#include "theme/WinXPThemeManager.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <string>

#include "classlib/app/WinThread.h"
#include "classlib/docview/FrameWnd.h"
#include "commandbars/Button.h"
#include "docking/ControlBar.h"
#include "docking/MiniFrameWnd.h"
#include "frames/FrameImpl.h"
#include "frames/StatusBar.h"
#include "classlib/gdi/GdiHandle.h"
#include "theme/GlobalData.h"

namespace {

const wchar_t* const classNames[CVaroWinXPThemeManager::ThemeClassCount] = {
    L"WINDOW", L"TOOLBAR", L"REBAR", L"BUTTON", L"STATUS", L"COMBOBOX", L"PROGRESS", L"HEADER", L"SCROLLBAR",
    L"EXPLORERBAR", L"TREEVIEW", L"STARTPANEL", L"TASKBAND", L"TASKBAR", L"SPIN", L"TAB", L"TRACKBAR",
};

// The order in which the classes are opened.
const CVaroWinXPThemeManager::ThemeClass openOrder[] = {
    CVaroWinXPThemeManager::ThemeWindow, CVaroWinXPThemeManager::ThemeToolBar,
    CVaroWinXPThemeManager::ThemeButton, CVaroWinXPThemeManager::ThemeStatus,
    CVaroWinXPThemeManager::ThemeRebar, CVaroWinXPThemeManager::ThemeComboBox,
    CVaroWinXPThemeManager::ThemeProgress, CVaroWinXPThemeManager::ThemeHeader,
    CVaroWinXPThemeManager::ThemeScrollBar, CVaroWinXPThemeManager::ThemeExplorerBar,
    CVaroWinXPThemeManager::ThemeTreeView, CVaroWinXPThemeManager::ThemeStartPanel,
    CVaroWinXPThemeManager::ThemeTaskBand, CVaroWinXPThemeManager::ThemeTaskBar,
    CVaroWinXPThemeManager::ThemeSpin, CVaroWinXPThemeManager::ThemeTab,
    CVaroWinXPThemeManager::ThemeTrackBar,
};

const int TMT_ACCENTCOLORHINT = 3823;

std::wstring Lowered(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
}

template <typename Fn>
Fn Bind(HMODULE module, const char* name)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

} // namespace

CVaroWinXPThemeManager::CVaroWinXPThemeManager()
{
    m_uxTheme = LoadLibraryA("UxTheme.dll");
    if (!m_uxTheme)
        return;
    m_openThemeData = Bind<OpenThemeDataFn>(m_uxTheme, "OpenThemeData");
    m_closeThemeData = Bind<CloseThemeDataFn>(m_uxTheme, "CloseThemeData");
    m_drawThemeBackground = Bind<DrawThemeBackgroundFn>(m_uxTheme, "DrawThemeBackground");
    m_getThemeColor = Bind<GetThemeColorFn>(m_uxTheme, "GetThemeColor");
    m_getThemeSysColor = Bind<GetThemeSysColorFn>(m_uxTheme, "GetThemeSysColor");
    m_getCurrentThemeName = Bind<GetCurrentThemeNameFn>(m_uxTheme, "GetCurrentThemeName");
    m_getWindowTheme = Bind<GetWindowThemeFn>(m_uxTheme, "GetWindowTheme");
    OpenThemes();
}

CVaroWinXPThemeManager::~CVaroWinXPThemeManager()
{
    CloseThemes();
    if (m_uxTheme)
        FreeLibrary(m_uxTheme);
}

void CVaroWinXPThemeManager::OpenThemes()
{
    if (!m_uxTheme)
        return;
    CloseThemes();
    if (!m_openThemeData || !m_closeThemeData || !m_drawThemeBackground)
        return;
    CWnd* mainWindow = AfxGetMainWnd();
    for (ThemeClass themeClass : openOrder)
        m_themes[themeClass] = m_openThemeData(mainWindow ? mainWindow->m_hWnd : nullptr, classNames[themeClass]);
}

void CVaroWinXPThemeManager::CloseThemes()
{
    for (HANDLE& theme : m_themes) {
        if (theme && m_closeThemeData)
            m_closeThemeData(theme);
        theme = nullptr;
    }
}

BOOL CVaroWinXPThemeManager::DrawBackground(ThemeClass themeClass, HDC dc, int part, int state, const RECT& rect)
{
    if (!m_themes[themeClass] || !m_drawThemeBackground)
        return FALSE;
    m_drawThemeBackground(m_themes[themeClass], dc, part, state, &rect, nullptr);
    return TRUE;
}

BOOL CVaroWinXPThemeManager::DrawPushButtonWinXP(HDC dc, RECT rect, CVaroButton* button, UINT itemState)
{
    if (!m_themes[ThemeButton] || !m_drawThemeBackground || !button)
        return FALSE;
    int state = 1;
    if (button->m_hWnd && !IsWindowEnabled(button->m_hWnd))
        state = 4;
    else if ((button->pushed && button->highlighted) ||
             (button->m_hWnd && SendMessageA(button->m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED))
        state = 3;
    else if (button->highlighted)
        state = 2;
    else if (button->m_hWnd && GetFocus() == button->m_hWnd)
        state = 5;
    if (button->m_hWnd)
        uiGlobals.DrawParentBackground(button->m_hWnd, dc, nullptr);
    return DrawBackground(ThemeButton, dc, 1, state, rect);
}

BOOL CVaroWinXPThemeManager::DrawStatusBarProgressWinXP(HDC dc, CVaroStatusBar*, RECT rect, int total, int current,
                                                        COLORREF, COLORREF, COLORREF, BOOL showText)
{
    if (!DrawBackground(ThemeProgress, dc, 1, 0, rect))
        return FALSE;
    if (total == 0)
        return TRUE;
    RECT chunk = rect;
    InflateRect(&chunk, -3, -3);
    chunk.right = chunk.left + current * (chunk.right - chunk.left) / total;
    DrawBackground(ThemeProgress, dc, 3, 0, chunk);
    if (showText) {
        char text[32];
        std::snprintf(text, sizeof text, "%d%%", current * 100 / total);
        const COLORREF oldColor = SetTextColor(dc, uiGlobals.colorButtonText);
        const int oldMode = SetBkMode(dc, TRANSPARENT);
        DrawTextA(dc, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SetBkMode(dc, oldMode);
        SetTextColor(dc, oldColor);
    }
    return TRUE;
}

BOOL CVaroWinXPThemeManager::DrawComboDropButtonWinXP(HDC dc, RECT rect, BOOL disabled, BOOL dropped,
                                                      BOOL highlighted)
{
    const int state = disabled ? 4 : dropped ? 3 : highlighted ? 2 : 1;
    return DrawBackground(ThemeComboBox, dc, 1, state, rect);
}

BOOL CVaroWinXPThemeManager::DrawComboBorderWinXP(HDC dc, RECT rect, BOOL, BOOL dropped, BOOL highlighted)
{
    if (!m_themes[ThemeWindow])
        return FALSE;
    if (dropped || highlighted) {
        InflateRect(&rect, -1, -1);
        BrushHandle brush(CreateSolidBrush(uiGlobals.colorHighlight));
        FrameRect(dc, &rect, brush);
    }
    return TRUE;
}

void CVaroWinXPThemeManager::FillRebarPaneWinXP(HDC dc, CVaroBaseControlBar* bar, RECT clientRect)
{
    if (!m_drawThemeBackground || !m_themes[ThemeRebar] || !bar || !bar->m_hWnd) {
        FillRect(dc, &clientRect, uiGlobals.brushBarFace);
        return;
    }
    CWnd* frame = VaroGetParentFrame(bar);
    if (!frame)
        frame = bar->GetParent();
    RECT frameRect = {};
    GetWindowRect(frame ? frame->m_hWnd : bar->m_hWnd, &frameRect);
    MapWindowPoints(nullptr, bar->m_hWnd, reinterpret_cast<POINT*>(&frameRect), 2);
    clientRect.right = std::max(clientRect.right, frameRect.right);
    clientRect.bottom = std::max(clientRect.bottom, frameRect.bottom);
    if (!bar->IsFloating() && !bar->GetParentMiniFrame()) {
        clientRect.left = frameRect.left;
        clientRect.top = frameRect.top;
    }
    m_drawThemeBackground(m_themes[ThemeRebar], dc, 0, 0, &clientRect, nullptr);
}

BOOL CVaroWinXPThemeManager::DrawCheckBoxWinXP(HDC dc, RECT rect, BOOL highlighted, int checkState, BOOL enabled,
                                               BOOL pressed)
{
    const int c = std::clamp(checkState, 0, 2);
    int state = 1 + 4 * c;
    if (!enabled)
        state += 3;
    else if (pressed)
        state += 2;
    else if (highlighted)
        state += 1;
    return DrawBackground(ThemeButton, dc, 3, state, rect);
}

BOOL CVaroWinXPThemeManager::DrawRadioButtonWinXP(HDC dc, RECT rect, BOOL highlighted, BOOL checked, BOOL enabled,
                                                  BOOL pressed)
{
    int state;
    if (!enabled)
        state = checked ? 8 : 4;
    else if (pressed)
        state = checked ? 7 : 3;
    else
        state = 1 + (checked ? 4 : 0) + (highlighted ? 1 : 0);
    return DrawBackground(ThemeButton, dc, 2, state, rect);
}

int CVaroWinXPThemeManager::GetStandardWinXPTheme()
{
    wchar_t fileName[256] = {}, colorName[256] = {};
    if (!m_getCurrentThemeName || FAILED(m_getCurrentThemeName(fileName, 255, colorName, 255, nullptr, 0)))
        return -1;
    std::wstring path = fileName;
    std::wstring title = path.substr(path.find_last_of(L"\\/") == std::wstring::npos ? 0 : path.find_last_of(L"\\/") + 1);
    title = title.substr(0, title.find_last_of(L'.'));
    if (Lowered(title) != L"luna")
        return 0;
    if (m_getThemeColor && m_themes[ThemeButton]) {
        COLORREF hint = 0;
        if (FAILED(m_getThemeColor(m_themes[ThemeButton], 1, 0, TMT_ACCENTCOLORHINT, &hint)) || hint == 1)
            return 0;
    }
    const std::wstring color = Lowered(colorName);
    if (color == L"normalcolor")
        return 1;
    if (color == L"homestead")
        return 2;
    if (color == L"metallic")
        return Lowered(path).find(L"royale") == std::wstring::npos ? 3 : 0;
    return 0;
}
