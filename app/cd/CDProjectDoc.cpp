#include "CDProjectDoc.h"

IMPLEMENT_DYNCREATE(CCDProjectDoc, CDocument)

void CCDProjectDoc::InsertTrack(LPCSTR lpszTitle, int nIndex, IUnknown* pAudio)
{
    const bool bBefore = nIndex >= 0 && nIndex < GetTrackCount();
    CCDTrack track;
    track.m_strTitle = lpszTitle ? lpszTitle : "";
    track.m_pAudio = pAudio;
    m_tracks.insert(m_tracks.begin() + (bBefore ? nIndex : 0), std::move(track));
    UpdateAllViews(nullptr, 0, nullptr);
}

int64_t CCDProjectDoc::GetTotalLength() const
{
    int64_t nTotal = 0;
    for (const CCDTrack& track : m_tracks) {
        CComQIPtr<IAudioReader> reader(track.m_pAudio);
        LONGLONG nLength = 0;
        if (reader && SUCCEEDED(reader->GetLength(&nLength)) && nLength > 0)
            nTotal += nLength;
    }
    return nTotal;
}
