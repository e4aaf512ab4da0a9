#include "chain/TransformChain.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "chain/ChainFile.h"
#include "classlib/com/GuidString.h"
#include "plugins/DirectXPlugIn.h"
#include "plugins/PlugInFailure.h"

namespace {

// Chain files larger than this are not chains the program wrote.
constexpr std::streamoff kMaxChainFile = 256 * 1024 * 1024;

chainfile::ClassId BytesOfClsid(REFCLSID clsid)
{
    chainfile::ClassId bytes{};
    std::memcpy(bytes.data(), &clsid, bytes.size());
    return bytes;
}

CLSID ClsidOf(const chainfile::ClassId& bytes)
{
    CLSID clsid;
    std::memcpy(&clsid, bytes.data(), bytes.size());
    return clsid;
}

std::vector<uint8_t> Joined(std::vector<uint8_t> front, const std::vector<uint8_t>& back)
{
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(LPCSTR lpszPath)
{
    std::ifstream file(lpszPath, std::ios::binary | std::ios::ate);
    if (!file)
        return std::nullopt;
    const std::streamoff size = file.tellg();
    if (size < 0 || size > kMaxChainFile)
        return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size))
        return std::nullopt;
    return bytes;
}

// Writes a new file in the target's folder first, so that a failed save
// leaves the old file as it was.
bool WriteWholeFileReplacing(LPCSTR lpszPath, const std::vector<uint8_t>& bytes)
{
    CString folder(lpszPath);
    const int nSlash = std::max(folder.ReverseFind('\\'), folder.ReverseFind('/'));
    folder = nSlash >= 0 ? folder.Left(nSlash + 1) : CString(".");
    char szTemporary[MAX_PATH] = {};
    if (!GetTempFileNameA(folder, "aec", 0, szTemporary))
        return false;
    bool bWritten = false;
    {
        std::ofstream file(szTemporary, std::ios::binary | std::ios::trunc);
        bWritten = file && file.write(reinterpret_cast<const char*>(bytes.data()),
                                      static_cast<std::streamsize>(bytes.size()));
        file.close();
        bWritten = bWritten && !file.fail();
    }
    if (bWritten && MoveFileExA(szTemporary, lpszPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileA(szTemporary);
    return false;
}

// The settings an older layout's entry is given: VST plug-ins start with
// their path in a fixed field, DirectX plug-ins with their filter's class.
std::vector<uint8_t> LegacySettings(const chainfile::Entry& entry, REFCLSID filterClsid)
{
    switch (entry.kind) {
    case chainfile::LegacyKind::VstPlugIn: {
        std::vector<uint8_t> field(chainfile::kVstPathField, 0);
        std::memcpy(field.data(), entry.vstPath.data(), entry.vstPath.size());
        return Joined(std::move(field), entry.state);
    }
    case chainfile::LegacyKind::DirectXPlugIn: {
        const auto id = BytesOfClsid(filterClsid);
        return Joined(std::vector<uint8_t>(id.begin(), id.end()), entry.state);
    }
    default:
        return entry.state;
    }
}

} // namespace

CTransformChain::~CTransformChain()
{
    DeleteAll();
}

void CTransformChain::DeleteAll()
{
    while (!IsEmpty())
        delete RemoveHead();
}

bool CTransformChain::ApplyEditors()
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        if (!GetNext(pos)->ApplyEditor())
            return false;
    }
    return true;
}

bool CTransformChain::ReportFailedPlugIn(long nRate, short nChannels)
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        const CTransformInfo* pInfo = GetNext(pos);
        if (pInfo->m_nEnabled && pInfo->m_pTransform && StartInFormat(pInfo->m_pTransform, nRate, nChannels) == E_ABORT) {
            ShowPlugInFailure(pInfo->GetName(), TakePlugInFault());
            return true;
        }
    }
    return false;
}

BOOL CTransformChain::Save(LPCSTR lpszPath)
{
    std::vector<chainfile::Entry> entries;
    for (POSITION pos = GetHeadPosition(); pos;) {
        const CTransformInfo* pInfo = GetNext(pos);
        chainfile::Entry entry;
        entry.classId = BytesOfClsid(pInfo->m_clsid);
        entry.enabled = static_cast<uint8_t>(pInfo->m_nEnabled & 0xFF);
        entry.state = pInfo->SaveState();
        entries.push_back(std::move(entry));
    }
    const auto bytes = chainfile::Write(entries);
    return bytes && WriteWholeFileReplacing(lpszPath, *bytes) ? TRUE : FALSE;
}

BOOL CTransformChain::Load(LPCSTR lpszPath)
{
    DeleteAll();
    const auto bytes = ReadWholeFile(lpszPath);
    if (!bytes)
        return FALSE;
    const auto chain = chainfile::Read(*bytes);
    if (!chain)
        return FALSE;

    for (const chainfile::Entry& entry : chain->entries) {
        auto* pInfo = new CTransformInfo;
        AddTail(pInfo);
        std::vector<uint8_t> settings = entry.state;
        if (chain->legacy) {
            const CLSID clsid = GuidFromString(entry.classIdText).value_or(GUID_NULL);
            if (entry.kind == chainfile::LegacyKind::VstPlugIn)
                pInfo->CreateVstPlugIn(entry.vstPath.c_str());
            else
                pInfo->CreateFromClsid(clsid);
            settings = LegacySettings(entry, clsid);
        } else {
            CLSID clsid = ClsidOf(entry.classId);
            // Files before this version named a DirectShow filter itself (a
            // plug-in's class, never made here); its wrapper learns the
            // filter from the settings' leading class.
            if (chain->version < chainfile::kVersion && IsPlugInClass(clsid)) {
                settings = Joined(std::vector<uint8_t>(entry.classId.begin(), entry.classId.end()), entry.state);
                clsid = CLSID_DirectXTransform;
            }
            pInfo->CreateFromClsid(clsid);
            pInfo->m_nEnabled = entry.enabled;
        }
        if (!settings.empty())
            pInfo->LoadState(settings);
    }
    return TRUE;
}
