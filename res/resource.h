#pragma once
// Identifiers of the program's resources.

#define IDR_MAINFRAME                   128
#define IDR_RECORDING                   129
#define IDR_SPECTROGRAM                 133
#define IDR_CDPROJECT                   136
#define IDR_CLEANING_WIZARD             279
#define IDR_BATCH_WIZARD                530

#define IDS_DIRECTX_REQUIRED            152
#define IDS_ALREADY_RUNNING             189
#define IDS_COLOR_DEPTH_TOO_LOW         430

#define IDD_IMPORT_PAGE                 109
#define IDS_STEP_IMPORT                 258
