#pragma once
// Identifiers of the demonstration frame's resources.

#define IDR_DEMO_MENU 130
#define IDR_DEMO_DOCUMENT_MENU 131
#define IDR_DEMO_FILEBAR 140
#define IDR_DEMO_EDITBAR 141
#define IDR_DEMO_MENU_BAR 150
// The MDI demonstration frame: its menu, keys and title, and the menu of its documents.
#define IDR_DEMO_MDI 132
#define IDR_DEMO_MDI_DOCUMENT 133
// The keys of the library demo's ribbon page.
#define IDR_DEMO_RIBBON_KEYS 134
// The library demo's dialog of open windows and its controls.
#define IDD_DEMO_WINDOWS 135
#define IDC_DEMO_WINDOWS_LIST 136
#define IDC_DEMO_WINDOWS_ACTIVATE 137
#define IDC_DEMO_WINDOWS_CLOSE 138
#define ID_DEMO_STATUS_TEXT 160

#define ID_DEMO_NEW 101
#define ID_DEMO_OPEN 102
#define ID_DEMO_SAVE 103
#define ID_DEMO_EXIT 104
#define ID_DEMO_RECENT_FIRST 111
#define ID_DEMO_RECENT_SECOND 112
#define ID_DEMO_UNDO 201
#define ID_DEMO_CUT 202
#define ID_DEMO_COPY 203
#define ID_DEMO_PASTE 204
#define ID_DEMO_FILE_BAR 301
#define ID_DEMO_EDIT_BAR 302
#define ID_DEMO_NORMALIZE 305
#define ID_DEMO_ABOUT 401
#define ID_DEMO_FULL_SCREEN 402
#define ID_DEMO_CUSTOMIZE 403
// Stands in the View menu for the frame's toolbars and panes.
#define ID_DEMO_BARS 404
// The macros a user tool's arguments and initial folder offer: each menu's
// first popup lists them, and a macro's string is what is typed.
#define IDR_DEMO_ARGUMENT_MACROS 170
#define IDR_DEMO_FOLDER_MACROS 171
#define IDR_DEMO_WAVE_CONTEXT 172
#define ID_DEMO_MACRO_FILE_PATH 501
#define ID_DEMO_MACRO_FILE_NAME 502
#define ID_DEMO_MACRO_FILE_FOLDER 503
