#pragma once
// A plug-in's failure told to the program: the failing call's result and,
// as the calling thread's error information, the host's account of it (the
// text the program shows under its own message).
#include <windows.h>
#include <ole2.h>

#include <string>

// Sets text (when there is one) as the error information of a failed
// result for the interface iid; returns result.
HRESULT ReportPlugInFailure(HRESULT result, const std::string& text, REFIID iid) noexcept;
