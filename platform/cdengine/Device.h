#pragma once
// A drive of the engine over its folder (see VirtualDrive.h). Writing puts
// the sectors into a BIN beside the drive's files under a temporary name;
// only a session written to its last sector and finished becomes the disc's
// image, so a cancelled or failed burn never leaves an image that looks
// complete. Writing takes the time a real drive would take at the speed set.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "CDEngine.h"
#include "DiscImage.h"
#include "RefCounted.h"
#include "Session.h"
#include "VirtualDrive.h"

namespace cdengine {

class Device final : public RefCounted<IDevice>
{
public:
    explicit Device(std::string folder);
    ~Device() override;

    bool CanWrite() override { return !m_settings.writeSpeeds.empty(); }
    void GetDescription(char* pszBuffer, int nSize) override;
    ISpeedList* GetWriteSpeeds() override;
    bool SupportsCDText() override { return m_settings.bCDText; }
    unsigned long GetWritableSectors() override;
    bool IsBusy() override { return IsDriveBusy(m_folder); }
    void SetWriteSpeed(int nSpeed) override;
    void MediumControl(int) override {}
    void PrepareWriting(int) override {}
    bool StartWriting(int nFlags, ICDSession* pSession, int nMode, int nClose, int nSimulate) override;
    int GetLastError() override { return m_nLastError; }
    bool LendBuffer(int nSectors, void** ppFirst, int* pnFirst, void** ppSecond, int* pnSecond) override;
    void CommitBuffer(int nSectors) override;
    void FinishWriting() override;
    void AbandonWriting() override { m_bAbandoned = true; }
    void Close(int, int) override {}

    bool ReadToc(unsigned char* pBuffer) override;
    bool ReadCDText(ICDText** ppText) override;
    ReadRequest* CreateReadRequest(int nSectorSize, int nCapacity) override;
    bool Read(ReadRequest* pRequest) override;
    void FreeReadRequest(ReadRequest* pRequest) override;

private:
    static const int kRingSectors = 16;

    bool Fail(int nError);
    void RemoveImage(const std::string& suffix);
    bool PublishImage();
    void WaitForDrive();

    std::string m_folder;
    DriveSettings m_settings;
    int m_nSpeed = 0;
    int m_nLastError = kErrorNone;

    // The burn in progress.
    bool m_bWriting = false;
    bool m_bAbandoned = false;
    bool m_bFailed = false;
    DiscImage m_disc;
    FILE* m_pImage = nullptr;
    long m_nWritten = 0;
    int m_nLent = 0;
    std::vector<unsigned char> m_ring;
    std::chrono::steady_clock::time_point m_started;

    // The disc being read, loaded by ReadToc.
    bool m_bDiscLoaded = false;
    DiscImage m_readDisc;
    std::string m_binPath;
};

} // namespace cdengine
