// Renders a section of a recording through a chain of plug-ins (DirectX
// filters, effect transforms, VST plug-ins through the engine's host) into a
// writer: a plug-in graph run by the document as its running task.
#pragma once

#include <cstdint>

#include "EngineServices.h"
#include "Section.h"
#include "classlib/com/ComPtr.h"
#include "plugins/PlugInGraph.h"
#include "tasks/AudioTask.h"

class CDXFilterTask : public IAudioTask
{
public:
    // Takes its own references on the source and the writer; nChannelMask
    // -1 processes every channel.
    CDXFilterTask(const CString& strName, IUnknown* pSource, IAudioWriter* pWriter, int nChannelMask,
                  const CSection& section);
    CDXFilterTask(const CDXFilterTask&) = delete;
    CDXFilterTask& operator=(const CDXFilterTask&) = delete;

    // Appends a plug-in to the chain, with a reference of the task's own.
    void AddPlugIn(IUnknown* pPlugIn);

    bool Start() override;
    void Abort() override;
    // Stops the graph once the whole section went through, or once a
    // plug-in failed.
    bool IsRunning() override;
    float GetProgress() override;
    CString GetName() override;
    // Only a task that went through the whole section offers its result:
    // the output of a failed or aborted one is partial.
    bool GetResultSection(CSection& section) override;
    // Tells the user when a plug-in failed.
    void Finish() override;

private:
    void StopAtEnd();

    CPlugInGraph m_graph;
    CComPtr<IAudioReader> m_pReader;
    CComPtr<IAudioWriter> m_pWriter;
    CString m_strName;
    CSection m_section;
    bool m_bAborted = false;
    int m_nChannelMask;
    bool m_bCompleted = false;
    bool m_bFailed = false;
    int64_t m_nPosition;
};
