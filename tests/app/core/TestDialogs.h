#pragma once

#define IDD_TEST_NAMES      9001
#define IDC_TEST_TWICE      9002
#define IDC_TEST_PLAIN      9003
#define IDC_TEST_GROUP      9004
#define IDC_TEST_IN_GROUP   9005
#define IDD_TEST_BAR        9010
#define IDC_TEST_BAR_BUTTON 32907

// Wizard pages and the dialog with the engine's controls.
#define IDD_TEST_PAGE_FIRST     9020
#define IDD_TEST_PAGE_SECOND    9030
#define IDD_TEST_PAGE_THIRD     9040
#define IDC_TEST_PAGE_LABEL     9021
#define IDC_TEST_PAGE_EDIT      9022
#define IDC_TEST_PAGE_MEMO      9023
#define IDC_TEST_PAGE_BUTTON    9024
#define IDD_TEST_CONTROLS       9050
#define IDC_TEST_PICTURE_BUTTON 9051
#define IDC_TEST_TOGGLE         9052
#define IDC_TEST_SWITCH         9053
#define IDC_TEST_SLIDER         9054
#define IDC_TEST_LABEL          9055

// A 2 x 1 bitmap of 32 bits, half transparent: (200, 100, 50) and
// (201, 101, 51), both at alpha 128.
#define IDB_TEST_HALF_ALPHA     9060
