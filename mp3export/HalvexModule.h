#pragma once
// CHalvexModule: the module object of Halvex.dll. The class library's server
// kit keeps the lock count, the cached class factory and the class entries;
// this adds the library's AppID entries and runs registration and removal
// under the system default locale.
#include <windows.h>

#include "classlib/com/ServerModule.h"

class CHalvexModule : public CServerModule
{
public:
    CHalvexModule();

    HRESULT RegisterServer();
    HRESULT UnregisterServer();
};

extern CHalvexModule g_halvexModule;
