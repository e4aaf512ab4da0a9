#pragma once
// Identifiers of the main window's panes that follow the active recording
// window.

// The effect chain pane.
#define IDR_CHAIN_TOOLBAR               412
#define IDB_CHAIN_TOOLBAR               413
#define IDC_EFFECT_LIST                 1150
#define ID_CHAIN_ADD                    32894
#define ID_CHAIN_REMOVE                 32895
#define ID_CHAIN_APPLY                  32896
#define ID_CHAIN_SAVE                   32897
#define ID_CHAIN_PLAY                   32898
#define ID_CHAIN_STOP                   32899
#define ID_CHAIN_OPEN                   32900
