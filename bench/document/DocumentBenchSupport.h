#pragma once
// What the document benches share: an application object with the program's
// profile that answers message boxes on the console, and running a task as a
// document's running task.

#include "classlib/app/WinApp.h"

class CAudioDoc;
class IAudioTask;

namespace bench {

// The program's profile, "Software\V-EKO\Tarnwick 5", which the document
// reads its settings from. Nobody is there to answer a message box in an
// unattended run: it is said on the console and answered with what changes
// nothing.
class CBenchApp : public CWinApp
{
public:
    explicit CBenchApp(const char* program);
    int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT) override;

private:
    const char* m_program;
};

// Runs the task as the document's running task, polled as a view polls it,
// and finishes it; false when the document refused it.
bool RunOnDocument(CAudioDoc& doc, IAudioTask* task);

} // namespace bench
