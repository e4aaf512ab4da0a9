// What the shell folder controls share: the system's small icons, the
// file-system path and display text of an item-ID list, and the one form in
// which the controls tell their parent what happened.
#pragma once

#include <windows.h>
#include <shlobj.h>

#include "classlib/core/String.h"

class CWnd;

// Events in wParam of the controls' WM_NOTIFY to their parent (the NMHDR's
// id and code are 0, its source window the control).
enum FolderControlEvent : UINT {
    kFolderEventChosen = 1000,        // a file (list) or folder (combo) was chosen
    kFolderEventClicked = 1001,       // the user clicked an item of the list
    kFolderEventFolderChanged = 1002, // the list shows another folder
};

void NotifyFolderEvent(CWnd& control, UINT nEvent);

// The system image list of small icons (shared: never destroy it).
HIMAGELIST GetSystemSmallImageList();

// The list's file-system path, empty for a virtual item.
CString GetPathOfList(LPCITEMIDLIST pList);

// Display name and small system icon index of an absolute list.
struct ShellItemLook
{
    CString strName;
    int nIcon = 0;
};
ShellItemLook GetShellItemLook(LPCITEMIDLIST pAbsolute);
