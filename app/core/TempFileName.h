// The program's folders and new file names in them.
#pragma once

#include "classlib/core/String.h"

// The profile's "Directories"/"Temporary" folder, else the system's temporary folder.
CString GetTempFolderSetting();
void SetTempFolderSetting(const CString& strFolder);
// The user's application data folder without a trailing backslash, created
// when missing; empty when the system has none.
CString GetAppDataFolder();
// The user's music folder, the same way.
CString GetMyMusicFolder();
// folder\n.extension with n a random number, drawn again while a file of that
// name exists; the file itself is not created. An empty folder means
// GetTempFolderSetting, an empty extension "tmp".
CString MakeUniqueTempFileName(const CString& strFolder = CString(), const CString& strExtension = CString());
