#pragma once

#define IDD_TEST_NAMES      9001
#define IDC_TEST_TWICE      9002
#define IDC_TEST_PLAIN      9003
#define IDC_TEST_GROUP      9004
#define IDC_TEST_IN_GROUP   9005
#define IDD_TEST_BAR        9010
#define IDC_TEST_BAR_BUTTON 32907
