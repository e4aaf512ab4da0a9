#pragma once
// Identifiers of the main window's resources: its menus, toolbars and their
// pictures, the dialogs of its dialog bars, its bar captions and commands.

// Menus (the program's menu is IDR_MAINFRAME, 128).
#define IDR_CHANNELS_MENU               263

// Toolbar resources; the Standard toolbar's is IDR_MAINFRAME.
#define IDR_TRANSPORT_TOOLBAR           214
#define IDR_CHANNELS_TOOLBAR            261
#define IDR_EFFECTS_TOOLBAR             315
#define IDR_VOLUME_TOOLBAR              318
#define IDR_ENHANCEMENTS_TOOLBAR        320
// Pictures for menu entries that no toolbar carries.
#define IDR_MENU_IMAGES_TOOLBAR         324

// Their pictures.
#define IDB_TRANSPORT_TOOLBAR           264
#define IDB_STANDARD_TOOLBAR            265
#define IDB_CHANNELS_TOOLBAR            270
#define IDB_EFFECTS_TOOLBAR             317
#define IDB_VOLUME_TOOLBAR              322
#define IDB_ENHANCEMENTS_TOOLBAR        323
#define IDB_MENU_IMAGES                 326

// The dialogs of the Vertical Zoom toolbar and of the Volume (Output) pane.
#define IDD_ZOOM_BAR                    401
#define IDD_OUTPUT_VOLUME               406
#define IDC_OUTPUT_LEVEL                1223

// Captions of bars and panes, and texts of toolbar buttons.
#define IDS_EFFECT_CHAIN                150
#define IDS_REGION_LIST                 177
#define IDS_LABEL_LIST                  178
#define IDS_LEVEL_METERS                179
#define IDS_UNDO_BUTTON                 220
#define IDS_UNDO_ACTIONS                268
#define IDS_REDO_ACTIONS                269
#define IDS_STANDARD_TOOLBAR            230
#define IDS_TRANSPORT_TOOLBAR           231
#define IDS_ZOOM_TOOLBAR                232
#define IDS_CUSTOMIZE                   240
#define IDS_PLAYBACK_POSITION           241
#define IDS_FFT_ANALYZER                245
#define IDS_PHASE_CORRELATION           247
#define IDS_EFFECTS_TOOLBAR             408
#define IDS_VOLUME_TOOLBAR              410
#define IDS_ENHANCEMENTS_TOOLBAR        411
#define IDS_CHANNELS_TOOLBAR            521
#define IDS_OUTPUT_VOLUME               522

// Commands of the main window.
#define ID_FILE_NEW_RECORDING           1000
#define ID_FILE_NEW_CD_PROJECT          142
#define ID_IMPORT_CD_TRACKS             390
#define ID_WINDOW_CLOSE_ALL             503
#define ID_VIEW_LABEL_LIST              32866
#define ID_VIEW_REGION_LIST             32867
#define ID_VIEW_EFFECT_CHAIN            32892
#define ID_VIEW_FULL_SCREEN             32923
#define ID_VERTICAL_ZOOM_IN             32926
#define ID_VERTICAL_ZOOM_OUT            32928
#define ID_VIEW_CUSTOMIZE               32945
#define ID_PLUGIN_LIST                  32950
#define ID_VIEW_FFT_ANALYZER            32970
#define ID_VIEW_PHASE_CORRELATION       32971
#define ID_VIEW_PLAYBACK_POSITION       32972
#define ID_VIEW_LEVEL_METERS            32973
#define ID_VIEW_STANDARD_TOOLBAR        32980
#define ID_VIEW_TRANSPORT_TOOLBAR       32981
#define ID_VIEW_ZOOM_TOOLBAR            32982
#define ID_VIEW_EFFECTS_TOOLBAR         32989
#define ID_VIEW_ENHANCEMENTS_TOOLBAR    32990
#define ID_VIEW_VOLUME_TOOLBAR          32991
#define ID_EFFECT_MODULATOR             32997
#define ID_EFFECT_BROADBAND_NOISE       32998
#define ID_VIEW_CHANNELS_TOOLBAR        32999
#define ID_VIEW_OUTPUT_VOLUME           33000
#define ID_EFFECT_MULTIBAND_COMPRESSOR  33002

// The splash and About windows.
#define IDD_SPLASH                      104
#define IDD_ABOUT                       399
#define IDB_ABOUT_BANNER                360
#define IDB_ABOUT_SIDE                  306
#define IDC_VERSION_TEXT                1087
#define IDC_HOMEPAGE_LINK               1141
#define IDC_ABOUT_CLOSE                 1154
#define IDS_VERSION_FORMAT              131

// Help > Check for Updates: the update list's address and the window that
// shows its messages.
#define IDS_UPDATE_LIST_ADDRESS         290
#define IDS_NO_UPDATES                  429
#define IDS_UPDATE_CHECK_FAILED         433

// Help > Help Topics: a help file that is missing, or that no viewer shows.
#define IDS_HELP_FILE_MISSING           431
#define IDS_HELP_NOT_SHOWN              432
#define IDD_UPDATE_MESSAGES             328
#define IDC_UPDATE_DONT_SHOW            1003
#define IDC_UPDATE_PREVIOUS             1166
#define IDC_UPDATE_NEXT                 1129
#define IDC_UPDATE_BROWSER_PLACE        1222

// The offer to register the professional MP3 codec.
#define IDD_MP3_CHECK                   107
#define IDC_MP3_TEXT                    514
#define IDC_MP3_ASSOCIATE               517
#define IDC_MP3_LEAVE                   240
#define IDC_MP3_DONT_SHOW               513
#define IDS_MP3_ADMIN_RIGHTS            244

// Options > Device Settings: the recording and playback devices.
#define ID_DEVICE_SETTINGS              1405
#define IDD_DEVICE_SETTINGS             315
#define IDC_RECORDING_DEVICE            1082
#define IDC_PLAYBACK_DEVICE             1083
#define IDC_RECORDING_DEVICE_SETTINGS   1225
#define IDC_PLAYBACK_DEVICE_SETTINGS    1224
