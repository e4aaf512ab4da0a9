#pragma once
// Identifiers of the test program's dialog templates.
#define IDD_DATA 100
#define IDC_NAME 1001
#define IDC_COUNT 1002
#define IDC_UNSIGNED 1003
#define IDC_GAIN 1004
#define IDC_RATIO 1005
#define IDC_FRAMES 1006
#define IDC_MODE_FIRST 1010
#define IDC_MODE_SECOND 1011
#define IDC_MODE_THIRD 1012
#define IDC_LOOP 1020
#define IDC_CHANNELS 1030
#define IDC_FORMAT 1031
#define IDC_DATE 1040

#define IDD_PAGE_ONE 200
#define IDD_PAGE_TWO 201
#define IDC_PAGE_VALUE 2001
#define IDS_PAGE_ONE 2100
#define IDS_PAGE_TWO 2101

#define IDD_SAVE_OPTIONS 300
#define IDC_OPTIONS 1035
