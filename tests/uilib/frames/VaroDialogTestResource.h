#pragma once
// Identifiers of the themed dialog tests' resources.

#define IDD_VARO_TEST 3000
#define IDC_VARO_LABEL 3001
#define IDC_VARO_CHECK 3002
#define IDC_VARO_EDIT 3003
#define IDC_VARO_PRESS 3004
