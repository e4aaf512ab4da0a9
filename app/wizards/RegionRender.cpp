#include "RegionRender.h"

#include "CleaningWizardResource.h"
#include "classlib/com/ComBSTR.h"
#include "document/AudioDoc.h"
#include "wizard/CleaningWizardData.h"

std::unique_ptr<CDXFilterTask> BuildRegionTask(CAudioDoc& document, IAudioWriter* pWriter, const CSection& region)
{
    if (!document.m_pAudio)
        return nullptr;
    CString strName;
    strName.LoadString(IDS_CLEANING_AUDIO);
    auto pTask = std::make_unique<CDXFilterTask>(strName, document.m_pAudio, pWriter, -1, region);
    if (const CleaningWizardData* pData = document.m_pWizardData) {
        for (const CComPtr<IUnknown>& transform : pData->m_restorationChain) {
            pTask->AddPlugIn(transform);
            if (CComQIPtr<IAudioTransform> audioTransform(transform); audioTransform)
                audioTransform->SetRange(region.m_nStart, region.m_nEnd);
        }
    }
    return pTask;
}

std::vector<CRegion> DocumentRegions(CAudioDoc& document)
{
    std::vector<CRegion> regions;
    CComQIPtr<IMarkerList> markers(document.m_pAudio);
    long nCount = 0;
    if (!markers || FAILED(markers->GetCount(&nCount)))
        return regions;
    for (long i = 0; i < nCount; ++i) {
        CRegion region;
        CComBSTR name;
        if (FAILED(markers->Get(i, &region.nStart, &region.nEnd, &name)))
            continue;
        region.strName = CString(name);
        regions.push_back(region);
    }
    return regions;
}
