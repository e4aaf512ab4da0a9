#pragma once
// The import of the recording named on the command line, begun before the
// main window is built, so that reading a long file and building the window
// overlap. The recording window that opens the same file takes the import
// over and only waits for what is still to read.
#include <windows.h>

#include <optional>

#include "AudioCore.h"
#include "classlib/com/ComPtr.h"

struct CStartedImport
{
    CComPtr<IImportFilter> m_pFilter;    // opened; its task writes into the storage
    CComPtr<IAudioStorage> m_pStorage;   // at the file's resolution
    long m_nRate = 0;
    short m_nChannels = 0;
    long m_nBits = 0;
};

// Only mono and stereo recordings of a known sample size are taken.
bool IsImportableFormat(long nRate, short nChannels, long nBits);

// Begins reading the file; does nothing when it cannot (the document then
// opens the file as it always does, with its messages).
void BeginEarlyImport(LPCSTR lpszPathName);
// The import begun for that file, handed over once; empty for any other.
std::optional<CStartedImport> TakeEarlyImport(LPCSTR lpszPathName);
// Stops and lets go of an import that no document took.
void DropEarlyImport();
