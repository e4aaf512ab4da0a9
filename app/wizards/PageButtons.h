// What the wizards' pages share: their picture buttons, switches and toggle
// headers, set up from one table, and the user's music folder they start from.
#pragma once

#include <initializer_list>
#include <span>

#include "classlib/core/String.h"

class CBaseDialog;

struct PageButton
{
    int nID;
    LPCSTR lpszCaption; // null: the template's caption stays
    UINT nIDBitmap;     // 0: no picture
};

// Where a button draws its picture and caption: centred, or at its left edge.
enum class ButtonAlign : long { Centre = 0, Left = 1 };

// Gives every button of the table its caption and picture.
void SetUpPageButtons(CBaseDialog& page, std::span<const PageButton> buttons, ButtonAlign align = ButtonAlign::Centre);
inline void SetUpPageButtons(CBaseDialog& page, std::initializer_list<PageButton> buttons,
    ButtonAlign align = ButtonAlign::Centre)
{
    SetUpPageButtons(page, std::span<const PageButton>(buttons.begin(), buttons.size()), align);
}

// The user's music folder; with bCreate it is made when it is missing.
CString UserMusicFolder(bool bCreate);
