// "CD Burner": burns queued tracks to blank CDs, as many copies as asked.
// Tracks are rendered one after the other into temporary files of 44,100 Hz
// stereo (staging, polled by a timer); a worker thread then lays out one
// session from the rendered files and writes it once per copy. The worker
// never shows a window itself: it asks the dialog's thread by message for
// status texts, progress, messages and the wait for a blank disc.
#pragma once

#include <atomic>
#include <list>
#include <thread>

#include "cdburn/CDTextInfo.h"
#include "cdburn/TrackEntry.h"
#include "cdengine/CDEngine.h"
#include "dialogs/BaseDialog.h"

class CCDBurnerDlg : public CBaseDialog
{
public:
    explicit CCDBurnerDlg(CWnd* pParentWnd = nullptr);
    // Waits for a running burn to end and deletes the temporary files.
    ~CCDBurnerDlg() override;

    // The CD-Text of the disc (index -1, with its catalog number) or of the
    // track at that burn position (0 the first). False without a CD-Text object.
    BOOL SetCDText(const CCDTextInfo& text, int nIndex);
    // Queue a track rendered from an engine audio object or from an audio file
    // (whose length in frames at 44,100 Hz the caller knows). Pauses are frames
    // at 44,100 Hz; the first track's pause is always 0 on the disc. Index
    // marks: 99 entries ended by -1, or null. False when the track cannot be
    // rendered; it is then not queued.
    BOOL QueueAudioObject(IUnknown* pAudio, int32_t nPause, const int32_t* pIndexMarks);
    BOOL QueueFile(LPCSTR lpszPath, int32_t nLength, int32_t nPause, const int32_t* pIndexMarks);
    // For callers that render a track themselves: the entry's task writes its file.
    void QueueEntry(CTrackEntry entry);

    BOOL OnInitDialog() override;

protected:
    // A rendered track file: a header, then 4 bytes a frame.
    static constexpr LONGLONG kRenderedHeaderBytes = 48;

    void OnOK() override; // Burn
    void OnCancel() override;
    void OnTimer(UINT_PTR nIDEvent);
    void OnDeviceSelected();
    LRESULT OnDeviceChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnWorkerStatus(WPARAM wParam, LPARAM lParam);
    LRESULT OnWorkerProgress(WPARAM wParam, LPARAM lParam);
    LRESULT OnWorkerMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnWorkerWaitForMedium(WPARAM wParam, LPARAM lParam);
    LRESULT OnWorkerEnded(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void FillSpeeds();
    cdengine::Owned<cdengine::IDevice> GetDevice(int nIndex) const;
    CTrackEntry NewEntry(int32_t nPause, const int32_t* pIndexMarks);
    void Append(CTrackEntry entry);
    bool FinishRendering(CTrackEntry& entry);
    void StopStaging();
    void SetStatus(UINT nIDString);

    // The worker thread and what it asks of the dialog's thread.
    void BurnWorker();
    int RunCopies();
    bool BurnSession(int& nErrorCode);
    bool WriteSectors(cdengine::IDevice& device, int32_t nSectors, FILE* pFile);
    void ShowMessage(UINT nIDString, int nCode = 0);
    bool WaitForMedium();
    void ReportStatus(UINT nIDString);

    cdengine::Owned<cdengine::IEngine> m_pEngine;
    cdengine::Owned<cdengine::ICDText> m_pCDText;
    CString m_strCatalog;
    int m_nSelectedDevice = -1;
    int m_nSelectedSpeed = 0;
    std::list<CTrackEntry> m_rendered;
    std::list<CTrackEntry> m_pending;
    int64_t m_nTotalLength = 0;
    int64_t m_nRenderedLength = 0;
    int m_nCopies = 1;
    bool m_bWriteCDText = true;
    int32_t m_nWritten = 0;
    int32_t m_nTotalSectors = 0;

    std::thread m_worker;
    std::atomic<bool> m_bBurning{false};
    std::atomic<bool> m_bAbortRequested{false};
};

// The label of a write speed in KB/s: "%dX" with speed / 176.4 rounded half up.
CString FormatWriteSpeed(int nSpeed);
// The copies to burn for what the copies field holds: 1 to 50.
int ClampCopies(int nCopies);
// The sectors that the tracks take on a disc: each track's pause (none before
// the first) and its audio, each rounded up to whole sectors, as laid out.
int64_t DiscSectors(const std::list<CTrackEntry>& tracks);
