// The document's own processing that needs a dialog first.
#include "document/AudioDoc.h"

#include <memory>

#include "dialogs/NormalizeDlg.h"
#include "tasks/NormalizeTask.h"

BOOL CAudioDoc::Normalize(const CSection& section, int nChannelMask)
{
    CNormalizeDlg dlg;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    return StartNewTask(std::make_unique<CNormalizeTask>(m_pAudio, GetTaskDestination(), section.m_nStart,
                                                         section.m_nEnd, static_cast<uint32_t>(nChannelMask),
                                                         dlg.m_fGain));
}
