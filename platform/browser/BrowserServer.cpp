// BrowserStandIn.dll: the browser stand-in, under the browser's own class
// identifier.
#include <windows.h>

#include "BrowserControl.h"
#include "classlib/com/ServerEntryPoints.h"

namespace {

const ServerClass kClasses[] = {
    {&CLSID_WebBrowser, nullptr, nullptr, "Tarnwick Web Browser Stand-in", "Apartment",
     &ComObject<CBrowserControl>::Create, ServerClassControl, nullptr, kControlMiscStatus},
};

CServerModule g_module(kClasses);

} // namespace

SERVER_DLL_ENTRY_POINTS(g_module)
