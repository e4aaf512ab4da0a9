#pragma once
// The picture buttons, switches and toggle headers of a page's template get
// their captions and pictures from a table in the page's initialisation.
#include <initializer_list>

#include "dialogs/BaseDialog.h"

struct CPageButton
{
    int nID;
    LPCSTR lpszCaption; // null: no caption
    UINT nIDBitmap;     // 0: no picture
};

// Button alignments: the picture and caption centred, or at the left edge.
enum class ButtonAlign : long { Centre = 0, Left = 1 };

void SetUpButtons(CBaseDialog& page, std::initializer_list<CPageButton> buttons,
    ButtonAlign align = ButtonAlign::Centre);
