// The recording window's commands that add labels at the cursor, regions
// over the selection and MIDI sampler loops. The markers live in the
// engine's audio object, so each addition is one undo step of the engine.
#include "WaveView.h"

#include <algorithm>
#include <cstdint>

#include "CoreResource.h"
#include "RecordingWindowResource.h"
#include "TarnwickApp.h"
#include "dialogs/AddAnchorDlg.h"
#include "dialogs/AddLoopDlg.h"
#include "dialogs/AppMessageBox.h"
#include "document/AudioDoc.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/windows/CmdUI.h"

namespace {

const uint64_t kFullSemitone = 4294967295u;
// The loop dialog's largest fine tuning.
const int kMaxCents = 99;

CString AutomaticName(UINT nIDFormat, int32_t& nCounter)
{
    CString format, name;
    format.LoadString(nIDFormat);
    name.Format(format, static_cast<int>(nCounter++));
    return name;
}

// Rounded to the nearest cent; a fraction that rounds up to a whole semitone
// stays at the largest tuning the loop dialog accepts, so that the dialog can
// be confirmed unchanged.
int FractionToCents(uint32_t nFraction)
{
    const uint64_t nCents = (static_cast<uint64_t>(nFraction) * 100 + 2147483647u) / kFullSemitone;
    return static_cast<int>(std::min<uint64_t>(nCents, kMaxCents));
}

uint32_t CentsToFraction(int nCents)
{
    return static_cast<uint32_t>(static_cast<uint64_t>(std::clamp(nCents, 0, kMaxCents)) * kFullSemitone / 100);
}

// The recording's list of that kind, or null after telling the user.
template <class List>
CComQIPtr<List> QueryList(IAudioObject* pAudio)
{
    CComQIPtr<List> list(pAudio);
    if (!list)
        AppMessageBox(IDS_COM_CLASS_MISSING);
    return list;
}

} // namespace

void CWaveView::AddLabel(ILabelList* pLabels, const CString& strName)
{
    const int64_t nCursor = GetCursorPosition();
    const CComBSTR name(strName);
    if (EditInOneStep(IDS_STEP_ADD_LABEL, [&](IAudioObject*) { return pLabels->Add(nCursor, name); }))
        RefreshMarkers();
}

void CWaveView::AddRegion(IMarkerList* pRegions, const CString& strName)
{
    const CSection selection = GetSelection();
    const CComBSTR name(strName);
    if (EditInOneStep(IDS_STEP_ADD_REGION,
                      [&](IAudioObject*) { return pRegions->Add(selection.m_nStart, selection.m_nEnd, name); }))
        RefreshMarkers();
}

void CWaveView::RefreshMarkers()
{
    if (m_display)
        m_display->RefreshMarkers();
    GetDocument()->UpdateAllViews(nullptr, HINT_PROPERTIES);
}

void CWaveView::OnAddLabel()
{
    if (auto labels = QueryList<ILabelList>(GetDocument()->m_pAudio))
        AddLabel(labels, AutomaticName(IDS_LABEL_NAME, m_nLabelCounter));
}

void CWaveView::OnAddLabelTitled()
{
    CAddAnchorDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    if (auto labels = QueryList<ILabelList>(GetDocument()->m_pAudio))
        AddLabel(labels, dlg.m_strName);
}

void CWaveView::OnAddRegion()
{
    if (!HasSelection())
        return;
    if (auto regions = QueryList<IMarkerList>(GetDocument()->m_pAudio))
        AddRegion(regions, AutomaticName(IDS_REGION_NAME, m_nRegionCounter));
}

void CWaveView::OnAddRegionTitled()
{
    if (!HasSelection())
        return;
    CAddAnchorDlg dlg(this);
    dlg.m_nRegionMode = 1;
    if (dlg.DoModal() != IDOK)
        return;
    auto regions = QueryList<IMarkerList>(GetDocument()->m_pAudio);
    if (!regions)
        return;
    // A titled region takes its number too: the automatic names that follow
    // count every region added.
    ++m_nRegionCounter;
    AddRegion(regions, dlg.m_strName);
}

void CWaveView::OnAddSamplerLoop()
{
    CAddLoopDlg dlg(this);
    auto loops = QueryList<ILoopList>(GetDocument()->m_pAudio);
    if (!loops)
        return;
    LONG nNote = 60, nFraction = 0;
    if (SUCCEEDED(loops->GetSamplerInfo(&nNote, &nFraction))) {
        dlg.m_nNote = std::clamp<int>(nNote, 0, 127);
        dlg.m_nFineTuning = FractionToCents(static_cast<uint32_t>(nFraction));
    }
    if (dlg.DoModal() != IDOK)
        return;
    // Outside the undo step: undoing the loop keeps the recording's tuning.
    loops->SetSamplerInfo(dlg.m_nNote, static_cast<LONG>(CentsToFraction(dlg.m_nFineTuning)));

    const CSection selection = GetSelection();
    const LONG nCount = dlg.GetLoopPlayCount();
    CAudioDoc* pDoc = GetDocument();
    const bool bAdded = EditInOneStep(IDS_STEP_ADD_LOOP, [&](IAudioObject*) -> HRESULT {
        if (dlg.m_bCrossfading && !pDoc->CrossfadeLoop(dlg.m_nCrossfadePercent, selection))
            return E_FAIL;
        return loops->AddCounted(selection.m_nStart, selection.m_nEnd, nCount);
    });
    if (bAdded)
        RefreshMarkers();
}

void CWaveView::OnCreateCDProjectFromRegions()
{
    if (auto* pApp = dynamic_cast<CTarnwickApp*>(AfxGetApp()))
        pApp->CreateCDProjectFromRegions(GetDocument()->m_pAudio);
}

void CWaveView::OnUpdateCreateCDProjectFromRegions(CCmdUI* pCmdUI)
{
    CComQIPtr<IMarkerList> regions(GetDocument()->m_pAudio);
    long nCount = 0;
    pCmdUI->Enable(regions && SUCCEEDED(regions->GetCount(&nCount)) && nCount > 0);
}
