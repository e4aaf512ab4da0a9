#pragma once
// What a frame of the library offers the bars docked in it: its dock
// manager. The library's frames derive from this, so that the docking code
// finds a frame's manager without knowing the frame classes.
class CVaroDockManager;

class CVaroDockSite
{
public:
    virtual ~CVaroDockSite() = default;
    virtual CVaroDockManager* GetDockManager() = 0;
};
