#pragma once
// Identifiers of the resources of the audio document core.

#define IDD_WARNING                     106
#define IDD_PROGRESS                    329

#define IDC_WARNING_DONT_SHOW           513
#define IDC_WARNING_TEXT                514
#define IDC_PROGRESS_BAR                1047
#define IDC_PROGRESS_TEXT               1048

#define IDS_TEMP_DIR_FALLBACK           141
#define IDS_LABELS_NOT_SAVED            159
#define IDS_SAMPLE_FORMAT_NOT_SAVED     170
#define IDS_INSERT_AUDIO_FILE           187
#define IDS_CANNOT_SAVE_FILE            242
#define IDS_LOSSY_SAVE                  243
#define IDS_CLOSE_WIZARD                289
#define IDS_FORMAT_NOT_SUPPORTED        501
#define IDS_TASK_RESULT_LOST            3841
#define IDS_INTERPOLATE_FAILED          3842

// Names of the editing tasks (also the names of their undo steps).
#define IDS_REVERSING                   369
#define IDS_REMOVE_DC_OFFSET            395
#define IDS_MUTE                        500
#define IDS_PROCESSING                  224
#define IDS_INTERPOLATE                 138

// The audio document.
#define IDS_CLEANING_WIZARD             226
#define IDS_COM_CLASS_MISSING           353
#define ID_TASK_ABORT                   32812

// The wizard view's buttons.
#define IDS_WIZARD_NEXT                 223
#define IDS_WIZARD_PREVIOUS             273
#define IDB_WIZARD_PREVIOUS             286
#define IDB_WIZARD_NEXT                 287
#define IDB_WIZARD_START                355

// The file front end: filter texts and the open and save dialogs' templates.
#define IDI_PREVIEW_PLAY                232
#define IDI_PREVIEW_STOP                246
#define IDS_ALL_FILES_FILTER            311
#define IDS_ALL_KNOWN_FILTER            313
#define IDD_SAVE_OPTIONS                384
#define IDD_OPEN_PREVIEW                402
#define IDC_SAVE_OPTIONS                1035
#define IDC_PREVIEW_PLAY                1163
#define IDC_PREVIEW_STOP                1211

// The effect dialog: its two templates, presets and the More menus.
#define IDD_APPLY_TRANSFORM             320
#define IDD_EDIT_TRANSFORM              403
#define IDD_ADD_PRESET                  357
#define IDD_REMOVE_PRESET               398
#define IDR_PRESETS_MENU                275
#define IDR_VST_PRESETS_MENU            276
#define IDC_TRANSFORM_PREVIEW           1014
#define IDC_TRANSFORM_PRESETS           1028
#define IDC_TRANSFORM_PAGE_AREA         1037
#define IDC_TRANSFORM_BYPASS            1039
#define IDC_TRANSFORM_MORE              1041
#define IDC_TRANSFORM_TABS              1042
#define IDC_PRESET_NAME                 1061
#define IDC_PRESET_NAMES                1028
#define IDS_PLUGIN_INIT_FAILED          246
#define IDS_VST_BANK_FILTER             262
#define IDS_VST_PROGRAM_FILTER          263
#define IDS_VST_INIT_PROGRAM            264
#define IDS_RENAME_PROGRAM              265
#define IDS_UNABLE_TO_LOAD_FILE         266
#define IDS_UNABLE_TO_SAVE_FILE         267
#define IDS_FACTORY_PRESET_PREFIX       333
#define IDS_USER_PRESET_PREFIX          335
#define IDS_OVERWRITE_PRESET            339
#define IDS_PREVIEW                     385
#define IDS_STOP_PREVIEW                386
#define ID_ADD_PRESET                   32959
#define ID_REMOVE_PRESET                32960
#define ID_SAVE_BANK                    32962
#define ID_LOAD_BANK                    32963
#define ID_SAVE_PROGRAM                 32964
#define ID_LOAD_PROGRAM                 32966
#define ID_RENAME_PROGRAM               32967

// Plug-in hosting.
#define IDS_PLUGIN_FAILED               3840

// Normalize, sample format conversion and noise analysis.
#define IDD_NOISE_ANALYSIS              103
#define IDD_CONVERT_FORMAT              317
#define IDD_SAMPLE_FORMAT               373
#define IDD_NORMALIZE                   377
#define IDC_FORMAT_ADD_PRESET           1035
#define IDC_FORMAT_REMOVE_PRESET        1036
#define IDC_FORMAT_PRESETS              1075
#define IDC_FORMAT_SAMPLE_RATE          1076
#define IDC_FORMAT_RESOLUTION           1077
#define IDC_FORMAT_CHANNELS             1078
#define IDC_NORMALIZE_LEVEL             1079
#define IDC_FORMAT_DITHER               1082
#define IDC_NOISE_DONT_SHOW             1100
#define IDS_CONVERTING_FORMAT           132
#define IDS_NOISE_ANALYSIS              135
#define IDS_NORMALIZE                   391
#define IDS_NOISE_SELECTION_TOO_SHORT   620
#define ID_CONVERT_SAMPLE_FORMAT        1407
#define ID_NOISE_REDUCTION              1604

// Paste, mix paste and overwrite paste; inserting silence.
#define IDD_MIX_PASTE                   343
#define IDD_INSERT_SILENCE              382
#define IDC_INSERT_SILENCE_LENGTH       1081
#define IDC_MIX_PASTE_CLIPBOARD_LEVEL   1228
#define IDC_MIX_PASTE_SELECTION_LEVEL   1229
#define IDC_MIX_PASTE_MINIMUM           1230
#define IDC_MIX_PASTE_MAXIMUM           1231
#define IDC_MIX_PASTE_HEADER            1232
#define IDC_MIX_PASTE_CLIPBOARD_LABEL   1233
#define IDC_MIX_PASTE_SELECTION_LABEL   1234
#define IDS_OVERWRITE_PASTE             143
#define IDS_MIX_PASTE                   147
#define IDS_PASTE                       344
#define IDS_MIXER                       529

// Track splitting, saving regions as files, and the recording's tag and
// tempo pages.
#define IDD_META_TAG                    225
#define IDD_TRACK_SPLITTING             226
#define IDD_SAVE_REGIONS                234
#define IDD_TEMPO_KEY                   235
#define IDC_TAG_TITLE                   1120
#define IDC_TAG_ARTIST                  1121
#define IDC_TAG_ALBUM                   1122
#define IDC_TAG_YEAR                    1123
#define IDC_TAG_GENRE                   1124
#define IDC_TEMPO_NUMERATOR             1133
#define IDC_TEMPO_TEMPO                 1134
#define IDC_TEMPO_DENOMINATOR           1135
#define IDC_TEMPO_CALCULATE             1136
#define IDC_TEMPO_KEY                   1137
#define IDC_TEMPO_BEATS                 1138
#define IDC_TEMPO_NOTE                  1258
#define IDC_TEMPO_FINE_SPIN             1259
#define IDC_TEMPO_FINE_TUNING           1260
#define IDC_SPLIT_MIN_PAUSE             1121
#define IDC_SPLIT_REGIONS               1122
#define IDC_SPLIT_WINDOWS               1123
#define IDC_SPLIT_THRESHOLD             1124
#define IDC_SPLIT_MIN_TRACK             1221
#define IDC_REGIONS_FOLDER              1129
#define IDC_REGIONS_BROWSE              1130
#define IDC_REGIONS_TYPE                1131
#define IDC_REGIONS_PREFIX              1132
#define IDC_REGIONS_OPTIONS             1035
#define IDS_CHOOSE_TARGET_FOLDER        3850
#define IDS_SELECT_NEW_FOLDER           361
#define IDS_AUTO_TRACK_SPLITTING        172
#define IDS_TRACK_NAME                  173
#define IDS_NOTE_C                      541     // to 552 for B
#define ID_AUTO_TRACK_SPLITTING         32862
#define ID_SAVE_REGIONS_TO_FILES        32904
#define IDC_TRACK_DRAG                  1010    // cursors of the track list
#define IDC_TRACK_NO_DROP               1013

// The processing tools browser.
#define IDD_TRANSFORM_BROWSER           238
#define IDB_BROWSER_IMAGES              240
#define IDC_BROWSER_TREE                1137
#define IDC_BROWSER_LIST                1138
#define IDS_INTERNAL_TOOLS              201
#define IDS_DIRECTX_PLUGINS             202
#define IDS_CATEGORY_EFFECTS            203
#define IDS_CATEGORY_VOLUME             204
#define IDS_CATEGORY_ENHANCEMENT        205
#define IDS_VST_PLUGINS                 270

// Spectrogram and wavelet maps.
#define IDS_MAP_SPECTROGRAM_SUFFIX      278
#define IDS_MAP_FREQUENCY_CAPTION       318
#define IDS_MAP_INTENSITY_CAPTION       321
#define IDS_MAP_READOUT                 323
#define IDS_GENERATING_SPECTROGRAM      505
#define IDS_GENERATING_WAVELET          506
#define IDS_MAP_WAVELET_SUFFIX          507

// Statistics.
#define IDD_STATISTICS                  236
#define IDC_STATISTICS_LIST             1134
#define IDS_CHANNEL_FRONT_LEFT          161
#define IDS_CHANNEL_FRONT_RIGHT         162
#define IDS_CHANNEL_FRONT_CENTER        163
#define IDS_CHANNEL_LFE                 164
#define IDS_CHANNEL_BACK_LEFT           165
#define IDS_CHANNEL_BACK_RIGHT          166
#define IDS_CHANNEL_AUX_LEFT            167
#define IDS_CHANNEL_AUX_RIGHT           168
#define IDS_STATISTICS_RMS_POWER        190
#define IDS_STATISTICS_MINIMUM_PEAK     191
#define IDS_STATISTICS_MAXIMUM_PEAK     192
#define IDS_STATISTICS_AVERAGE          193
#define IDS_GATHERING_STATISTICS        194
#define IDS_STATISTICS_VALUE            195
#define IDS_STATISTICS_ZERO_CROSSINGS   196
#define IDS_STATISTICS_MAXIMUM_POSITION 197
#define IDS_STATISTICS_MINIMUM_POSITION 198
#define IDS_STATISTICS_ZERO_CROSSING_RATE 199

// The recording's properties.
#define IDS_PROPERTIES                  200
#define ID_EDIT_PROPERTIES              32860

// The spectrum window.
#define IDS_SPECTRUM_SUFFIX             508

// Effect chains: the chain's task name, the file dialogs' filter and the
// message about a file that is no chain.
#define IDS_EFFECT_CHAIN                150
#define IDS_CHAIN_FILE_FILTER           229
#define IDS_BAD_CHAIN_FILE              414

// Recording: the recording page (also the Cleaning Wizard's recording step),
// the Recording Console around it and the timer recording dialog.
#define IDD_RECORD_PAGE                 277
#define IDD_RECORD_CONSOLE              400
#define IDD_TIMER_RECORD                280
#define IDC_RECORD_SOURCE               1063
#define IDC_RECORD_VOLUME               1025
#define IDC_RECORD_POSITION             1143
#define IDC_RECORD_LEVEL                1144
#define IDC_RECORD_PEAK                 1070
#define IDC_RECORD_STATE                1187
#define IDC_RECORD                      1158
#define IDC_RECORD_PAUSE                1216
#define IDC_RECORD_DISCARD              1131
#define IDC_RECORD_TIMER                1165
#define IDC_RECORD_MARKER               1130
#define IDC_RECORD_RESET_PEAK           1102
#define IDC_RECORD_CORRECT_DC           1159
#define IDC_RECORD_RIAA                 1160
#define IDC_RECORD_MONITOR              1161
#define IDC_RECORD_CAPTION              1148
#define IDB_RECORD                      281
#define IDB_RECORD_PAUSE                282
#define IDB_RECORD_DISCARD              283
#define IDB_RECORD_MARKER               284
#define IDB_RECORD_TIMER                285
#define IDS_RECORDING_CONSOLE           276
#define IDS_START_TIME_PASSED           280
#define IDS_STATE_TIMER_RECORD          281
#define IDS_STATE_WAITING               282
#define IDS_STATE_RECORDING             283
#define IDS_STATE_PAUSED                284
#define IDS_RECORDING_FAILED            388
#define IDS_TOO_MANY_CHANNELS           389
#define IDS_CLIPPING                    504
#define IDS_NO_INPUT_LINES              528
// The captions of the recording page's switches.
#define IDS_SWITCH_CORRECT_DC           536
#define IDS_SWITCH_RIAA                 537
#define IDS_SWITCH_MONITOR              538
// The timer recording dialog's controls.
#define IDC_TIMER_START_NOW             1172
#define IDC_TIMER_START_ON_SIGNAL       1175
#define IDC_TIMER_START_AT_TIME         1173
#define IDC_TIMER_DATE                  1174
#define IDC_TIMER_TIME                  1171
#define IDC_TIMER_STOP_NEVER            1177
#define IDC_TIMER_STOP_ON_SILENCE       1103
#define IDC_TIMER_STOP_AFTER_LENGTH     1178
#define IDC_TIMER_SILENCE_SECONDS       1180
#define IDC_TIMER_MINUTES               1181
#define IDC_TIMER_SECONDS               1182
#define IDC_TIMER_THRESHOLD             1124
#define IDC_TIMER_SILENCE_SPIN          1186
#define IDC_TIMER_MINUTES_SPIN          1184
#define IDC_TIMER_SECONDS_SPIN          1185
#define IDC_TIMER_THRESHOLD_SPIN        1183
