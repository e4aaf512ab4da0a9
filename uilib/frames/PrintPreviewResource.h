#pragma once
// Identifiers of the print preview's resources.

// The toolbar and its 16 x 16 pictures.
#define IDR_VARO_PRINT_PREVIEW 16960
// Carries only the picture of the two-pages state of the one/two pages button.
#define ID_VARO_PREVIEW_TWO_PAGES 16959
