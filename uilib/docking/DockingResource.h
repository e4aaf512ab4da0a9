#pragma once
// Identifiers of the docking bars' own texts, linked into the program's
// resource module with the rest of the UI library's.

// A bar's own menu.
#define IDS_VARO_BAR_FLOATING 16040
#define IDS_VARO_BAR_DOCKING 16041
#define IDS_VARO_BAR_AUTO_HIDE 16042
#define IDS_VARO_BAR_HIDE 16043
