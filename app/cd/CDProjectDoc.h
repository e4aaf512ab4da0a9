#pragma once
// A CD project: the ordered tracks to burn on an audio CD, with the disc's
// and each track's CD-Text. A track is an audio file or an engine audio
// object. A project is never saved: it lives as long as its window.
#include <cstdint>
#include <vector>

#include "AudioCore.h"
#include "cdburn/CDTextInfo.h"
#include "cdburn/TrackEntry.h"
#include "classlib/com/ComPtr.h"
#include "classlib/core/String.h"
#include "classlib/docview/Document.h"

struct CCDTrack
{
    int32_t m_nLength = 0;  // frames at 44,100 Hz
    int32_t m_nPause = 0;   // frames of silence before the track, at 44,100 Hz
    CString m_strSourcePath; // a file track's audio file; empty for an audio object
    CComPtr<IAudioReader> m_pSource; // an audio-object track's audio; null for a file
    CCDTextInfo m_text;      // its title is the track's title
    CIndexMarks m_indexMarks = NoIndexMarks();
};

class CCDProjectDoc : public CDocument
{
    DECLARE_DYNCREATE(CCDProjectDoc)

public:
    CCDProjectDoc() = default;

    BOOL OnNewDocument() override;

    // Appends the audio file as a track titled by its name (or its metadata),
    // its length converted to 44,100 Hz. False, with nothing changed, when no
    // import filter reads it.
    BOOL AddFile(LPCSTR lpszPath);
    // Adds the audio as a new track before the track at nIndex, or at the
    // head of the list when nIndex names no track; the title is the name
    // without its extension.
    void InsertTrack(LPCSTR lpszName, int nIndex, IUnknown* pAudio);
    // Inserts a copy before the track at nIndex, or at the end when nIndex
    // names no track. The caller updates the views.
    void InsertTrackCopy(const CCDTrack& track, int nIndex);
    // The caller updates the views.
    void RemoveTrackAt(int nIndex);
    // Removes the tracks at the indices, given in ascending order.
    void RemoveTracks(const std::vector<int>& indices);

    int GetTrackCount() const { return static_cast<int>(m_tracks.size()); }
    const CCDTrack& GetTrack(int nIndex) const { return m_tracks.at(static_cast<size_t>(nIndex)); }
    const std::vector<CCDTrack>& GetTracks() const { return m_tracks; }
    CCDTextInfo& GetDiscText() { return m_discText; }

    // The length of all tracks together in frames at 44,100 Hz, pauses not counted.
    int64_t GetTotalLength() const;

    void OnBurnCD();
    void OnCDProperties();

protected:
    void OnUpdateBurnCD(CCmdUI* pCmdUI);
    void OnUpdateNeverEnabled(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

private:
    std::vector<CCDTrack> m_tracks;
    CCDTextInfo m_discText;
};

// Frames at the rate converted to 44,100 Hz (integer division; the low 32
// bits kept, as a track stores them).
int32_t ToCDFrames(int64_t nFrames, long nRate);
// The title a file or window name gives: after the last backslash, cut
// before the last dot.
CString TitleFromName(const CString& name);
