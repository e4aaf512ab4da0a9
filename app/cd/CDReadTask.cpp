#include "CDReadTask.h"

#include <objbase.h>

#include "classlib/com/SafeArray.h"
#include "tasks/ConvertPcm16ToFloat.h"

namespace {

const int kFramesPerSector = cdengine::kFramesPerSector;
const int kSamplesPerSector = kFramesPerSector * 2;
const int kRequestSectors = 26;

// COM for the worker thread while it runs.
class CComThread
{
public:
    CComThread() : m_bStarted(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {}
    ~CComThread()
    {
        if (m_bStarted)
            ::CoUninitialize();
    }
    CComThread(const CComThread&) = delete;
    CComThread& operator=(const CComThread&) = delete;

private:
    bool m_bStarted;
};

// A read request of the device, given back when it goes.
class CReadRequest
{
public:
    explicit CReadRequest(cdengine::IDevice& device)
        : m_device(device), m_pRequest(device.CreateReadRequest(cdengine::kSectorBytes, kRequestSectors))
    {
    }
    ~CReadRequest()
    {
        if (m_pRequest)
            m_device.FreeReadRequest(m_pRequest);
    }
    CReadRequest(const CReadRequest&) = delete;
    CReadRequest& operator=(const CReadRequest&) = delete;

    cdengine::ReadRequest* Get() const { return m_pRequest; }

private:
    cdengine::IDevice& m_device;
    cdengine::ReadRequest* m_pRequest;
};

} // namespace

CCDReadTask::~CCDReadTask()
{
    StopWorker();
}

void CCDReadTask::SetTracks(cdengine::IDevice* pDevice, const std::vector<CCDTrackInfo>& tracks,
                            IAudioWriter* pWriter)
{
    m_pDevice = pDevice;
    m_tracks = tracks;
    m_pWriter = pWriter;
    m_nSectorsRead = 0;
    m_nCurrentTrack = 0;
    m_bReadFailed = false;
    m_nTotalSectors = 0;
    for (const CCDTrackInfo& track : m_tracks)
        m_nTotalSectors += static_cast<uint32_t>((track.m_range.m_nEnd - track.m_range.m_nStart) / kFramesPerSector);
}

float CCDReadTask::GetProgress()
{
    return m_nTotalSectors ? static_cast<float>(m_nSectorsRead) / static_cast<float>(m_nTotalSectors) : 0.0f;
}

CCDTrackInfo CCDReadTask::GetCurrentTrack() const
{
    const int nTrack = m_nCurrentTrack;
    return nTrack >= 0 && static_cast<size_t>(nTrack) < m_tracks.size() ? m_tracks[static_cast<size_t>(nTrack)]
                                                                          : CCDTrackInfo();
}

void CCDReadTask::Run()
{
    const CComThread com;
    m_nSectorsRead = 0;
    m_nCurrentTrack = 0;
    if (!m_pDevice || !m_pWriter)
        return;
    const CReadRequest request(*m_pDevice);
    CComSafeArray block;
    if (!request.Get() || FAILED(block.Create(VT_R4, kSamplesPerSector))) {
        m_bReadFailed = true;
        return;
    }
    for (const CCDTrackInfo& track : m_tracks) {
        if (!ReadTrack(track, *request.Get(), block))
            return;
        ++m_nCurrentTrack;
    }
}

bool CCDReadTask::ReadTrack(const CCDTrackInfo& track, cdengine::ReadRequest& request, CComSafeArray& block)
{
    const uint32_t nFirst = static_cast<uint32_t>(track.m_range.m_nStart / kFramesPerSector);
    const uint32_t nEnd = static_cast<uint32_t>(track.m_range.m_nEnd / kFramesPerSector);
    m_pWriter->BeginWrite();
    for (uint32_t s = nFirst; s < nEnd; ++s) {
        request.nStartSector = s;
        request.nSectors = 1;
        if (m_bAbort || !m_pDevice->Read(&request)) {
            m_bReadFailed = !m_bAbort;
            m_pWriter->EndWrite();
            return false;
        }
        {
            SafeArrayData<float> samples(block);
            if (!samples) {
                m_bReadFailed = true;
                m_pWriter->EndWrite();
                return false;
            }
            ConvertPcm16ToFloat(&samples[0], kSamplesPerSector, reinterpret_cast<const int16_t*>(request.Data()));
        }
        if (FAILED(m_pWriter->WriteBlock(block.Get()))) {
            m_bReadFailed = true;
            m_pWriter->EndWrite();
            return false;
        }
        ++m_nSectorsRead;
    }
    m_pWriter->EndWrite();
    return true;
}
