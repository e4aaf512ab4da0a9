#pragma once
// Resource identifiers of the effects' property pages, shared by
// EffectPages.rc and the code. A page's controls are numbered by the
// parameter they edit: parameter i has its trackbar or check box at
// kPageParameter + 10 * i, the text showing its value at + 1 and its
// caption at + 2.

#define kPageParameter 2000

// Dialogs, one per effect.
#define IDD_PHONO_FILTER_PAGE 200
#define IDD_CLICK_FILTER_PAGE 201
#define IDD_DECLIPPER_PAGE 202
#define IDD_NOISE_REDUCTION_PAGE 203
#define IDD_FREQUENCY_REBIRTH_PAGE 204
