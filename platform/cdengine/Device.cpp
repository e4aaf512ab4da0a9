#include "Device.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace cdengine {

namespace {

const char kPartSuffix[] = ".part";

class Speed final : public RefCounted<ISpeed>
{
public:
    explicit Speed(int nSpeed) : m_nSpeed(nSpeed) {}
    int GetSpeed() override { return m_nSpeed; }

private:
    int m_nSpeed;
};

class SpeedList final : public RefCounted<ISpeedList>
{
public:
    explicit SpeedList(std::vector<int> speeds) : m_speeds(std::move(speeds)) {}
    int GetCount() override { return static_cast<int>(m_speeds.size()); }
    ISpeed* GetItem(int nIndex) override
    {
        if (nIndex < 0 || nIndex >= GetCount())
            return nullptr;
        return new Speed(m_speeds[static_cast<size_t>(nIndex)]);
    }

private:
    std::vector<int> m_speeds;
};

bool WriteText(const std::string& path, const std::string& text)
{
    FILE* pFile = std::fopen(path.c_str(), "wb");
    if (!pFile)
        return false;
    const bool bWritten = std::fwrite(text.data(), 1, text.size(), pFile) == text.size();
    return std::fclose(pFile) == 0 && bWritten;
}

// Puts the file in place of any old one of the final name.
bool MoveInPlace(const std::string& from, const std::string& to)
{
    std::remove(to.c_str());
    return std::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

Device::Device(std::string folder) : m_folder(std::move(folder)), m_settings(ReadDriveSettings(m_folder))
{
    if (!m_settings.writeSpeeds.empty())
        m_nSpeed = *std::max_element(m_settings.writeSpeeds.begin(), m_settings.writeSpeeds.end());
}

Device::~Device()
{
    if (m_bWriting) {
        m_bAbandoned = true;
        FinishWriting();
    }
}

void Device::GetDescription(char* pszBuffer, int nSize)
{
    if (!pszBuffer || nSize <= 0)
        return;
    const size_t nCopied = std::min(m_settings.description.size(), static_cast<size_t>(nSize - 1));
    std::memcpy(pszBuffer, m_settings.description.data(), nCopied);
    pszBuffer[nCopied] = '\0';
}

ISpeedList* Device::GetWriteSpeeds()
{
    return CanWrite() ? new SpeedList(m_settings.writeSpeeds) : nullptr;
}

unsigned long Device::GetWritableSectors()
{
    if (!CanWrite() || m_bWriting)
        return 0;
    const MediumState medium = ReadMedium(m_folder);
    return medium.kind == Medium::Blank ? medium.nCapacity : 0;
}

void Device::SetWriteSpeed(int nSpeed)
{
    if (nSpeed > 0)
        m_nSpeed = nSpeed;
}

bool Device::Fail(int nError)
{
    m_nLastError = nError;
    return false;
}

bool Device::StartWriting(int, ICDSession* pSession, int, int, int)
{
    m_nLastError = kErrorNone;
    if (m_bWriting)
        return Fail(kErrorBadSession);
    if (m_settings.nStartError != 0)
        return Fail(m_settings.nStartError);
    const unsigned long nCapacity = GetWritableSectors();
    if (nCapacity == 0)
        return Fail(kErrorNoMedium);
    auto* pOurs = dynamic_cast<CDSession*>(pSession);
    std::vector<TrackLayout> layout;
    if (!pOurs || !pOurs->GetLayout(layout))
        return Fail(kErrorBadSession);
    m_disc = DescribeDisc(*pOurs, layout);
    if (static_cast<unsigned long>(m_disc.Sectors()) > nCapacity)
        return Fail(kErrorNoSpace);

    // A blank disc has no image: whatever lies in the folder is from an earlier one.
    RemoveImage("");
    RemoveImage(kPartSuffix);
    m_pImage = std::fopen(DrivePath(m_folder, std::string(kImageName) + kPartSuffix).c_str(), "wb");
    if (!m_pImage)
        return Fail(kErrorImageFile);
    m_bWriting = true;
    m_bAbandoned = m_bFailed = false;
    m_nWritten = 0;
    m_nLent = 0;
    m_ring.assign(static_cast<size_t>(kRingSectors) * kSectorBytes, 0);
    m_started = std::chrono::steady_clock::now();
    return true;
}

bool Device::LendBuffer(int nSectors, void** ppFirst, int* pnFirst, void** ppSecond, int* pnSecond)
{
    if (!ppFirst || !pnFirst || !ppSecond || !pnSecond)
        return false;
    *ppFirst = *ppSecond = nullptr;
    *pnFirst = *pnSecond = 0;
    if (!m_bWriting || nSectors < 1 || nSectors > 10)
        return Fail(kErrorNotWriting);
    if (m_nWritten + nSectors > m_disc.Sectors()) {
        // More sectors than the session holds: the disc would not match its table of contents.
        m_bFailed = true;
        return Fail(kErrorBadSession);
    }
    if (m_settings.nWriteErrorAt >= 0 && m_nWritten + nSectors > m_settings.nWriteErrorAt) {
        m_bFailed = true;
        return Fail(kErrorWriteFailed);
    }
    // The ring hands out the room after the sectors written last; at its end
    // the rest comes from its start.
    const int nPosition = static_cast<int>(m_nWritten % kRingSectors);
    const int nFirst = std::min(nSectors, kRingSectors - nPosition);
    *ppFirst = m_ring.data() + static_cast<size_t>(nPosition) * kSectorBytes;
    *pnFirst = nFirst;
    if (nSectors > nFirst) {
        *ppSecond = m_ring.data();
        *pnSecond = nSectors - nFirst;
    }
    m_nLent = nSectors;
    return true;
}

void Device::CommitBuffer(int nSectors)
{
    if (!m_bWriting || nSectors < 1 || nSectors > m_nLent) {
        m_nLastError = kErrorNotWriting;
        m_bFailed = true;
        return;
    }
    for (int i = 0; i < nSectors; ++i) {
        const size_t nSlot = static_cast<size_t>((m_nWritten + i) % kRingSectors);
        if (std::fwrite(m_ring.data() + nSlot * kSectorBytes, kSectorBytes, 1, m_pImage) != 1) {
            m_nLastError = kErrorImageFile;
            m_bFailed = true;
            return;
        }
    }
    m_nWritten += nSectors;
    m_nLent = 0;
    WaitForDrive();
}

void Device::WaitForDrive()
{
    // KB/s of 1000 bytes.
    const double dSectorsPerSecond = m_nSpeed * 1000.0 / kSectorBytes;
    if (dSectorsPerSecond <= 0)
        return;
    const auto due = m_started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                     std::chrono::duration<double>(m_nWritten / dSectorsPerSecond));
    std::this_thread::sleep_until(due);
}

void Device::RemoveImage(const std::string& suffix)
{
    for (const char* pszName : {kImageName, kCueSheetName, kTocFileName})
        std::remove(DrivePath(m_folder, pszName + suffix).c_str());
}

bool Device::PublishImage()
{
    const std::string part(kPartSuffix);
    if (!WriteText(DrivePath(m_folder, kCueSheetName + part), FormatCueSheet(m_disc)) ||
        !WriteText(DrivePath(m_folder, kTocFileName + part), FormatTocFile(m_disc)))
        return false;
    // The BIN goes last: a reader that finds it finds its sheets.
    for (const char* pszName : {kCueSheetName, kTocFileName, kImageName})
        if (!MoveInPlace(DrivePath(m_folder, pszName + part), DrivePath(m_folder, pszName)))
            return false;
    return true;
}

void Device::FinishWriting()
{
    if (!m_bWriting)
        return;
    m_bWriting = false;
    const bool bClosed = std::fclose(m_pImage) == 0;
    m_pImage = nullptr;
    const bool bComplete = bClosed && !m_bAbandoned && !m_bFailed && m_nWritten == m_disc.Sectors();
    if (!bComplete || !PublishImage()) {
        if (bComplete)
            m_nLastError = kErrorImageFile;
        RemoveImage(kPartSuffix);
        RemoveImage("");
    }
    // Written or spoilt, the disc is no longer blank.
    WriteMedium(m_folder, Medium::Written);
}

} // namespace cdengine
