#pragma once
// Snapshots of the menu bar's buttons, one per menu the bar has shown, so
// that switching back to a menu brings back the user's edits to it without
// rebuilding it from the Windows menu. Context menus edited on the Menu page
// of the customisation sheet keep their popup's items here too, and their
// popups come back with them. Each snapshot lives in a private
// temporary file that the system deletes when its handle is closed, so
// nothing of it outlives the process.
#include <windows.h>

#include <map>
#include <memory>

class CFile;
class CVaroToolBar;

class CMenuHash
{
public:
    CMenuHash();
    virtual ~CMenuHash();

    // Stores the bar's current buttons for the menu, replacing an older
    // snapshot; FALSE (and no snapshot) for a bar without buttons or when
    // the file cannot be written.
    BOOL SaveMenuBar(HMENU menu, CVaroToolBar* bar);
    // Replaces the bar's buttons by the menu's snapshot; FALSE, the bar
    // unchanged, when there is none or it cannot be read.
    BOOL LoadMenuBar(HMENU menu, CVaroToolBar* bar);
    BOOL RemoveMenu(HMENU menu);
    void CloseAll();

private:
    std::map<HMENU, std::unique_ptr<CFile>> snapshots;
};

CMenuHash& GetMenuHash();
