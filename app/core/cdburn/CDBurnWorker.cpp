// The burner's worker thread: one session laid out from the rendered files,
// written once per copy.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "CDProjectResource.h"
#include "cdburn/BurnMessages.h"
#include "cdburn/CDBurnerDlg.h"

namespace {

const int kSectorsPerStep = 10;
const int kMaxIndexMarks = 98;
const DWORD kBusyPollMs = 100;

struct FileCloser
{
    void operator()(FILE* pFile) const { std::fclose(pFile); }
};
using OwnedFile = std::unique_ptr<FILE, FileCloser>;

} // namespace

void CCDBurnerDlg::ReportStatus(UINT nIDString)
{
    SendMessage(WM_BURN_STATUS, nIDString);
}

void CCDBurnerDlg::ShowMessage(UINT nIDString, int nCode)
{
    SendMessage(WM_BURN_MESSAGE, nIDString, nCode);
}

bool CCDBurnerDlg::WaitForMedium()
{
    return SendMessage(WM_BURN_WAIT) != IDCANCEL;
}

void CCDBurnerDlg::BurnWorker()
{
    int nResult = IDCANCEL;
    try {
        nResult = RunCopies();
    } catch (...) {
        nResult = IDCANCEL;
    }
    m_bBurning = false;
    PostMessage(WM_BURN_ENDED, static_cast<WPARAM>(nResult));
}

int CCDBurnerDlg::RunCopies()
{
    if (const cdengine::Owned<cdengine::IDevice> device = GetDevice(m_nSelectedDevice))
        device->MediumControl(0);
    for (int nCopy = 0; nCopy < m_nCopies; ++nCopy) {
        cdengine::Owned<cdengine::IDevice> device = GetDevice(m_nSelectedDevice);
        if (!device) {
            ShowMessage(IDS_CD_NO_DEVICE);
            return IDCANCEL;
        }
        if (device->GetWritableSectors() == 0 && !WaitForMedium())
            return IDCANCEL;
        if (static_cast<int64_t>(device->GetWritableSectors()) < DiscSectors(m_rendered)) {
            ShowMessage(IDS_CD_NO_SPACE);
            return IDCANCEL;
        }
        device.reset();
        m_bAbortRequested = false;
        int nErrorCode = 0;
        if (!BurnSession(nErrorCode)) {
            ShowMessage(IDS_CD_BURN_ERROR, nErrorCode);
            return IDCANCEL;
        }
    }
    if (const cdengine::Owned<cdengine::IDevice> device = GetDevice(m_nSelectedDevice))
        device->MediumControl(1);
    return IDOK;
}

bool CCDBurnerDlg::BurnSession(int& nErrorCode)
{
    nErrorCode = 0;
    ReportStatus(IDS_CD_INITIALIZING);
    if (const cdengine::Owned<cdengine::IDevice> device = GetDevice(m_nSelectedDevice))
        while (device->IsBusy() && !m_bAbortRequested)
            ::Sleep(kBusyPollMs);
    const cdengine::Owned<cdengine::IDevice> device = GetDevice(m_nSelectedDevice);
    if (!device)
        return false;
    device->SetWriteSpeed(m_nSelectedSpeed);

    // The layout: each track's pause (none before the first), its audio in
    // whole sectors, and its index marks on the sectors they fall in.
    cdengine::Owned<cdengine::ICDSession> session(cdengine::CreateCDSession());
    session->Initialize(0);
    std::vector<OwnedFile> files;
    int32_t nSector = 0;
    for (const CTrackEntry& entry : m_rendered) {
        OwnedFile file(std::fopen(entry.m_strFilePath, "rb"));
        if (!file || std::fseek(file.get(), long(kRenderedHeaderBytes), SEEK_SET) != 0)
            return false;
        files.push_back(std::move(file));
        const int32_t nPause = files.size() == 1 ? 0 : SectorsOf(entry.m_nPause);
        const int32_t nData = SectorsOf(entry.m_nLength);
        const int32_t nStart = nSector + nPause;
        cdengine::Owned<cdengine::ICDTrack> track(cdengine::CreateCDTrack());
        track->Initialize(0);
        track->SetPauseStart(nSector);
        track->SetStart(nStart);
        // A mark at the track's start, inside its last sector's end or out of
        // order would make a table of contents no drive accepts: left out.
        int32_t nPrevious = nStart;
        for (int m = 0, nAdded = 0; m < kIndexMarkCount && entry.m_indexMarks[m] != -1 && nAdded < kMaxIndexMarks; ++m) {
            const int32_t nIndex = nStart + SectorsOf(entry.m_indexMarks[m]);
            if (nIndex <= nPrevious || nIndex >= nStart + nData)
                continue;
            track->AddIndex(nIndex);
            nPrevious = nIndex;
            ++nAdded;
        }
        nSector = nStart + nData;
        track->SetDataEnd(nSector);
        track->SetEnd(nSector);
        session->AddTrack(track.get());
    }
    if (m_bWriteCDText)
        session->SetCDText(m_pCDText.get());
    session->SetCatalog(m_strCatalog);

    ReportStatus(IDS_CD_WRITING_LEAD_IN);
    device->PrepareWriting(1);
    if (!device->StartWriting(0, session.get(), 4, 1, 1)) {
        nErrorCode = device->GetLastError();
        session.reset();
        device->PrepareWriting(0);
        return false;
    }
    session.reset();
    ReportStatus(IDS_CD_WRITING);
    m_nWritten = 0;
    m_nTotalSectors = nSector;
    bool bWritten = true;
    size_t nTrack = 0;
    for (const CTrackEntry& entry : m_rendered) {
        const int32_t nPause = nTrack == 0 ? 0 : SectorsOf(entry.m_nPause);
        bWritten = WriteSectors(*device, nPause, nullptr) &&
                   WriteSectors(*device, SectorsOf(entry.m_nLength), files[nTrack].get());
        ++nTrack;
        if (!bWritten) {
            ShowMessage(IDS_CD_BUFFER_UNDERRUN);
            break;
        }
        if (m_bAbortRequested)
            break;
    }
    if (bWritten && !m_bAbortRequested) {
        ReportStatus(IDS_CD_WRITING_LEAD_OUT);
        device->FinishWriting();
    } else {
        ReportStatus(IDS_CD_FIXING_MEDIA);
        device->AbandonWriting();
        device->FinishWriting();
    }
    device->PrepareWriting(0);
    device->Close(1, 1);
    return bWritten;
}

bool CCDBurnerDlg::WriteSectors(cdengine::IDevice& device, int32_t nSectors, FILE* pFile)
{
    while (nSectors > 0) {
        const int nStep = std::min<int32_t>(nSectors, kSectorsPerStep);
        if (m_bAbortRequested)
            return true;
        void* pAreas[2] = {};
        int counts[2] = {};
        if (!device.LendBuffer(nStep, &pAreas[0], &counts[0], &pAreas[1], &counts[1]))
            return false;
        for (int a = 0; a < 2; ++a) {
            if (!pAreas[a] || counts[a] <= 0)
                continue;
            const size_t nBytes = static_cast<size_t>(counts[a]) * cdengine::kSectorBytes;
            std::memset(pAreas[a], 0, nBytes);
            // A short read leaves the rest silent.
            if (pFile)
                std::fread(pAreas[a], 1, nBytes, pFile);
        }
        device.CommitBuffer(nStep);
        m_nWritten += nStep;
        nSectors -= nStep;
        if (m_nTotalSectors > 0)
            PostMessage(WM_BURN_PROGRESS, static_cast<WPARAM>(int64_t{m_nWritten} * 100 / m_nTotalSectors));
    }
    return true;
}
