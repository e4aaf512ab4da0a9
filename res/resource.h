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

// The child frame's status panes (their strings are width templates) and texts.
#define IDS_PANE_SELECTION              149
#define IDS_PANE_VIEW                   155
#define IDS_PANE_PROPERTIES             200
#define IDS_PANE_TASK_PROGRESS          218
#define IDS_PANE_TASK_NAME              233
#define IDS_PANE_TIME_REMAINING         236
#define IDS_PANE_CURSOR                 349
#define IDS_PANE_TRACK_SELECTION        374
#define IDS_WORD_VIEW                   157
#define IDS_WORD_SELECTION              210
#define IDS_EMPTY_RECORDING             213
#define IDS_TASK_PROGRESS_FORMAT        237
#define IDS_TASK_NAME_FORMAT            259
#define IDS_TIME_SECONDS                271
#define IDS_TIME_SECOND                 274
#define IDS_TIME_MINUTES                277
#define IDS_TIME_MINUTE                 300
#define IDS_TIME_AND                    302
#define IDS_TIME_REMAINING              306
#define IDS_TIME_NOT_AVAILABLE          308
#define IDS_WORD_CURSOR                 355

// The CD project window's status texts.
#define IDS_CD_TRACK_SELECTION          303
#define IDS_CD_TOTAL_DURATION           309

// The Batch Processing Wizard: its first page (dialog and step name share the id) and its title.

// The application's own commands.
#define ID_FILE_NEW_RECORDING           1000
#define ID_FILE_NEW_CD_PROJECT          142
#define ID_IMPORT_CD_TRACKS             390
#define ID_CLEANING_WIZARD              32917
#define ID_REFRESH_PLUGINS              32949
#define ID_BATCH_WIZARD                 33003
#define ID_PREFERENCES                  332
#define ID_VST_DIRECTORIES              32955
#define ID_CHECK_FOR_UPDATES            32995
