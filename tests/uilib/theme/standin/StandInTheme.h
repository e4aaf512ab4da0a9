#pragma once
// Controls of the stand-in theme library used by the themed tests: which
// theme it reports, which classes it knows, and the calls it recorded.
#include <windows.h>

struct StandInDrawCall
{
    wchar_t themeClass[32];
    int part;
    int state;
    RECT rect;
    BOOL hasClip;
};

extern "C" {
// The theme file path and colour name GetCurrentThemeName reports; a null
// file makes it fail.
__declspec(dllimport) void WINAPI StandInSetTheme(const wchar_t* file, const wchar_t* colorName);
// The accent colour hint GetThemeColor reports, or a failure.
__declspec(dllimport) void WINAPI StandInSetAccentHint(COLORREF hint, BOOL fails);
// Classes OpenThemeData opens, comma separated, upper case; null: all.
__declspec(dllimport) void WINAPI StandInSetKnownClasses(const wchar_t* classes);
// BeginBufferedPaint hands out a memory DC of its own when enabled.
__declspec(dllimport) void WINAPI StandInEnableBufferedPaint(BOOL enable);
__declspec(dllimport) int WINAPI StandInDrawCallCount();
__declspec(dllimport) BOOL WINAPI StandInDrawCallAt(int index, StandInDrawCall* call);
// The DC of the last buffered paint and how it ended (-1: not ended).
__declspec(dllimport) HDC WINAPI StandInBufferedPaintDc();
__declspec(dllimport) int WINAPI StandInBufferedPaintUpdate();
// What the last DrawThemeTextEx drew; FALSE when nothing was drawn.
__declspec(dllimport) BOOL WINAPI StandInLastTextOnGlass(wchar_t* text, int size, DWORD* flags, DWORD* optionFlags,
                                                         int* glow, COLORREF* color);
__declspec(dllimport) void WINAPI StandInReset();

// The stand-in desktop composition library: composition is on until switched off.
__declspec(dllimport) void WINAPI StandInSetComposition(BOOL enabled);
}
