// The disc's table of contents through MCI "cdaudio", and the CDDB disc id
// and query arguments made from it.
#include <windows.h>
#include <mmsystem.h>

#include "CDDB.h"

namespace {

const int kFramesPerSecond = 75;
const uint32_t kLeadIn = 2 * kFramesPerSecond;

// The open "cdaudio" device; closed when it goes.
class CMciDevice
{
public:
    CMciDevice()
    {
        MCI_OPEN_PARMSA open{};
        open.lpstrDeviceType = "cdaudio";
        Check(::mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_SHAREABLE, reinterpret_cast<DWORD_PTR>(&open)));
        m_nId = open.wDeviceID;
    }
    ~CMciDevice()
    {
        if (m_nId)
            ::mciSendCommandA(m_nId, MCI_CLOSE, 0, 0);
    }
    CMciDevice(const CMciDevice&) = delete;
    CMciDevice& operator=(const CMciDevice&) = delete;

    void SetMsfTimeFormat()
    {
        MCI_SET_PARMS set{};
        set.dwTimeFormat = MCI_FORMAT_MSF;
        Check(::mciSendCommandA(m_nId, MCI_SET, MCI_SET_TIME_FORMAT, reinterpret_cast<DWORD_PTR>(&set)));
    }

    // A status item, of the disc (track 0) or of a track.
    DWORD_PTR Status(DWORD nItem, DWORD nTrack = 0)
    {
        MCI_STATUS_PARMS status{};
        status.dwItem = nItem;
        status.dwTrack = nTrack;
        Check(::mciSendCommandA(m_nId, MCI_STATUS, MCI_STATUS_ITEM | (nTrack ? MCI_TRACK : 0),
                                reinterpret_cast<DWORD_PTR>(&status)));
        return status.dwReturn;
    }

private:
    static void Check(MCIERROR nError)
    {
        if (nError)
            throw new CCDDBException(true, CCDDBException::FromWin32(LOWORD(nError)));
    }

    MCIDEVICEID m_nId = 0;
};

CCDDBTrackPosition PositionOf(DWORD_PTR nMsf)
{
    return {MCI_MSF_MINUTE(nMsf), MCI_MSF_SECOND(nMsf), MCI_MSF_FRAME(nMsf)};
}

CCDDBTrackPosition PositionOfFrame(uint32_t nFrame)
{
    return {static_cast<int>(nFrame / (60 * kFramesPerSecond)), static_cast<int>(nFrame / kFramesPerSecond % 60),
            static_cast<int>(nFrame % kFramesPerSecond)};
}

int SecondsOf(const CCDDBTrackPosition& position) { return position.m_nMinute * 60 + position.m_nSecond; }

int FramesOf(const CCDDBTrackPosition& position)
{
    return SecondsOf(position) * kFramesPerSecond + position.m_nFrame;
}

int DigitSum(int n)
{
    int nSum = 0;
    for (; n > 0; n /= 10)
        nSum += n % 10;
    return nSum;
}

} // namespace

void ReadDiscToc(std::vector<CCDDBTrackPosition>& positions)
{
    positions.clear();
    CMciDevice device;
    device.SetMsfTimeFormat();
    const DWORD nTracks = static_cast<DWORD>(device.Status(MCI_STATUS_NUMBER_OF_TRACKS));
    bool bAudio = false;
    for (DWORD n = 1; n <= nTracks && !bAudio; ++n)
        bAudio = device.Status(MCI_CDA_STATUS_TYPE_TRACK, n) == MCI_CDA_TRACK_AUDIO;
    if (!bAudio)
        throw new CCDDBException(false, CCDDBException::kNoAudioTrack);
    std::vector<CCDDBTrackPosition> read;
    for (DWORD n = 1; n <= nTracks; ++n)
        read.push_back(PositionOf(device.Status(MCI_STATUS_POSITION, n)));
    const CCDDBTrackPosition length = PositionOf(device.Status(MCI_STATUS_LENGTH, nTracks));
    read.push_back(PositionOfFrame(static_cast<uint32_t>(FramesOf(read.back()) + FramesOf(length) + 1)));
    positions = std::move(read);
}

std::vector<CCDDBTrackPosition> PositionsOfSectors(const std::vector<uint32_t>& sectors)
{
    std::vector<CCDDBTrackPosition> positions;
    for (uint32_t nSector : sectors)
        positions.push_back(PositionOfFrame(nSector + kLeadIn));
    return positions;
}

uint32_t CCDDB::ComputeDiscId(const std::vector<CCDDBTrackPosition>& positions)
{
    if (positions.size() < 2)
        return 0;
    const size_t nTracks = positions.size() - 1;
    uint32_t nSum = 0;
    for (size_t i = 0; i < nTracks; ++i)
        nSum += static_cast<uint32_t>(DigitSum(SecondsOf(positions[i])));
    const uint32_t nLength = static_cast<uint32_t>(SecondsOf(positions.back()) - SecondsOf(positions.front()));
    return (nSum % 255) << 24 | nLength << 8 | static_cast<uint32_t>(nTracks);
}

CString CCDDB::FormatQueryArguments(const std::vector<CCDDBTrackPosition>& positions)
{
    CString arguments;
    if (positions.size() < 2)
        return arguments;
    arguments.Format("%d", static_cast<int>(positions.size() - 1));
    for (size_t i = 0; i + 1 < positions.size(); ++i)
        arguments.AppendFormat("+%d", FramesOf(positions[i]));
    arguments.AppendFormat("+%d", SecondsOf(positions.back()));
    return arguments;
}
