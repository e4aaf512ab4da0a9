// The document's own processing that needs a dialog first.
#include "document/AudioDoc.h"

#include <memory>

#include "dialogs/ConvertFormatDlg.h"
#include "dialogs/NormalizeDlg.h"
#include "tasks/ConvertFormatTask.h"
#include "tasks/DCOffsetTask.h"
#include "tasks/NormalizeTask.h"
#include "tasks/ReverseTask.h"
#include "classlib/windows/CmdUI.h"

BOOL CAudioDoc::Normalize(const CSection& section, int nChannelMask)
{
    CNormalizeDlg dlg;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    return StartNewTask(std::make_unique<CNormalizeTask>(m_pAudio, GetTaskDestination(), section.m_nStart,
                                                         section.m_nEnd, static_cast<uint32_t>(nChannelMask),
                                                         dlg.m_fGain));
}

BOOL CAudioDoc::Reverse(const CSection& section, int nChannelMask)
{
    return StartNewTask(std::make_unique<CReverseTask>(m_pAudio, GetTaskDestination(), section.m_nStart,
                                                       section.m_nEnd, static_cast<uint32_t>(nChannelMask)));
}

BOOL CAudioDoc::RemoveDCOffset(const CSection& section, int nChannelMask)
{
    return StartNewTask(std::make_unique<CDCOffsetTask>(m_pAudio, GetTaskDestination(), section.m_nStart,
                                                        section.m_nEnd, static_cast<uint32_t>(nChannelMask)));
}

void CAudioDoc::OnConvertSampleFormat()
{
    CConvertFormatDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    // The whole recording goes through the storage object itself, which
    // quantises to the chosen resolution as the task writes.
    StartNewTask(std::make_unique<CConvertFormatTask>(m_pAudio, m_pStorage, dlg.m_nSampleRate, dlg.m_nChannels,
                                                      static_cast<short>(dlg.m_nResolution),
                                                      static_cast<short>(dlg.m_nDitherMode)));
}

void CAudioDoc::OnUpdateConvertSampleFormat(CCmdUI* pCmdUI)
{
    // The conversion replaces the whole recording, which a running task reads.
    pCmdUI->Enable(!m_pRunningTask);
}
