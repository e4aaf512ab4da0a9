#include "Session.h"

namespace cdengine {

namespace {

// The index marks a track can carry besides index 1.
const size_t kMaxIndexMarks = 98;

bool IsWellFormed(const TrackLayout& track, int nPreviousEnd)
{
    if (track.nPauseStart != nPreviousEnd || track.nStart < track.nPauseStart || track.nDataEnd <= track.nStart ||
        track.nEnd != track.nDataEnd)
        return false;
    int nPrevious = track.nStart;
    for (const int nIndex : track.indexes) {
        if (nIndex <= nPrevious || nIndex >= track.nDataEnd)
            return false;
        nPrevious = nIndex;
    }
    return true;
}

} // namespace

void CDTrack::AddIndex(int nSector)
{
    if (m_layout.indexes.size() < kMaxIndexMarks)
        m_layout.indexes.push_back(nSector);
}

void CDSession::Initialize(int)
{
    m_tracks.clear();
    m_text = Ref<CDText>();
    m_catalog.clear();
}

void CDSession::AddTrack(ICDTrack* pTrack)
{
    if (auto* pOurs = dynamic_cast<CDTrack*>(pTrack))
        m_tracks.emplace_back(pOurs);
}

void CDSession::SetCDText(ICDText* pText)
{
    m_text = Ref<CDText>(dynamic_cast<CDText*>(pText));
}

bool CDSession::GetLayout(std::vector<TrackLayout>& layout) const
{
    layout.clear();
    if (m_tracks.empty() || m_tracks.size() > 99)
        return false;
    int nEnd = 0;
    for (const Ref<CDTrack>& track : m_tracks) {
        if (!IsWellFormed(track->Layout(), nEnd))
            return false;
        layout.push_back(track->Layout());
        nEnd = track->Layout().nEnd;
    }
    return true;
}

} // namespace cdengine
