// A long operation on audio whose work runs on a worker thread while the user
// interface polls it. The owner deletes tasks through this interface, and
// only once IsRunning is false.
#pragma once

#include "Section.h"
#include "classlib/core/String.h"

class IAudioTask
{
public:
    virtual ~IAudioTask() = default;
    // True when the work was started.
    virtual bool Start() = 0;
    // Asks the work to stop as soon as it can; it may still run for a while.
    virtual void Abort() = 0;
    virtual bool IsRunning() = 0;
    // 0.0 at the start to 1.0 at the end.
    virtual float GetProgress() = 0;
    // Shown while the task runs and used as the name of its undo step.
    virtual CString GetName() = 0;
    // The range of the document that the task's result replaces; false: none.
    virtual bool GetResultSection(CSection& section);
    // Runs once on the user-interface thread after the work has ended.
    virtual void Finish();
};
