#pragma once
// Identifiers of the small shared dialogs: labels and regions, sampler
// loops, CD track titles and the wait for a blank disc.

#define IDD_WAIT_FOR_MEDIUM             114
#define IDD_RENAME_TRACK                358
#define IDD_ADD_ANCHOR                  359
#define IDD_ADD_LOOP                    360

#define IDC_ANCHOR_NAME                 1048
#define IDC_TRACK_TITLE                 1257
#define IDC_LOOP_NOTE                   1258
#define IDC_LOOP_FINE_SPIN              1259
#define IDC_LOOP_FINE_TUNING            1260
#define IDC_LOOP_INFINITE               1261
#define IDC_LOOP_COUNTED                1262
#define IDC_LOOP_COUNT                  1263
#define IDC_LOOP_COUNT_SPIN             1264
#define IDC_LOOP_CROSSFADE              1265
#define IDC_LOOP_CROSSFADE_PERCENT      1266
#define IDC_LOOP_CROSSFADE_SPIN         1267

#define IDS_ADD_REGION_MARKER           3860
