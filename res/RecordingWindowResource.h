#pragma once
// Identifiers of the recording window's resources: the waveform view's
// commands, pictures, context menu, messages and the numeric selection
// dialog.

// The channel pictures beside the waveform, one per channel position.
#define IDB_CHANNEL_RIGHT               329
#define IDB_CHANNEL_LFE                 330
#define IDB_CHANNEL_AUX_LEFT            331
#define IDB_CHANNEL_AUX_RIGHT           332
#define IDB_CHANNEL_BACK_LEFT           333
#define IDB_CHANNEL_BACK_RIGHT          334
#define IDB_CHANNEL_CENTER              335
#define IDB_CHANNEL_LEFT                336

#define IDR_WAVE_CONTEXT                380

// Define Selection Numerically.
#define IDD_SELECTION                   223
#define IDC_SELECTION_BEGIN             1113
#define IDC_SELECTION_END               1082
#define IDS_SELECTION_OUT_OF_RANGE      4121

// The vertical zoom box of the main window's zoom toolbar.
#define IDC_VERTICAL_ZOOM               1098

#define IDS_DELETE_NEEDS_ALL_CHANNELS   4100
// Names of the editing steps.
#define IDS_STEP_CUT                    4101
#define IDS_STEP_OVERWRITE_PASTE        4103
#define IDS_STEP_DELETE                 4104
#define IDS_STEP_CROP                   4105
#define IDS_STEP_INSERT_SILENCE         4106
#define IDS_STEP_RECORD                 4107
#define IDS_RECORD_LABEL_NAME           4108
#define IDS_UNDO_MENU_TEXT              4110
#define IDS_REDO_MENU_TEXT              4111
// The recording's format in the status bar.
#define IDS_FORMAT_RATE_BITS            4112
#define IDS_FORMAT_MONO                 4113
#define IDS_FORMAT_STEREO               4114
#define IDS_FORMAT_CHANNELS             4115

// Editing and clipboard.
#define ID_EDIT_OVERWRITE_PASTE         1106
#define ID_EDIT_MIX_PASTE               1107
#define ID_EDIT_DELETE                  1108
#define ID_EDIT_CROP                    1109
#define ID_EDIT_INSERT_SILENCE          32836
#define ID_VOLUME_MUTE                  1300
#define ID_FILE_INSERT_AUDIO            32954
#define ID_FILE_SAVE_SELECTION          32901
#define ID_SOUND_RECORD                 1400

// Transport.
#define ID_PLAY_FROM_CURSOR             1401
#define ID_PLAY_LOOPED                  1402
#define ID_PLAY_ALL                     1403
#define ID_PLAY_STOP                    1404
#define ID_PLAY_PAUSE                   275
#define ID_PLAY_REWIND                  252
#define ID_PLAY_FAST_FORWARD            239

// Working mode.
#define ID_MODE_SELECTION               328
#define ID_MODE_ZOOM                    324
#define ID_MODE_SCRUB                   32856

// Cursor.
#define ID_CURSOR_BEGIN                 1203
#define ID_CURSOR_END                   1204
#define ID_CURSOR_SELECTION_BEGIN       1209
#define ID_CURSOR_SELECTION_END         1206
#define ID_CURSOR_NEXT_LABEL            1207
#define ID_CURSOR_PREVIOUS_LABEL        1208

// Selection.
#define ID_SELECT_ALL                   1110
#define ID_SELECT_PREVIOUS              1111
#define ID_SELECT_VIEW                  1112
#define ID_SELECT_NUMERICALLY           1116
#define ID_SELECT_ZERO_CROSSINGS        1117
#define ID_CHANNEL_FIRST                32929
#define ID_CHANNEL_LAST                 32936
#define ID_SELECT_ALL_CHANNELS          512
#define ID_SELECT_START_AT_CURSOR       32872
#define ID_SELECT_END_AT_CURSOR         32873
#define ID_SELECT_TO_NEXT_LABEL         32889
#define ID_SELECT_FROM_PREVIOUS_LABEL   32890
#define ID_TOOLBAR_ALL                  304
#define ID_TOOLBAR_PREVIOUS             257

// View.
#define ID_VIEW_ALL                     1200
#define ID_VIEW_SELECTION               1201
#define ID_VIEW_PREVIOUS                1202
#define ID_ZOOM_IN                      158
#define ID_ZOOM_OUT                     211

// Time format.
#define ID_TIME_FORMAT_CLOCK            32907
#define ID_TIME_FORMAT_SAMPLES          32908
#define ID_TIME_FORMAT_SMPTE            32909
#define ID_TIME_FORMAT_BARS             32910

// Effects of the engine, one command per effect.
#define ID_VOLUME_ADJUST                1302
#define ID_VOLUME_CURVE                 1303
#define ID_VOLUME_FADES                 1304
#define ID_VOLUME_CHANNEL_MIXER         1305
#define ID_EFFECT_DYNAMIC_PROCESSOR     1500
#define ID_EFFECT_LIMITER               32974
#define ID_EFFECT_MULTIBAND_COMPRESSOR  33002
#define ID_EFFECT_ECHO                  1501
#define ID_EFFECT_REVERB                1502
#define ID_EFFECT_FLANGER               1503
#define ID_EFFECT_CHORUS                1504
#define ID_EFFECT_DISTORTION            33004
#define ID_EFFECT_HARMONIZER            1505
#define ID_EFFECT_TRANSPOSE             1506
#define ID_EFFECT_TIME_STRETCH          1507
#define ID_ENHANCE_CLICK_FILTER         1601
#define ID_ENHANCE_DECLIPPER            32958
#define ID_ENHANCE_PHONO_FILTER         32952
#define ID_ENHANCE_EQUALIZER            1605
#define ID_ENHANCE_STEREO_ENHANCER      32913
#define ID_ENHANCE_FREQUENCY_REBIRTH    1607

// The program's own processing and analysis.
#define ID_VOLUME_NORMALIZE             1301
#define ID_EFFECT_REVERSE               1119
#define ID_EFFECT_MODULATOR             32997
#define ID_ENHANCE_INTERPOLATE          1600
#define ID_ENHANCE_NOISE_ANALYSIS       1602
#define ID_ENHANCE_DC_OFFSET            1606
#define ID_ENHANCE_AUTO_NOISE_REDUCTION 32868
#define ID_ENHANCE_BROADBAND_NOISE      32998
#define ID_ANALYSIS_SPECTROGRAM         1700
#define ID_ANALYSIS_SPECTRUM            1701
#define ID_ANALYSIS_WAVELET             1702
#define ID_VIEW_STATISTICS              32912
// The Plug-Ins menu's entries.
#define ID_PLUGIN_FIRST                 5000
#define ID_PLUGIN_LAST                  5999

// Labels, regions and loops.
#define ID_ADD_LABEL                    32839
#define ID_ADD_LABEL_TITLED             33005
#define ID_ADD_REGION                   32861
#define ID_ADD_REGION_TITLED            33006
#define ID_ADD_SAMPLER_LOOP             33009
#define ID_CD_PROJECT_FROM_REGIONS      32918
#define IDS_STEP_ADD_LABEL              4116
#define IDS_STEP_ADD_REGION             4117
#define IDS_STEP_ADD_LOOP               4118
#define IDS_LABEL_NAME                  4119
#define IDS_REGION_NAME                 4120

