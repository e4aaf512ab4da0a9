// "CD Track Extraction": lists the tracks of the audio CD in the chosen
// drive, names them from the disc's CD-Text or, when the user agrees, from a
// CDDB lookup, previews a track through the playback device, lets the user
// rename tracks and edit the album data, and reads the selected tracks into
// the caller's audio writer, one part per track.
//
// After OK the caller reads the tracks (disc order; the extract mark tells
// which ones reached the writer whole, in that order) and the album strings.
// A read error is reported; the track it hit and the ones after it are not
// marked, so the caller never takes a part that ended early.
#pragma once

#include <vector>

#include "CDDB.h"
#include "CDReadTask.h"
#include "CDTrackInfo.h"
#include "cdengine/CDEngine.h"
#include "dialogs/BaseDialog.h"
#include "frames/ListCtrl.h"

class CExtractionDlg : public CBaseDialog
{
public:
    explicit CExtractionDlg(IAudioWriter* pWriter, CWnd* pParentWnd = nullptr);
    ~CExtractionDlg() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    std::vector<CCDTrackInfo> m_tracks;
    CString m_strAlbum;
    CString m_strArtist;
    CString m_strGenre;
    CString m_strYear;

protected:
    void OnOK() override; // Extract
    void OnCancel() override;
    void OnPreview();
    void OnSelectDevice();
    LRESULT OnDeviceChange(WPARAM wParam, LPARAM lParam);
    void OnTimer(UINT_PTR nIDEvent);
    void OnTrackClick(NMHDR* pNotify, LRESULT* pResult);
    void OnTrackChanged(NMHDR* pNotify, LRESULT* pResult);
    void OnTrackDoubleClick(NMHDR* pNotify, LRESULT* pResult);
    void OnAlbumChanged();
    void OnArtistChanged();
    void OnYearChanged();
    void OnGenreEdited();
    void OnGenreSelected();

    DECLARE_MESSAGE_MAP()

private:
    // Reads the disc in the current drive anew: tracks, titles, album data,
    // and the offer of a lookup when the disc has no CD-Text.
    void Refresh();
    bool ReadToc(bool& bHasCDText);
    void FillTrackList();
    // Names the album and its tracks from CDDB; message on failure.
    bool LookUpAlbum();
    // Throws CCDDBException; false when the user cancels the album choice.
    bool FetchAlbum(CCDDBRecord& record);
    // The track starts and lead-out of the disc read last, for the lookup;
    // throws CCDDBException when it holds no audio track.
    std::vector<CCDDBTrackPosition> DiscPositions() const;
    void TakeAlbum(const CCDDBRecord& record);

    void UseDevice(int nIndex);
    // The track of the list's selection mark; -1 without one.
    int MarkedTrack() const;
    bool IsAudioTrack(int nTrack) const;
    void StartPreview(int nTrack);
    void StopPreview();
    void RenameTrack();
    // Unmarks the tracks that did not reach the writer whole and says so.
    void ReportReadError();

    CCDDB m_cddb;
    CVaroListCtrl m_trackList;
    CComPtr<IAudioWriter> m_pWriter;
    cdengine::Owned<cdengine::IEngine> m_pEngine;
    cdengine::Owned<cdengine::IDevice> m_pDevice;
    unsigned char m_toc[cdengine::kTocBytes] = {};
    // Declared after the device they read from, so they stop before it goes.
    CCDReadTask m_previewTask;
    CCDReadTask m_extractionTask;
    // The tracks (indexes into m_tracks) handed to the extraction, in order.
    std::vector<size_t> m_extracting;
    bool m_bPreviewing = false;
};
