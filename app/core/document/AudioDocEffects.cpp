// Effects and plug-ins applied from the document: the starters that create an
// effect, let the user set it up and start its task, the Plug-Ins menu built
// from the registry, and the repair of a short range.
#include "document/AudioDoc.h"

#include <utility>

CComPtr<IAudioWriter> CAudioDoc::GetTaskDestination()
{
    CComPtr<IAudioWriter> writer;
    m_pStorage.QueryInterface(&writer);
    return writer;
}

BOOL CAudioDoc::StartNewTask(std::unique_ptr<IAudioTask> pTask)
{
    if (!pTask || m_pRunningTask)
        return FALSE;   // the refused task goes with pTask
    return StartTask(pTask.release()) ? TRUE : FALSE;
}
