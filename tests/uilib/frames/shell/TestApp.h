#pragma once
// The one application object of these tests: the wait cursor and the
// frames' idle work belong to it.
#include <windows.h>

#include "classlib/app/WinApp.h"

inline void EnsureTestApp()
{
    struct CTestApp : CWinApp
    {
        CTestApp() : CWinApp("Frames Shell Tests")
        {
            AfxWinInitState(GetModuleHandleA(nullptr), const_cast<LPSTR>(""), SW_SHOWNORMAL);
        }
    };
    static CTestApp app;
}
