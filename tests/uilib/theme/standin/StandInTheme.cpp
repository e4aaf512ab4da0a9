// A stand-in for the Windows theme library: it reports a configurable theme,
// opens the classes it is told, and records what is drawn instead of drawing.
#include <windows.h>

#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

struct StandInDrawCall
{
    wchar_t themeClass[32];
    int part;
    int state;
    RECT rect;
    BOOL hasClip;
};

namespace {

std::wstring themeFile = L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles";
std::wstring themeColor = L"NormalColor";
bool nameFails = false;
COLORREF accentHint = RGB(0, 0, 255);
bool accentFails = false;
std::wstring knownClasses;
std::vector<std::wstring> openedClasses;
std::vector<StandInDrawCall> drawCalls;
bool bufferedPaintEnabled = false;
HDC bufferedDc = nullptr;
HBITMAP bufferedBitmap = nullptr;
HGDIOBJ bufferedPrevious = nullptr;
HDC bufferedTarget = nullptr;
RECT bufferedRect = {};
int bufferedUpdate = -1;
std::wstring lastText;
DWORD lastTextFlags = 0, lastOptionFlags = 0;
int lastGlow = 0;
COLORREF lastTextColor = 0;

std::wstring Upper(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towupper(c));
    return text;
}

bool Knows(const std::wstring& name)
{
    if (knownClasses.empty())
        return true;
    const std::wstring list = L"," + knownClasses + L",";
    return list.find(L"," + Upper(name) + L",") != std::wstring::npos;
}

// Theme handles are 1-based indexes into the opened classes.
const std::wstring* ClassOf(HANDLE theme)
{
    const auto index = reinterpret_cast<UINT_PTR>(theme);
    return index >= 1 && index <= openedClasses.size() ? &openedClasses[index - 1] : nullptr;
}

void CopyString(const std::wstring& text, wchar_t* buffer, int size)
{
    if (buffer && size > 0)
        lstrcpynW(buffer, text.c_str(), size);
}

} // namespace

extern "C" {

HANDLE WINAPI OpenThemeData(HWND, LPCWSTR classList)
{
    if (!classList || !Knows(classList))
        return nullptr;
    openedClasses.push_back(Upper(classList));
    return reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(openedClasses.size()));
}

HRESULT WINAPI CloseThemeData(HANDLE theme)
{
    return ClassOf(theme) ? S_OK : E_HANDLE;
}

HRESULT WINAPI DrawThemeBackground(HANDLE theme, HDC, int part, int state, const RECT* rect,
                                                        const RECT* clip)
{
    const std::wstring* name = ClassOf(theme);
    if (!name || !rect)
        return E_HANDLE;
    StandInDrawCall call = {};
    lstrcpynW(call.themeClass, name->c_str(), 32);
    call.part = part;
    call.state = state;
    call.rect = *rect;
    call.hasClip = clip != nullptr;
    drawCalls.push_back(call);
    return S_OK;
}

HRESULT WINAPI GetThemeColor(HANDLE theme, int, int, int property, COLORREF* color)
{
    if (!ClassOf(theme) || !color || property != 3823 || accentFails)
        return E_FAIL;
    *color = accentHint;
    return S_OK;
}

COLORREF WINAPI GetThemeSysColor(HANDLE, int index)
{
    return GetSysColor(index);
}

HRESULT WINAPI GetCurrentThemeName(LPWSTR file, int fileSize, LPWSTR color, int colorSize,
                                                        LPWSTR size, int sizeSize)
{
    if (nameFails)
        return E_FAIL;
    CopyString(themeFile, file, fileSize);
    CopyString(themeColor, color, colorSize);
    CopyString(L"NormalSize", size, sizeSize);
    return S_OK;
}

HANDLE WINAPI GetWindowTheme(HWND)
{
    return nullptr;
}

BOOL WINAPI IsThemeActive()
{
    return FALSE;
}

HRESULT WINAPI DrawThemeParentBackground(HWND, HDC, const RECT*)
{
    return E_NOTIMPL;
}

// The theme library's text options record, as Windows lays it out.
struct TextOptions
{
    DWORD dwSize, dwFlags;
    COLORREF crText, crBorder, crShadow;
    int iTextShadowType;
    POINT ptShadowOffset;
    int iBorderSize, iFontPropId, iColorPropId, iStateId;
    BOOL fApplyOverlay;
    int iGlowSize;
    void* pfnDrawTextCallback;
    LPARAM lParam;
};

HRESULT WINAPI DrawThemeTextEx(HANDLE theme, HDC, int, int, LPCWSTR text, int, DWORD flags, LPRECT,
                               const TextOptions* options)
{
    if (!ClassOf(theme) || !text || !options || options->dwSize != sizeof(TextOptions))
        return E_INVALIDARG;
    lastText = text;
    lastTextFlags = flags;
    lastOptionFlags = options->dwFlags;
    lastTextColor = options->crText;
    lastGlow = options->iGlowSize;
    return S_OK;
}

HANDLE WINAPI BeginBufferedPaint(HDC target, const RECT* rect, int, void*, HDC* paintDc)
{
    if (!bufferedPaintEnabled || !rect || !paintDc)
        return nullptr;
    bufferedTarget = target;
    bufferedRect = *rect;
    bufferedDc = CreateCompatibleDC(target);
    bufferedBitmap = CreateCompatibleBitmap(target, rect->right - rect->left, rect->bottom - rect->top);
    bufferedPrevious = SelectObject(bufferedDc, bufferedBitmap);
    bufferedUpdate = -1;
    *paintDc = bufferedDc;
    return reinterpret_cast<HANDLE>(bufferedDc);
}

HRESULT WINAPI EndBufferedPaint(HANDLE paint, BOOL update)
{
    if (reinterpret_cast<HDC>(paint) != bufferedDc || !bufferedDc)
        return E_HANDLE;
    bufferedUpdate = update;
    if (update)
        BitBlt(bufferedTarget, bufferedRect.left, bufferedRect.top, bufferedRect.right - bufferedRect.left,
               bufferedRect.bottom - bufferedRect.top, bufferedDc, 0, 0, SRCCOPY);
    SelectObject(bufferedDc, bufferedPrevious);
    DeleteObject(bufferedBitmap);
    DeleteDC(bufferedDc);
    return S_OK;
}

void WINAPI StandInSetTheme(const wchar_t* file, const wchar_t* colorName)
{
    nameFails = file == nullptr;
    themeFile = file ? file : L"";
    themeColor = colorName ? colorName : L"";
}

void WINAPI StandInSetAccentHint(COLORREF hint, BOOL fails)
{
    accentHint = hint;
    accentFails = fails != FALSE;
}

void WINAPI StandInSetKnownClasses(const wchar_t* classes)
{
    knownClasses = classes ? classes : L"";
}

void WINAPI StandInEnableBufferedPaint(BOOL enable)
{
    bufferedPaintEnabled = enable != FALSE;
}

int WINAPI StandInDrawCallCount()
{
    return static_cast<int>(drawCalls.size());
}

BOOL WINAPI StandInDrawCallAt(int index, StandInDrawCall* call)
{
    if (index < 0 || index >= static_cast<int>(drawCalls.size()) || !call)
        return FALSE;
    *call = drawCalls[index];
    return TRUE;
}

HDC WINAPI StandInBufferedPaintDc()
{
    return bufferedDc;
}

int WINAPI StandInBufferedPaintUpdate()
{
    return bufferedUpdate;
}

BOOL WINAPI StandInLastTextOnGlass(wchar_t* text, int size, DWORD* flags, DWORD* optionFlags, int* glow,
                                   COLORREF* color)
{
    if (lastText.empty())
        return FALSE;
    CopyString(lastText, text, size);
    *flags = lastTextFlags;
    *optionFlags = lastOptionFlags;
    *glow = lastGlow;
    *color = lastTextColor;
    return TRUE;
}

void WINAPI StandInReset()
{
    lastText.clear();
    drawCalls.clear();
    themeFile = L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles";
    themeColor = L"NormalColor";
    nameFails = false;
    accentHint = RGB(0, 0, 255);
    accentFails = false;
    knownClasses.clear();
    bufferedPaintEnabled = false;
}

} // extern "C"
