// The reading side of a drive: the table of contents, CD-Text and raw
// sectors of the disc in it.
#include <cstdio>
#include <cstring>
#include <new>

#include "Device.h"
#include "DiscReader.h"

namespace cdengine {

namespace {

const int kTocHeader = 4;
const unsigned char kAudioControl = 0x10; // ADR 1, two-channel audio
const unsigned char kDataControl = 0x14;  // ADR 1, data

void PutDescriptor(unsigned char* pDescriptor, int nTrack, bool bData, uint32_t nAddress)
{
    auto* pTrack = reinterpret_cast<TOCTRACK*>(pDescriptor);
    pTrack->adrControl = bData ? kDataControl : kAudioControl;
    pTrack->trackNumber = static_cast<unsigned char>(nTrack);
    for (int i = 0; i < 4; ++i)
        pTrack->address[i] = static_cast<unsigned char>(nAddress >> (24 - 8 * i));
}

} // namespace

bool Device::ReadToc(unsigned char* pBuffer)
{
    std::memset(pBuffer, 0, kTocBytes);
    m_bDiscLoaded = false;
    if (ReadMedium(m_folder).kind != Medium::Written) {
        m_nLastError = kErrorNoMedium;
        return false;
    }
    m_bDiscLoaded = LoadDisc(m_folder, m_readDisc, m_binPath);
    m_nLastError = m_bDiscLoaded ? kErrorNone : kErrorUnreadable;
    if (!m_bDiscLoaded)
        return false;
    const int nTracks = static_cast<int>(m_readDisc.tracks.size());
    const int nLength = 2 + (nTracks + 1) * 8; // the data after the length field
    pBuffer[0] = static_cast<unsigned char>(nLength >> 8);
    pBuffer[1] = static_cast<unsigned char>(nLength);
    pBuffer[2] = 1;
    pBuffer[3] = static_cast<unsigned char>(nTracks);
    for (int i = 0; i < nTracks; ++i) {
        const DiscImage::Track& track = m_readDisc.tracks[static_cast<size_t>(i)];
        PutDescriptor(pBuffer + kTocHeader + 8 * i, i + 1, track.bData, static_cast<uint32_t>(track.layout.nStart));
    }
    PutDescriptor(pBuffer + kTocHeader + 8 * nTracks, kLeadOutTrack, false,
                  static_cast<uint32_t>(m_readDisc.Sectors()));
    return true;
}

bool Device::ReadCDText(ICDText** ppText)
{
    *ppText = nullptr;
    if (!m_bDiscLoaded)
        return false;
    bool bAny = !m_readDisc.text.empty();
    CDText* pText = new CDText;
    for (const auto& [nPack, text] : m_readDisc.text)
        pText->SetItem(nPack, 0, text.c_str());
    for (size_t i = 0; i < m_readDisc.tracks.size(); ++i) {
        for (const auto& [nPack, text] : m_readDisc.tracks[i].text) {
            pText->SetItem(nPack, static_cast<int>(i + 1), text.c_str());
            bAny = true;
        }
    }
    if (!bAny) {
        pText->Release();
        return false;
    }
    *ppText = pText;
    return true;
}

ReadRequest* Device::CreateReadRequest(int nSectorSize, int nCapacity)
{
    if (nSectorSize <= 0 || nCapacity <= 0)
        return nullptr;
    const size_t nBytes = ReadRequest::kReadRequestHeader + static_cast<size_t>(nSectorSize) * nCapacity;
    auto* pMemory = new (std::nothrow) unsigned char[nBytes]();
    if (!pMemory)
        return nullptr;
    auto* pRequest = reinterpret_cast<ReadRequest*>(pMemory);
    pRequest->nSectorSize = static_cast<uint32_t>(nSectorSize);
    pRequest->nCapacity = static_cast<uint32_t>(nCapacity);
    return pRequest;
}

void Device::FreeReadRequest(ReadRequest* pRequest)
{
    delete[] reinterpret_cast<unsigned char*>(pRequest);
}

bool Device::Read(ReadRequest* pRequest)
{
    if (!pRequest || !m_bDiscLoaded || pRequest->nSectorSize != static_cast<uint32_t>(kSectorBytes) ||
        pRequest->nSectors > pRequest->nCapacity ||
        static_cast<uint64_t>(pRequest->nStartSector) + pRequest->nSectors >
            static_cast<uint64_t>(m_readDisc.Sectors()))
        return false;
    const long nErrorAt = m_settings.nReadErrorAt;
    if (nErrorAt >= 0 && static_cast<uint32_t>(nErrorAt) >= pRequest->nStartSector &&
        static_cast<uint32_t>(nErrorAt) < pRequest->nStartSector + pRequest->nSectors)
        return false;
    FILE* pFile = std::fopen(m_binPath.c_str(), "rb");
    if (!pFile)
        return false;
    const size_t nBytes = static_cast<size_t>(pRequest->nSectors) * kSectorBytes;
    const bool bRead = std::fseek(pFile, static_cast<long>(pRequest->nStartSector) * kSectorBytes, SEEK_SET) == 0 &&
                       std::fread(pRequest->Data(), 1, nBytes, pFile) == nBytes;
    std::fclose(pFile);
    return bRead;
}

} // namespace cdengine
