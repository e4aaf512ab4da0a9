#pragma once
// Identifiers of the UI library's own resources, linked into the program's
// resource module.

#define IDB_VARO_MENU_IMAGES_4 16129
#define IDB_VARO_MENU_IMAGES_24 17080

#define IDC_VARO_HAND 16919
#define IDC_VARO_TAB_DRAG_IN 17047
#define IDC_VARO_TAB_DRAG_OUT 17048
#define IDC_VARO_CALENDAR 17066
#define IDC_VARO_SPLIT_HORZ 30980
#define IDC_VARO_SPLIT_VERT 30981

#define IDI_VARO_USER_TOOL 16931

#define IDS_VARO_TOOLBAR_INTERNAL_ERROR 16008
#define IDS_VARO_CANNOT_COPY_BITMAP 16010
#define IDS_VARO_MENU_BAR 16006
