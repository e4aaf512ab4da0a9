// The preferences pages, the VST folder list and the CDDB settings page.
#pragma once

#define IDD_VST_DIRECTORIES             113
#define IDD_VIEW_PAGE                   224
#define IDD_DIRECTORIES_PAGE            334
#define IDD_SPECTROGRAM_PAGE            337
#define IDD_WAVELET_PAGE                397
#define IDD_EDITOR_PAGE                 530
#define IDD_FREEDB_PAGE                 534

#define IDS_PREFERENCES                 326

// Directories.
#define IDC_TEMP_FOLDER                 1053
#define IDC_TEMP_BROWSE                 1054

// Editor.
#define IDC_ALLOW_CHANNEL_SELECTION     1119
#define IDC_SHOW_NOISE_HELP             1120
#define IDC_SHOW_ALL_WARNINGS           516
#define IDC_ENABLE_STARTUP_DIALOG       517
#define IDC_ENABLE_DRAG_AND_DROP        1121
#define IDC_CHECK_FOR_UPDATES           519

// View.
#define IDC_DB_VERTICAL_AXIS            518
#define IDC_USE_SKIN                    520
#define IDC_SHOW_SELECTION_GRID         519
#define IDC_GRID_LINE_COUNT             1236

// Spectrogram and wavelet.
#define IDC_MAP_WIDTH                   1055
#define IDC_MAP_HEIGHT_LIST             1059
#define IDC_MAP_PALETTE                 1060
#define IDC_WAVELET_HEIGHT              1057
#define IDC_WAVELET_COHERENCE           1059
#define IDC_WAVELET_LOWER_FREQ          1064
#define IDC_WAVELET_UPPER_FREQ          1062

// VST folders.
#define IDC_VST_FOLDER_LIST             1015

// CDDB.
#define IDC_CDDB_SERVER                 1267
#define IDC_CDDB_PORT                   1251
#define IDC_CDDB_USE_PROXY              1266
#define IDC_CDDB_PROXY_SERVER           1252
#define IDC_CDDB_PROXY_USER             1253
#define IDC_CDDB_PROXY_PASSWORD         1254
#define IDC_CDDB_PROXY_PORT             1255
