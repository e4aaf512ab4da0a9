// Telling the user that a plug-in failed: the program's message naming the
// plug-in, with the plug-in host's account of what happened beneath it.
#pragma once

#include "AudioCore.h"
#include "classlib/core/String.h"

// The calling thread's error information, as a failing plug-in call left
// it; empty when there is none.
CString TakePlugInFault();

// The plug-in failure message for the plug-in of that name, with the fault
// (when there is one) beneath it.
void ShowPlugInFailure(LPCSTR lpszName, const CString& strFault);

// Why an effect did not join a preview or a run, or why it stopped: its start
// in the format, asked once more. A plug-in its host gave up (it crashed or
// hung) answers E_ABORT, its host's account left as the thread's error
// information.
HRESULT StartInFormat(IUnknown* pEffect, long nRate, short nChannels);
// The same in the reader's format.
HRESULT StartInFormatOf(IUnknown* pEffect, IAudioReader* pReader);
