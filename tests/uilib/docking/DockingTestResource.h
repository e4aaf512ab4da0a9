#pragma once
// Resources of the docking tests.
#define IDD_TEST_DIALOG_BAR 1000
#define IDC_TEST_LEVEL 1001
#define IDC_TEST_RESET 1002
