// The one place that turns the registered lists of import and export filters
// into filter objects: the best filter for one file or one extension, and
// what all filters offer to the file dialogs. Nothing is cached: each call
// reads the registry anew and creates every listed filter anew, on the
// calling thread's apartment.
#pragma once

#include "EngineServices.h"
#include "classlib/core/Collections.h"
#include "classlib/core/String.h"

// The export filter of the highest priority that supports the extension
// (without its dot), or null. The caller owns the returned reference.
IExportFilter* FindExportFilter(CString strExtension);

// Gives the filter the resolution to write. A filter that does not
// implement the call (the MP3 encoder) takes whatever it is given: only a
// refusal fails.
HRESULT SetExportSampleFormat(IExportFilter* pFilter, LONG nBits);

// The save dialog's filter text: each export filter's pair, repeated pairs
// once, then a closing "|".
CString BuildExportFilterString();

// The import filter of the highest priority that reads the file, or null.
// The caller owns the returned reference.
IImportFilter* FindImportFilter(LPCSTR lpszPath);

// Appends every import filter's extensions (each filter's from its last
// pattern to its first), as written and without duplicate checks.
void CollectImportExtensions(CStringList& extensions);

// The open dialog's filter text: the pair of all known types first, then each
// import filter's pair, then the pair of all files.
CString BuildImportFilterString();
