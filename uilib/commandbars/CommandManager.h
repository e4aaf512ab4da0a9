#pragma once
// Which image belongs to which command, so that a command shows the same
// picture on every toolbar and in every menu; and the user's menu choices:
// commands shown without image and user images chosen for menus.
#include <windows.h>

#include <map>
#include <vector>

class CVaroCommandManager
{
public:
    virtual ~CVaroCommandManager() = default;

    // -1 when the command has no image of that kind.
    int LookupImage(UINT command, BOOL user) const;
    // Ignored for commands 0 and -1, and when the command has an image of the other kind.
    void SetImage(UINT command, int image, BOOL user);
    void ClearUserImage(UINT command);
    void EnableMenuItemImage(UINT command, BOOL enable, int userImage = -1);
    BOOL IsMenuItemWithoutImage(UINT command) const;
    void ClearAll();
    void Shutdown() { ClearAll(); }

    BOOL LoadState(const char* profile = nullptr);
    BOOL SaveState(const char* profile = nullptr) const;

    // Off while the workspace loads saved state: loaded buttons do not
    // register their images.
    static inline BOOL registerImages = TRUE;

private:
    std::map<UINT, int> standardImages;
    std::map<UINT, int> userImages;
    std::vector<UINT> commandsWithoutImages;
    std::map<UINT, int> menuUserImages;
};

CVaroCommandManager* GetCommandManager();
