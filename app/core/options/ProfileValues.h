// Whole-number settings of the application's profile that a page reads when
// it is made and writes on OK, listed once per page as a table.
#pragma once

#include <windows.h>

#include <initializer_list>

struct ProfileInt
{
    const char* pszSection;
    const char* pszEntry;
    int nDefault;
    int* pValue;
};

void ReadProfileInts(std::initializer_list<ProfileInt> values);
void WriteProfileInts(std::initializer_list<ProfileInt> values);

// The colour sets of the spectrogram and wavelet maps, in palette order.
void FillPaletteCombo(HWND hCombo, int nSelected);
