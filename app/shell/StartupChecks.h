#pragma once
// What start-up checks of the machine and reads of the settings before the
// main window exists: the display's colour depth, the DirectX version and
// the program's own build.
#include <windows.h>

#include <cstdint>

// Colour planes times bits per pixel: below 15 the program cannot show its
// pictures.
bool IsColorDepthEnough(int nPlanes, int nBitsPerPixel);

// The DirectX version text as the registry holds it ("4.09.00.0904"): its
// second number must exceed 7. An empty text, or one that starts with ".",
// fails.
bool IsDirectXVersionEnough(const char* pszVersion);
// The installed DirectX, read from HKEY_LOCAL_MACHINE.
bool CheckDirectXVersion();

// The fixed part of the program file's version resource; all zero without one.
VS_FIXEDFILEINFO GetOwnVersion();
// The build number of the program's own file (the low word of its product
// version); 0 without a version resource.
uint16_t GetOwnBuildNumber();

bool IsWindowsVistaOrLater();
