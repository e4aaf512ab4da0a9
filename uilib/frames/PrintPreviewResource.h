#pragma once
// Identifiers of the print preview's resources.

// The toolbar and its 16 x 16 pictures in 16 colours, and in high colour.
#define IDR_VARO_PRINT_PREVIEW 16960
#define IDB_VARO_PRINT_PREVIEW_HC 16957
// Carries only the picture of the two-pages state of the one/two pages button.
#define ID_VARO_PREVIEW_TWO_PAGES 16959
