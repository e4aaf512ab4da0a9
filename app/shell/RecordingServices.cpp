#include "RecordingServices.h"

#include <algorithm>

#include "ViewLink.h"
#include "resource.h"
#include "document/AudioDoc.h"
#include "classlib/app/WinApp.h"
#include "classlib/docview/DocTemplate.h"

CRecordingServices* CRecordingServices::Get()
{
    return dynamic_cast<CRecordingServices*>(AfxGetApp());
}

IAudioObject* CRecordingServices::GetClipboard()
{
    if (!m_clipboard)
        CreateEngineObject(CLSID_AudioObject, IID_IAudioObject, &m_clipboard.p);
    return m_clipboard;
}

void CRecordingServices::SetClipboard(IAudioObject* pAudio, int32_t nChannelMask)
{
    m_clipboard = pAudio;
    m_nClipboardMask = nChannelMask;
}

int64_t CRecordingServices::GetClipboardLength()
{
    LONGLONG nLength = 0;
    CComQIPtr<IAudioReader> reader(GetClipboard());
    if (!reader || FAILED(reader->GetLength(&nLength)))
        return 0;
    return nLength;
}

void CRecordingServices::AddLinkedPane(CViewLink* pPane)
{
    m_linkedPanes.push_back(pPane);
}

void CRecordingServices::RemoveLinkedPane(CViewLink* pPane)
{
    m_linkedPanes.erase(std::remove(m_linkedPanes.begin(), m_linkedPanes.end(), pPane), m_linkedPanes.end());
}

void CRecordingServices::SetActiveView(CView* pView)
{
    m_pActiveView = pView;
    for (CViewLink* pPane : m_linkedPanes)
        pPane->LinkView(pView);
}

void CRecordingServices::RefreshLinkedPanes()
{
    for (CViewLink* pPane : m_linkedPanes)
        pPane->RefreshLink();
}

void CRecordingServices::UpdateAllRecordings()
{
    CWinApp* pApp = AfxGetApp();
    for (POSITION templatePos = pApp->GetFirstDocTemplatePosition(); templatePos;) {
        CDocTemplate* pTemplate = pApp->GetNextDocTemplate(templatePos);
        if (pTemplate->m_nIDResource != IDR_RECORDING)
            continue;
        for (POSITION docPos = pTemplate->GetFirstDocPosition(); docPos;) {
            if (auto* pDoc = static_cast<CAudioDoc*>(pTemplate->GetNextDoc(docPos)))
                pDoc->UpdateAllViews(nullptr, HINT_SETTINGS_CHANGED);
        }
    }
    // The label and region lists show positions in the chosen time format.
    RefreshLinkedPanes();
}
