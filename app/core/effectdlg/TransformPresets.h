// Where the effect dialog keeps presets: one key per effect class under
// HKEY_CURRENT_USER, one value per preset holding the state bytes (up to
// kMaxBinaryState) or the path of a state file in the program's own folder.
#pragma once

#include "classlib/core/String.h"

// The user's presets, a key shared with other hosts of the same effects.
extern const char kUserPresetsPrefix[];
// The effect's last settings, kept as the single value kLastSettingsName.
extern const char kLastSettingsPrefix[];
extern const char kLastSettingsName[];

// A longer state goes to a file.
const unsigned kMaxBinaryState = 256;

// The folder of the state files ("V-EKO Tarnwick 5" in the application data
// folder), created when missing; empty when it cannot be had.
CString PresetFileFolder();
// Whether the path names a state file of ours: a ".pre" file directly in that
// folder. Only such files are ever overwritten or deleted.
bool IsOwnPresetFile(const CString& strPath);
