#pragma once
// Least forms of library-wide services that the library's shut-down calls
// and that later parts of the library build out: the menu snapshots of the
// menu bar and the keyboard manager's cached accelerator tables.

// Snapshots of edited menus; none are kept yet, so there is nothing to close.
class CMenuHash
{
public:
    void CloseAll() {}
};

inline CMenuHash& GetMenuHash()
{
    static CMenuHash hash;
    return hash;
}

class CVaroKeyboardManager
{
public:
    static void FreeCachedTables() {}
};
