#pragma once
// The rule that one Tarnwick runs per computer: the first process holds a
// named mutex until it ends; a later one hands its command line to the
// first one's main window and ends without a window of its own.
#include <windows.h>

#include "AudioDrop.h"
#include "classlib/core/KernelHandle.h"
#include "classlib/core/String.h"

// Names shared with other processes.
extern const char kSingleInstanceMutexName[];
extern const char kMainWindowClassName[];
extern const char kSecondInstanceMessageName[];

// The numbers of the two registered messages; 0 until RegisterSharedMessages.
extern UINT g_nAudioDropMessage;
extern UINT g_nSecondInstanceMessage;
void RegisterSharedMessages();

// The first instance's part: the application opens the files of a command
// line that a second start handed over, as if it had been given them.
class IHandedOverCommandLine
{
public:
    virtual void OpenHandedOverCommandLine() = 0;

protected:
    ~IHandedOverCommandLine() = default;
};

class CSingleInstance
{
public:
    // TRUE when this process is the first one and now holds the mutex.
    BOOL Claim();
    void Close() { m_mutex.Reset(); }

private:
    KernelHandle m_mutex;
};

// What a second instance does: brings the first one's main window forward
// (restoring it when minimised) and, when it was given a command line,
// stores it under "General"/"LastCmdLine" and tells the first one. FALSE
// when no main window of the first instance was found.
BOOL HandOverToFirstInstance(const CString& strCommandLine);
