#pragma once
// The VST part of the plug-in list: every VST plug-in found in the folders
// the user listed, written to the registry where the plug-in menus read it.
#include "classlib/core/String.h"

// True when the file is a ".dll" for this program's processor that exports
// "VSTPluginMain" or "main". Its exports are read from the file: nothing of
// a library found in a folder runs before the user chooses it.
bool IsVstPlugIn(const CString& path);

// Lists the plug-ins of baseFolder + subFolder and of its sub-folders as
// values of the key plugInsKey + "\VST" + subFolder (HKEY_CURRENT_USER): the
// file name without ".dll", the full path as data. Linked folders are not
// followed, so a link back to a parent cannot make the search endless.
void ScanVstFolder(const CString& baseFolder, const CString& subFolder, const CString& plugInsKey);

// Tells the engine the folders of programKey + "\VST Directories" (the
// user's, or the machine's when the user lists none): it loads VST plug-ins
// from those folders only, whatever path a chain or preset names.
void PassVstFoldersToEngine(const CString& programKey);

// Rebuilds the list below programKey + "\Plug Ins\VST" (HKEY_CURRENT_USER)
// from the same folders, and tells the engine of them.
void RefreshVstPlugIns(const CString& programKey);
