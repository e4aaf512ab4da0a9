#pragma once
// The command ids of tear-off menus: each sub-menu that the user can drag off
// as a floating toolbar needs an id of its own, under which its toolbar is
// made and found again. The manager hands ids out of a reserved range, counts
// the menu items that use each, and carries the id in the item's text while
// the menu exists as a Windows menu (the character 1, the decimal id, the
// character 1, then the label). The feature is optional: without a manager
// no menu can be torn off.
#include <windows.h>

#include <string>
#include <vector>

class CVaroTearOffManager
{
public:
    // The ids first..last (inclusive) are reserved for torn-off menus.
    CVaroTearOffManager(UINT first, UINT last);

    // The first id of the range not in use, now counted once; 0 when none is left.
    UINT GetFreeTearOffId();
    // Counts one more (or one less, never below 0) use of an id of the range.
    void SetInUse(UINT id, BOOL inUse);
    // Forgets the ids tagged in the menu and its sub-menus; every id without a menu.
    void Reset(HMENU menu);
    // Tags every sub-menu marked as a tear-off menu (MF_MENUBARBREAK) that has no id yet.
    void SetupTearOffMenus(HMENU menu);

    // The id tagged at the start of the text, which loses the tag; 0 for an untagged text.
    static UINT ExtractTearOffId(std::string& text);
    static void SetTearOffId(UINT id, std::string& text);

private:
    BOOL InRange(UINT id) const { return id >= firstId && id <= lastId && firstId != 0; }
    // FALSE once the range ran out.
    BOOL TagSubMenus(HMENU menu);

    UINT firstId;
    UINT lastId;
    std::vector<int> useCounts;
};

// The application's manager, or null while tear-off menus are off.
CVaroTearOffManager* GetTearOffManager();
void SetTearOffManager(CVaroTearOffManager* manager);
