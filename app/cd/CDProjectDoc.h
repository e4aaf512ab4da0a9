#pragma once
// A CD project: the list of tracks to burn on an audio CD. For now the
// tracks that other windows hand over, each a title and its audio.
#include <cstdint>
#include <vector>

#include "AudioCore.h"
#include "classlib/com/ComPtr.h"
#include "classlib/core/String.h"
#include "classlib/docview/Document.h"

// One track of the project: its title and the engine audio object it burns.
struct CCDTrack
{
    CString m_strTitle;
    CComPtr<IUnknown> m_pAudio;
};

class CCDProjectDoc : public CDocument
{
    DECLARE_DYNCREATE(CCDProjectDoc)

public:
    CCDProjectDoc() = default;

    // Adds the audio as a new track before the track at nIndex, or at the
    // head of the list when nIndex names no track; the views show it.
    void InsertTrack(LPCSTR lpszTitle, int nIndex, IUnknown* pAudio);
    int GetTrackCount() const { return static_cast<int>(m_tracks.size()); }
    const CCDTrack& GetTrack(int nIndex) const { return m_tracks.at(static_cast<size_t>(nIndex)); }

    // The length of all tracks together, in frames.
    int64_t GetTotalLength() const;

private:
    std::vector<CCDTrack> m_tracks;
};
