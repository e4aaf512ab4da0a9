// What the Batch Processing Wizard's pages share: their picture buttons, set
// up from one table, and the user's music folder they start from.
#pragma once

#include <span>

#include "classlib/core/String.h"

class CBaseDialog;

struct PageButton
{
    int nID;
    LPCSTR lpszCaption;
    UINT nIDBitmap;
};

// Gives every button of the table its caption and picture.
void SetUpPageButtons(CBaseDialog& page, std::span<const PageButton> buttons);

// The user's music folder; with bCreate it is made when it is missing.
CString UserMusicFolder(bool bCreate);
