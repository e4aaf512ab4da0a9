#include "commandbars/MenuHash.h"

#include <vector>

#include "classlib/files/File.h"
#include "commandbars/ToolBar.h"
#include "commandbars/ToolBarArchive.h"

namespace {

// A file of its own in the temporary folder, not shared, that the system
// deletes as soon as its handle is closed.
class CSnapshotFile : public CFile
{
public:
    BOOL Create()
    {
        char folder[MAX_PATH + 1] = {};
        const DWORD length = GetTempPathA(sizeof folder, folder);
        if (length == 0 || length > MAX_PATH)
            return FALSE;
        char name[MAX_PATH + 1] = {};
        if (!GetTempFileNameA(folder, "Vorn", 0, name))
            return FALSE;
        HANDLE file = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            DeleteFileA(name);
            return FALSE;
        }
        m_hFile = file;
        m_bCloseOnDelete = TRUE;
        m_strFileName = name;
        return TRUE;
    }
};

// Snapshots hold the bar's record at the current data version: they never
// outlive the program that wrote them.
std::vector<std::uint8_t> SnapshotOf(const CVaroToolBar& bar)
{
    return WriteToolBarRecord(bar.ToRecord(), varoCurrentDataVersion);
}

std::vector<std::uint8_t> ReadAll(CFile& file)
{
    file.SeekToBegin();
    std::vector<std::uint8_t> bytes(static_cast<size_t>(file.GetLength()));
    if (!bytes.empty() && file.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size())
        bytes.clear();
    return bytes;
}

} // namespace

CMenuHash::CMenuHash() = default;

CMenuHash::~CMenuHash() = default;

BOOL CMenuHash::SaveMenuBar(HMENU menu, CVaroToolBar* bar)
{
    if (!bar || bar->GetCount() == 0)
        return FALSE;
    snapshots.erase(menu);
    auto file = std::make_unique<CSnapshotFile>();
    if (!file->Create())
        return FALSE;
    try {
        const std::vector<std::uint8_t> bytes = SnapshotOf(*bar);
        file->Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file->Flush();
    } catch (CException* error) {
        error->Delete();
        return FALSE;
    }
    snapshots[menu] = std::move(file);
    return TRUE;
}

BOOL CMenuHash::LoadMenuBar(HMENU menu, CVaroToolBar* bar)
{
    const auto found = snapshots.find(menu);
    if (found == snapshots.end() || !bar)
        return FALSE;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadAll(*found->second);
    } catch (CException* error) {
        error->Delete();
        return FALSE;
    }
    const std::optional<ToolBarRecord> record = ReadToolBarRecord(bytes, varoCurrentDataVersion, false);
    return record && bar->ApplyRecord(*record);
}

BOOL CMenuHash::RemoveMenu(HMENU menu)
{
    return snapshots.erase(menu) != 0;
}

void CMenuHash::CloseAll()
{
    snapshots.clear();
}

CMenuHash& GetMenuHash()
{
    static CMenuHash hash;
    return hash;
}
