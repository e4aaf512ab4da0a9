// What the burn worker asks of the burner dialog's thread.
#pragma once

#include <windows.h>

const UINT WM_BURN_STATUS = WM_APP + 1;   // wParam: string id
const UINT WM_BURN_PROGRESS = WM_APP + 2; // wParam: percent
const UINT WM_BURN_MESSAGE = WM_APP + 3;  // wParam: string id, lParam: error code; answers once closed
const UINT WM_BURN_WAIT = WM_APP + 4;     // answers IDOK once a blank disc is in, or IDCANCEL
const UINT WM_BURN_ENDED = WM_APP + 5;    // wParam: the dialog's result
