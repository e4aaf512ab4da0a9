#pragma once
// Identifiers of the Batch Processing Wizard's resources: its pages, its
// folder dialogs, its progress dialog and its texts.

#define IDD_IMPORT_FOLDER               351
#define IDD_CREATE_FOLDER               352
#define IDD_BATCH_PROCESS               353
#define IDD_BATCH_SOURCE_PAGE           531
#define IDD_BATCH_TARGET_PAGE           533

// The source tree's pictures: folder, open folder, file, selected file.
#define IDB_BATCH_TREE                  240
#define IDB_BATCH_ADD                   301
#define IDB_BATCH_ADD_FOLDER            347
#define IDB_BATCH_CREATE_FOLDER         348
#define IDB_BATCH_REMOVE                283
#define IDB_BATCH_PREVIEW               289
#define IDB_BATCH_STOP                  288

#define IDS_STEP_BATCH_SOURCE           531
#define IDS_STEP_BATCH_TARGET           532
#define IDS_BATCH_WIZARD_TITLE          534
#define IDS_NO_FORMAT_SETTINGS          527
#define IDS_IMPORT_FILES                535
#define IDS_BATCH_START                 539
#define IDS_TARGET_EXISTS               555
#define IDS_TARGET_IS_SOURCE            556
#define IDS_CREATE_TARGET_FOLDER        557
#define IDS_CANNOT_CREATE_FOLDER        558
#define IDS_BATCH_FILES_FAILED          559

// Import Folder
#define IDC_IMPORT_FOLDER_TREE          1103
#define IDC_IMPORT_FOLDER_TYPE          1248
#define IDC_IMPORT_FOLDER_SUBDIRS       1249
// Create New Folder
#define IDC_NEW_FOLDER_NAME             1250
// Processing Files
#define IDC_BATCH_TOTAL_PROGRESS        1251
#define IDC_BATCH_FILE_PROGRESS         1252
// The source page
#define IDC_BATCH_SOURCE_TREE           1247
#define IDC_BATCH_ADD_FILES             1239
#define IDC_BATCH_ADD_FOLDER            1240
#define IDC_BATCH_CREATE_FOLDER         1241
#define IDC_BATCH_REMOVE_ITEM           1242
#define IDC_BATCH_PREVIEW               1163
#define IDC_BATCH_STOP                  1211
// The target page
#define IDC_BATCH_EFFECTS_HEADING       1170
#define IDC_BATCH_EFFECTS               1150
#define IDC_BATCH_ADD_EFFECT            1164
#define IDC_BATCH_REMOVE_EFFECT         1165
#define IDC_BATCH_EDIT_EFFECT           1166
#define IDC_BATCH_LOAD_CHAIN            1167
#define IDC_BATCH_FORMAT_HEADING        1254
#define IDC_BATCH_FILE_TYPE_LABEL       1253
#define IDC_BATCH_FILE_TYPE             1131
#define IDC_BATCH_OPTIONS               1133
#define IDC_BATCH_KEEP_FORMAT           300
#define IDC_BATCH_RATE_LABEL            1241
#define IDC_BATCH_RATE                  1076
#define IDC_BATCH_RATE_UNIT             1245
#define IDC_BATCH_RESOLUTION_LABEL      1242
#define IDC_BATCH_RESOLUTION            1077
#define IDC_BATCH_RESOLUTION_UNIT       1246
#define IDC_BATCH_CHANNELS_LABEL        1243
#define IDC_BATCH_CHANNELS              1119
#define IDC_BATCH_DITHERING_LABEL       1244
#define IDC_BATCH_DITHERING             1082
#define IDC_BATCH_FOLDER_HEADING        1171
#define IDC_BATCH_TARGET_FOLDER         1129
#define IDC_BATCH_BROWSE                1130

#define IDB_BATCH_EDIT                  300
#define IDB_BATCH_BROWSE                349
#define IDB_BATCH_OPTIONS               350
#define IDB_BATCH_LOAD_CHAIN            354
#define IDB_BATCH_START                 355
