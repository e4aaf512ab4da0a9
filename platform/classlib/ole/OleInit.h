#pragma once
// OLE start-up of the program's user-interface thread.
#include <ole2.h>

#include "classlib/ole/OleMessageFilter.h"

// Initialises OLE on the calling thread and registers the thread's message
// filter. FALSE when OLE cannot start (the program then stops).
BOOL AfxOleInit();
// Revokes the message filter and ends OLE on the thread; for the end of the
// program (once for every successful AfxOleInit).
void AfxOleTerm();
// The message filter AfxOleInit registered on this thread, or nullptr.
COleMessageFilter* AfxOleGetMessageFilter();
// ActiveX control hosting is always available in this class library; the
// call is kept so that start-up reads as the program intends.
void AfxEnableControlContainer();
