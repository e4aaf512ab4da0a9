#pragma once
// Identifiers of the Cleaning Wizard's pages, their controls, pictures and texts.

// Pages: each page's id is its dialog template's.
#define IDD_IMPORT_PAGE                 109
#define IDD_FILE_OPEN_PAGE              110
#define IDD_EXPORT_PAGE                 112
#define IDD_RESTORATION_PAGE            243
#define IDD_CONNECTION_PAGE             404
#define IDD_FILE_EXPORT_PAGE            405

// The heading of every page.
#define IDC_WIZARD_HEADING              1168

// Import page.
#define IDC_IMPORT_RECORD_PLAYER        1145
#define IDC_IMPORT_TAPE_DECK            1146
#define IDC_IMPORT_FILE                 1147
#define IDC_IMPORT_HELP                 1148

// Connection page: one button per connection.
#define IDC_CONNECTION_DIRECT           1219
#define IDC_CONNECTION_PREAMPLIFIER     1220
#define IDC_CONNECTION_TAPE_DECK        1221

// File open page.
#define IDC_OPEN_FOLDERS                149
#define IDC_OPEN_FILES                  1139
#define IDC_OPEN_UP                     1163

// Restoration page.
#define IDC_RESTORE_DISPLAY             1027
#define IDC_RESTORE_RULER               1149
#define IDC_RESTORE_TRACKS              1008
#define IDC_RESTORE_TRACKS_LABEL        1214
#define IDC_RESTORE_TRACK_ADD           1188
#define IDC_RESTORE_TRACK_REMOVE        1189
#define IDC_RESTORE_TRACK_EDIT          1169
#define IDC_RESTORE_DENOISER            1144
#define IDC_RESTORE_DECLICKER           1145
#define IDC_RESTORE_DECLIPPER           1146
#define IDC_RESTORE_DECRACKLER          1147
#define IDC_RESTORE_DECLICK_AMOUNT      1138
#define IDC_RESTORE_DECRACKLE_AMOUNT    1139
#define IDC_RESTORE_DENOISE_AMOUNT      1140
#define IDC_RESTORE_DECLIP_AMOUNT       1141
#define IDC_RESTORE_PLAY_CURSOR         1163
#define IDC_RESTORE_PLAY_ALL            1212
#define IDC_RESTORE_STOP                1211
#define IDC_RESTORE_ZOOM_IN             1213
#define IDC_RESTORE_ZOOM_OUT            1215
#define IDC_RESTORE_INTERPOLATE         1217
#define IDC_RESTORE_REDETECT            1216
#define IDC_RESTORE_EFFECTS             1150
#define IDC_RESTORE_EFFECTS_LABEL       1151
#define IDC_RESTORE_EFFECT_ADD          1164
#define IDC_RESTORE_EFFECT_REMOVE       1165
#define IDC_RESTORE_EFFECT_EDIT         1166

// Export page.
#define IDC_EXPORT_BURN                 1152
#define IDC_EXPORT_FILES                1153

// File export page.
#define IDC_EXPORT_FOLDER                 1129
#define IDC_EXPORT_BROWSE                 1130
#define IDC_EXPORT_TYPE                   1131
#define IDC_EXPORT_ALBUM                  1132
#define IDC_EXPORT_OPTIONS                1133

// Pictures. Stop, play from cursor, edit, add, browse and options are the
// Batch Processing Wizard's pictures of the same numbers (BatchWizard.rc).
#define IDB_WIZARD_STOP                 288
#define IDB_WIZARD_PLAY_CURSOR          289
#define IDB_WIZARD_PLAY_ALL             290
#define IDB_WIZARD_ZOOM_IN              291
#define IDB_WIZARD_ZOOM_OUT             292
#define IDB_WIZARD_FILE                 293
#define IDB_WIZARD_TURNTABLE            294
#define IDB_WIZARD_TAPE_DECK            295
#define IDB_WIZARD_CONNECT              296
#define IDB_WIZARD_BURN                 297
#define IDB_WIZARD_SAVE                 298
#define IDB_WIZARD_EDIT                 300
#define IDB_WIZARD_ADD                  301
#define IDB_WIZARD_REDETECT             302
#define IDB_WIZARD_INTERPOLATE          303
#define IDB_WIZARD_BROWSE               349
#define IDB_WIZARD_OPTIONS              350

// Texts.
#define IDS_STEP_OUTPUT                 248
#define IDS_STEP_IMPORT                 258
#define IDS_STEP_RESTORATION            260
#define IDS_DEFAULT_ALBUM               286
#define IDS_ALBUM_FOLDER_EXISTS         287
#define IDS_CLEANING_AUDIO              288
#define IDS_NO_FORMAT_SETTINGS          527
