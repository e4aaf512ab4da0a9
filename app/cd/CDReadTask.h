// Reads tracks of an audio CD sector by sector on its worker thread and
// writes each track to an audio writer as 44.1 kHz stereo floats, one
// BeginWrite/EndWrite per track. A read error or an abort ends the run; the
// tracks that were read to their end are counted in TracksCompleted.
#pragma once

#include <atomic>
#include <vector>

#include "AudioCore.h"
#include "CDTrackInfo.h"
#include "cdengine/CDEngine.h"
#include "classlib/com/ComPtr.h"
#include "classlib/com/SafeArray.h"
#include "tasks/BaseTask.h"

class CCDReadTask final : public CBaseTask
{
public:
    ~CCDReadTask() override;

    // The device is not owned; the tracks are copied; the writer is held.
    void SetTracks(cdengine::IDevice* pDevice, const std::vector<CCDTrackInfo>& tracks, IAudioWriter* pWriter);

    float GetProgress() override;
    CString GetName() override { return CString(); }

    // The track being read; an empty one once the run is past the last.
    CCDTrackInfo GetCurrentTrack() const;
    // How many tracks, from the head of the list, reached the writer whole.
    int TracksCompleted() const { return m_nCurrentTrack; }
    // False when a sector could not be read.
    bool ReadSucceeded() const { return !m_bReadFailed; }

protected:
    void Run() override;

private:
    // Reads one track; false when a read failed or the task was aborted.
    bool ReadTrack(const CCDTrackInfo& track, cdengine::ReadRequest& request, CComSafeArray& block);

    cdengine::IDevice* m_pDevice = nullptr;
    std::vector<CCDTrackInfo> m_tracks;
    CComPtr<IAudioWriter> m_pWriter;
    uint32_t m_nTotalSectors = 0;
    std::atomic<uint32_t> m_nSectorsRead{0};
    std::atomic<int> m_nCurrentTrack{0};
    std::atomic<bool> m_bReadFailed{false};
};
