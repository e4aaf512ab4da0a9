#pragma once
// The optional mouse manager: the command that a double click runs in each
// kind of view. The program registers its views by name with an icon; the
// user picks the commands on the customisation sheet; the map is kept in the
// registry.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "classlib/core/Object.h"

class CVaroMouseManager : public CObject
{
    DECLARE_DYNCREATE(CVaroMouseManager)
public:
    // The one manager of the program; it registers itself.
    CVaroMouseManager();
    ~CVaroMouseManager() override;
    CVaroMouseManager(const CVaroMouseManager&) = delete;
    CVaroMouseManager& operator=(const CVaroMouseManager&) = delete;

    // A kind of view under its name, with the icon the customisation sheet shows.
    BOOL AddView(int viewId, const std::string& name, UINT iconId = 0);
    UINT GetViewDblClickCommand(int viewId) const;
    // Command 0 removes the view's command.
    void SetCommandForDblClick(int viewId, UINT command);
    int GetViewIdByName(const std::string& name) const;
    UINT GetViewIconId(int viewId) const;
    void GetViewNames(std::vector<std::string>& names) const;

    // The map from the registry; a missing or damaged value changes nothing.
    BOOL LoadState(const char* profile = nullptr);
    BOOL SaveState(const char* profile = nullptr) const;

private:
    std::map<std::string, int> viewsByName;
    std::map<int, UINT> commands;
    std::map<int, UINT> icons;
};

// The mouse manager, null until the program creates one.
CVaroMouseManager* GetMouseManager();
