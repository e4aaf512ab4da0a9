#pragma once
// Identifiers of CD projects and burning: the project window's menu, toolbar
// and texts, the CD properties and the CD burner.

#define IDR_CD_PROJECT_TOOLBAR          342
#define IDB_CD_PROJECT_TOOLBAR          266

#define ID_CD_BURN                      389
#define ID_CD_PROPERTIES                33001
#define ID_CD_DELETE_TRACKS             32816
#define ID_CD_IMPORT_FILE               32819
#define ID_CD_PLAY                      1401
#define ID_CD_STOP                      1404

#define IDS_CD_COLUMN_TITLE             238
#define IDS_CD_COLUMN_BEGIN             250
#define IDS_CD_COLUMN_END               253
#define IDS_CD_COLUMN_DURATION          256
#define IDS_CD_BURN_BUTTON              330

// The CD burner.
#define IDD_CD_BURNER                   273
#define IDC_BURN_DEVICE                 1016
#define IDC_BURN_PROGRESS               1017
#define IDC_BURN_SPEED                  1018
#define IDC_BURN_STATUS                 1020
#define IDC_BURN_STAGING                1022
#define IDC_BURN_COPIES                 1115
#define IDC_BURN_COPIES_SPIN            1116
#define IDC_BURN_CD_TEXT                1225
#define IDS_CD_NO_SPACE                 151
#define IDS_CD_SPEED_FORMAT             392
#define IDS_CD_INITIALIZING             420
#define IDS_CD_FIXING_MEDIA             422
#define IDS_CD_WRITING_LEAD_IN          423
#define IDS_CD_WRITING                  424
#define IDS_CD_WRITING_LEAD_OUT         425
#define IDS_CD_BURN_ERROR               426
#define IDS_CD_NO_DEVICE                427
#define IDS_CD_BUFFER_UNDERRUN          428
#define IDS_CD_RENDER_FAILED            3880
#define IDS_CD_NOTHING_TO_BURN          3881

// CD properties.
#define IDD_CD_PROPERTIES               407
#define IDC_CD_PERFORMER                1014
#define IDC_CD_SONGWRITER               1015
#define IDC_CD_COMPOSER                 1016
#define IDC_CD_ARRANGER                 1017
#define IDC_CD_MESSAGE                  1018
#define IDC_CD_DISC_ID                  1019
#define IDC_CD_TITLE                    1120
#define IDC_CD_CATALOG                  1121
#define IDC_CD_GENRE                    1124
#define IDC_CD_UPC                      1227

// CD track extraction and the choice among albums that a CDDB query found.
#define IDD_CD_EXTRACTION               394
#define IDC_EXTRACT_TRACKS              1008
#define IDC_EXTRACT_DEVICE              1009
#define IDC_EXTRACT_PREVIEW             1014
#define IDC_EXTRACT_PROGRESS            1045
#define IDC_EXTRACT_CURRENT             1046
#define IDC_EXTRACT_ARTIST              1121
#define IDC_EXTRACT_YEAR                1123
#define IDC_EXTRACT_GENRE               1124
#define IDC_EXTRACT_ALBUM               1255
#define IDD_CHOOSE_ALBUM                356
#define IDC_ALBUM_LIST                  1139
#define IDC_ALBUM_TRACKS                1008
#define IDS_CD_TRACK_FORMAT             3882
#define IDS_CD_COLUMN_TRACK_TYPE        3883
#define IDS_CD_TRACK_AUDIO              3884
#define IDS_CD_TRACK_DATA               3885
#define IDS_CD_NOT_AUDIO                3886
#define IDS_CD_ASK_LOOKUP               3887
#define IDS_CDDB_FAILED                 3888
#define IDS_CD_READ_ERROR               3889
#define IDS_CD_UNREADABLE               3890
