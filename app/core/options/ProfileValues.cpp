#include "options/ProfileValues.h"

#include <windows.h>

#include "classlib/app/WinApp.h"
#include "classlib/core/ModuleState.h"

void ReadProfileInts(std::initializer_list<ProfileInt> values)
{
    for (const ProfileInt& value : values)
        *value.pValue = static_cast<int>(AfxGetApp()->GetProfileInt(value.pszSection, value.pszEntry, value.nDefault));
}

void WriteProfileInts(std::initializer_list<ProfileInt> values)
{
    for (const ProfileInt& value : values)
        AfxGetApp()->WriteProfileInt(value.pszSection, value.pszEntry, *value.pValue);
}

void FillPaletteCombo(HWND hCombo, int nSelected)
{
    for (const char* pszName : {"Color spectrum", "Black on white", "White on black", "Sepia"})
        ::SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszName));
    ::SendMessageA(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nSelected), 0);
}
