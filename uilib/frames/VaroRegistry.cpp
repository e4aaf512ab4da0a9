#include "frames/VaroRegistry.h"

#include "classlib/app/WinApp.h"
#include "classlib/files/Archive.h"
#include "classlib/files/MemFile.h"
#include "classlib/windows/Wnd.h"
#include "docking/ControlBar.h"
#include "docking/ReBar.h"

#include <commctrl.h>

#include <cstring>

IMPLEMENT_DYNCREATE(CVaroRegistry, CObject)

namespace {

// Registry values larger than this are not state of ours.
constexpr DWORD maxValueSize = 1 << 20;
constexpr DWORD firstReadSize = 512;
constexpr UINT archiveGrowth = 1024;
constexpr int archiveBuffer = 4096;
// Query value, enumerate sub-keys, notify.
constexpr REGSAM readOnlyAccess = 0x19;
constexpr DWORD nameBufferSize = 1024;

std::string ProfileName()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pszProfileName && *app->m_pszProfileName)
        return app->m_pszProfileName;
    char module[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string name(module, length);
    name = name.substr(name.find_last_of("\\/") + 1);
    return name.substr(0, name.find_last_of('.'));
}

} // namespace

std::string BuildRegistryPath(const std::string& section, const char* path)
{
    if (path && *path)
        return path;
    std::string result = "SOFTWARE\\";
    CWinApp* app = AfxGetApp();
    if (app && app->m_pszRegistryKey && *app->m_pszRegistryKey)
        result += std::string(app->m_pszRegistryKey) + "\\";
    return result + ProfileName() + "\\" + section + "\\";
}

CVaroRegistry::CVaroRegistry() = default;

CVaroRegistry::CVaroRegistry(BOOL readOnly, HKEY root)
    : m_root(root), m_machineWide(root == HKEY_LOCAL_MACHINE), m_readOnly(readOnly)
{
}

CVaroRegistry::~CVaroRegistry() = default;

void CVaroRegistry::SetRoot(BOOL machineWide, BOOL readOnly)
{
    Close();
    m_machineWide = machineWide;
    m_root = Root(machineWide);
    m_readOnly = readOnly;
}

REGSAM CVaroRegistry::OpenAccess() const
{
    return m_readOnly ? readOnlyAccess : KEY_ALL_ACCESS;
}

BOOL CVaroRegistry::Record(LONG status)
{
    m_lastStatus = status;
    return status == ERROR_SUCCESS;
}

// Appends the names that enumerate gives for index 0, 1, ... until it
// fails; answers the status that ended the listing and the count listed.
template <typename Enumerate>
std::pair<LONG, DWORD> CVaroRegistry::ListNames(CStringArray& names, Enumerate enumerate)
{
    for (DWORD index = 0;; ++index) {
        char name[nameBufferSize];
        DWORD length = sizeof name;
        const LONG status = enumerate(index, name, &length);
        if (status != ERROR_SUCCESS) {
            Record(status);
            return {status, index};
        }
        names.Add(CString(name));
    }
}

BOOL CVaroRegistry::EnumValueNames(CStringArray& names)
{
    return ListNames(names, [this](DWORD index, char* name, DWORD* length) {
               return RegEnumValueA(Held(), index, name, length, nullptr, nullptr, nullptr, nullptr);
           }).second > 0;
}

BOOL CVaroRegistry::EnumSubKeyNames(CStringArray& names)
{
    const auto [status, listed] = ListNames(names, [this](DWORD index, char* name, DWORD* length) {
        return RegEnumKeyExA(Held(), index, name, length, nullptr, nullptr, nullptr, nullptr);
    });
    // Only a key without any sub-key is a failure.
    return listed > 0 || status != ERROR_NO_MORE_ITEMS;
}

BOOL CVaroRegistry::VerifyKey(LPCSTR path)
{
    RegistryKey key;
    return Record(key.Open(Held(), path, OpenAccess()));
}

BOOL CVaroRegistry::VerifyValue(LPCSTR name)
{
    return Record(RegQueryValueExA(Held(), name, nullptr, &m_lastType, nullptr, &m_lastSize));
}

BOOL CVaroRegistry::CreateKey(LPCSTR path)
{
    if (m_readOnly)
        return FALSE;
    RegistryKey key;
    if (!Record(key.Create(Held(), path, KEY_ALL_ACCESS)))
        return FALSE;
    m_key = std::move(key);
    m_lastType = m_lastSize = 0;
    return TRUE;
}

BOOL CVaroRegistry::Open(LPCSTR path)
{
    m_keyPath = path;
    RegistryKey key;
    if (!Record(key.Open(Held(), path, OpenAccess())))
        return FALSE;
    m_key = std::move(key);
    m_lastType = m_lastSize = 0;
    return TRUE;
}

void CVaroRegistry::Close()
{
    m_key.Reset();
}

BOOL CVaroRegistry::DeleteValue(LPCSTR name)
{
    if (m_readOnly)
        return FALSE;
    return Record(RegDeleteValueA(Held(), name));
}

BOOL CVaroRegistry::DeleteKey(LPCSTR path, BOOL machineWide)
{
    if (m_readOnly)
        return FALSE;
    CString key(path);
    if (!key.IsEmpty() && key[key.GetLength() - 1] == '\\')
        key = key.Left(key.GetLength() - 1);
    return DeleteTree(Root(machineWide), key);
}

BOOL CVaroRegistry::DeleteTree(HKEY root, const CString& path)
{
    {
        RegistryKey key;
        if (!Record(key.Open(root, path, KEY_ALL_ACCESS)))
            return FALSE;
        for (;;) {
            DWORD subKeys = 0;
            if (!Record(RegQueryInfoKeyA(key.Get(), nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr)))
                return FALSE;
            if (subKeys == 0)
                break;
            char name[nameBufferSize];
            DWORD length = sizeof name;
            if (!Record(RegEnumKeyExA(key.Get(), 0, name, &length, nullptr, nullptr, nullptr, nullptr)) ||
                !DeleteTree(root, path + "\\" + name))
                return FALSE;
        }
    }
    return Record(RegDeleteKeyA(root, path));
}

BOOL CVaroRegistry::SetValue(LPCSTR name, DWORD type, const void* data, DWORD length)
{
    if (m_readOnly)
        return FALSE;
    m_lastType = type;
    m_lastSize = length;
    return Record(RegSetValueExA(Held(), name, 0, type, static_cast<const BYTE*>(data), length));
}

BOOL CVaroRegistry::QueryValue(LPCSTR name, DWORD wantedType, std::vector<BYTE>& bytes)
{
    // Most values fit a first guess, which spares asking for the size first:
    // each call is a round trip to the registry's server, and a layout is
    // hundreds of values.
    std::vector<BYTE> read(firstReadSize);
    DWORD type = 0, size = firstReadSize;
    LONG status = RegQueryValueExA(Held(), name, nullptr, &type, read.data(), &size);
    if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA)
        return Record(status);
    m_lastType = type;
    m_lastSize = size;
    if (status == ERROR_MORE_DATA) {
        // A value of another type, or larger than any of ours, is there but not read.
        if ((wantedType != REG_NONE && type != wantedType) || size > maxValueSize) {
            Record(ERROR_SUCCESS);
            return FALSE;
        }
        read.resize(size);
        status = RegQueryValueExA(Held(), name, nullptr, &type, read.data(), &size);
    }
    if (!Record(status) || (wantedType != REG_NONE && type != wantedType))
        return FALSE;
    read.resize(size);
    bytes = std::move(read);
    return TRUE;
}

BOOL CVaroRegistry::WriteArchived(LPCSTR name, CObject* object, BOOL withClass)
{
    if (m_readOnly)
        return FALSE;
    try {
        CMemFile file(archiveGrowth);
        {
            CArchive archive(&file, CArchive::store, archiveBuffer);
            if (withClass)
                archive.WriteObject(object);
            else
                object->Serialize(archive);
            archive.Close();
        }
        return SetValue(name, REG_BINARY, file.GetBuffer(), static_cast<DWORD>(file.GetLength()));
    } catch (CException* error) {
        error->Delete();
        return FALSE;
    }
}

// Loads into the object, or creates one from the stored class record when
// created is given. A value with bytes left over is not ours.
BOOL CVaroRegistry::ReadArchived(LPCSTR name, CObject* object, CObject** created)
{
    std::vector<BYTE> bytes;
    if (!QueryValue(name, REG_BINARY, bytes))
        return FALSE;
    CObject* read = nullptr;
    try {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive archive(&file, CArchive::load, archiveBuffer);
        if (created)
            read = archive.ReadObject(RUNTIME_CLASS(CObject));
        else
            object->Serialize(archive);
        BYTE extra = 0;
        const BOOL consumed = archive.Read(&extra, 1) == 0;
        archive.Close();
        if (!consumed || (created && !read)) {
            delete read;
            return FALSE;
        }
    } catch (CException* error) {
        error->Delete();
        delete read;
        return FALSE;
    }
    if (created)
        *created = read;
    return TRUE;
}

BOOL CVaroRegistry::Write(LPCSTR name, const CObject* object)
{
    return WriteArchived(name, const_cast<CObject*>(object), TRUE);
}

BOOL CVaroRegistry::Write(LPCSTR name, CObject& object)
{
    return WriteArchived(name, &object, FALSE);
}

BOOL CVaroRegistry::Write(LPCSTR name, const void* bytes, DWORD length)
{
    return SetValue(name, REG_BINARY, bytes, length);
}

BOOL CVaroRegistry::Write(LPCSTR name, const POINT* point)
{
    // Kept as the five-element array form older layouts stored.
    CDWordArray form;
    form.SetSize(5);
    form[0] = static_cast<DWORD>(point->x);
    form[1] = static_cast<DWORD>(point->y);
    return Write(name, form);
}

BOOL CVaroRegistry::Write(LPCSTR name, const RECT& rect)
{
    const LONG coordinates[4] = {rect.left, rect.top, rect.right, rect.bottom};
    return Write(name, coordinates, sizeof coordinates);
}

BOOL CVaroRegistry::Write(LPCSTR name, const CWordArray& words)
{
    std::vector<BYTE> bytes(4 + 2 * words.GetSize());
    const DWORD count = static_cast<DWORD>(words.GetSize());
    std::memcpy(bytes.data(), &count, 4);
    for (INT_PTR i = 0; i < words.GetSize(); ++i) {
        const WORD word = words[i];
        std::memcpy(bytes.data() + 4 + 2 * i, &word, 2);
    }
    return Write(name, bytes.data(), static_cast<DWORD>(bytes.size()));
}

BOOL CVaroRegistry::Write(LPCSTR name, LPCSTR text)
{
    return SetValue(name, REG_SZ, text, static_cast<DWORD>(std::strlen(text) + 1));
}

BOOL CVaroRegistry::Write(LPCSTR name, int value)
{
    return Write(name, static_cast<DWORD>(value));
}

BOOL CVaroRegistry::Write(LPCSTR name, DWORD value)
{
    return SetValue(name, REG_DWORD, &value, sizeof value);
}

BOOL CVaroRegistry::Read(LPCSTR name, CObject*& object)
{
    object = nullptr;
    return ReadArchived(name, nullptr, &object);
}

BOOL CVaroRegistry::Read(LPCSTR name, CObject& object)
{
    return ReadArchived(name, &object, nullptr);
}

BOOL CVaroRegistry::Read(LPCSTR name, CObList& list)
{
    for (POSITION position = list.GetHeadPosition(); position;)
        delete list.GetNext(position);
    list.RemoveAll();
    if (ReadArchived(name, &list, nullptr))
        return TRUE;
    for (POSITION position = list.GetHeadPosition(); position;)
        delete list.GetNext(position);
    list.RemoveAll();
    return FALSE;
}

BOOL CVaroRegistry::Read(LPCSTR name, BYTE*& bytes, UINT& length)
{
    bytes = nullptr;
    length = 0;
    std::vector<BYTE> read;
    if (!QueryValue(name, REG_BINARY, read))
        return FALSE;
    if (!read.empty()) {
        bytes = new BYTE[read.size()];
        std::memcpy(bytes, read.data(), read.size());
        length = static_cast<UINT>(read.size());
    }
    return TRUE;
}

BOOL CVaroRegistry::Read(LPCSTR name, std::vector<BYTE>& bytes)
{
    return QueryValue(name, REG_BINARY, bytes);
}

BOOL CVaroRegistry::ReadStored(LPCSTR name, DWORD& type, std::vector<BYTE>& bytes)
{
    if (!QueryValue(name, REG_NONE, bytes))
        return FALSE;
    type = m_lastType;
    return TRUE;
}

BOOL CVaroRegistry::Read(LPCSTR name, RECT& rect)
{
    std::vector<BYTE> bytes;
    LONG coordinates[4];
    if (!QueryValue(name, REG_BINARY, bytes) || bytes.size() < sizeof coordinates)
        return FALSE;
    std::memcpy(coordinates, bytes.data(), sizeof coordinates);
    rect = {coordinates[0], coordinates[1], coordinates[2], coordinates[3]};
    return TRUE;
}

BOOL CVaroRegistry::Read(LPCSTR name, POINT* point)
{
    CDWordArray form;
    if (!Read(name, form) || form.GetSize() < 2)
        return FALSE;
    point->x = static_cast<LONG>(form[0]);
    point->y = static_cast<LONG>(form[1]);
    return TRUE;
}

template <typename Collection>
BOOL CVaroRegistry::ReadCollection(LPCSTR name, Collection& collection)
{
    collection.RemoveAll();
    if (ReadArchived(name, &collection, nullptr))
        return TRUE;
    collection.RemoveAll();
    return FALSE;
}

BOOL CVaroRegistry::Read(LPCSTR name, CByteArray& bytes)
{
    return ReadCollection(name, bytes);
}

BOOL CVaroRegistry::Read(LPCSTR name, CDWordArray& words)
{
    return ReadCollection(name, words);
}

BOOL CVaroRegistry::Read(LPCSTR name, CStringArray& strings)
{
    return ReadCollection(name, strings);
}

BOOL CVaroRegistry::Read(LPCSTR name, CStringList& strings)
{
    return ReadCollection(name, strings);
}

BOOL CVaroRegistry::Read(LPCSTR name, CWordArray& words)
{
    words.RemoveAll();
    std::vector<BYTE> bytes;
    DWORD count = 0;
    if (!QueryValue(name, REG_BINARY, bytes) || bytes.size() < 4)
        return FALSE;
    std::memcpy(&count, bytes.data(), 4);
    if (count != (bytes.size() - 4) / 2 || bytes.size() % 2 != 0)
        return FALSE;
    words.SetSize(count);
    for (DWORD i = 0; i < count; ++i) {
        WORD word = 0;
        std::memcpy(&word, bytes.data() + 4 + 2 * i, 2);
        words[i] = word;
    }
    return TRUE;
}

BOOL CVaroRegistry::Read(LPCSTR name, CString& text)
{
    std::string read;
    const BOOL found = Read(name, read);
    text = read.c_str();
    return found;
}

BOOL CVaroRegistry::Read(LPCSTR name, std::string& text)
{
    text.clear();
    std::vector<BYTE> bytes;
    if (!QueryValue(name, REG_SZ, bytes))
        return FALSE;
    text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    text.resize(strnlen(text.c_str(), text.size()));
    return TRUE;
}

BOOL CVaroRegistry::Read(LPCSTR name, DWORD& value)
{
    std::vector<BYTE> bytes;
    if (!QueryValue(name, REG_DWORD, bytes) || bytes.size() != sizeof value)
        return FALSE;
    std::memcpy(&value, bytes.data(), sizeof value);
    return TRUE;
}

BOOL CVaroRegistry::Read(LPCSTR name, int& value)
{
    DWORD read = 0;
    if (!Read(name, read))
        return FALSE;
    value = static_cast<int>(read);
    return TRUE;
}

CVaroRegistry* CVaroRegistryPtr::Create(BOOL machineWide, BOOL readOnly)
{
    if (!m_registry) {
        m_registry.reset(static_cast<CVaroRegistry*>(RUNTIME_CLASS(CVaroRegistry)->CreateObject()));
        m_registry->SetRoot(machineWide, readOnly);
    }
    return m_registry.get();
}

// Rebar band layouts.
namespace {

// The band record with ideal and header sizes; its child bit is cleared
// before it is stored so that a restore leaves the child windows in place.
const UINT bandRecordSize = REBARBANDINFOA_V6_SIZE;
constexpr UINT bandMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID | RBBIM_IDEALSIZE |
                          RBBIM_HEADERSIZE;
constexpr int fixedSizeGrowth = 4;

struct RebarWalk
{
    std::string path;
    BOOL save;
};

std::string RebarKey(const std::string& path, HWND rebar)
{
    return path + "VornRebar-" + std::to_string(GetDlgCtrlID(rebar));
}

int BandCount(HWND rebar)
{
    return static_cast<int>(SendMessageA(rebar, RB_GETBANDCOUNT, 0, 0));
}

int BandChildId(HWND rebar, int band)
{
    REBARBANDINFOA info = {};
    info.cbSize = bandRecordSize;
    info.fMask = RBBIM_CHILD;
    SendMessageA(rebar, RB_GETBANDINFOA, band, reinterpret_cast<LPARAM>(&info));
    return info.hwndChild ? GetDlgCtrlID(info.hwndChild) : 0;
}

// FALSE stops the walk over the frame's children.
BOOL SaveRebar(const std::string& path, HWND rebar)
{
    CVaroRegistryPtr owner;
    CVaroRegistry* registry = owner.Create(FALSE, FALSE);
    if (!registry->CreateKey(RebarKey(path, rebar)))
        return FALSE;
    const int count = BandCount(rebar);
    if (count <= 0)
        return TRUE;
    std::vector<BYTE> records(static_cast<size_t>(count) * bandRecordSize);
    std::vector<DWORD> ids(count);
    for (int band = 0; band < count; ++band) {
        REBARBANDINFOA info = {};
        info.cbSize = bandRecordSize;
        info.fMask = bandMask;
        SendMessageA(rebar, RB_GETBANDINFOA, band, reinterpret_cast<LPARAM>(&info));
        if (info.fStyle & RBBS_FIXEDSIZE)
            info.cxMinChild += fixedSizeGrowth;
        ids[band] = info.hwndChild ? GetDlgCtrlID(info.hwndChild) : 0;
        info.fMask &= ~RBBIM_CHILD;
        info.hwndChild = nullptr;
        std::memcpy(records.data() + static_cast<size_t>(band) * bandRecordSize, &info, bandRecordSize);
    }
    registry->Write("RBI", records.data(), static_cast<DWORD>(records.size()));
    registry->Write("IDs", ids.data(), static_cast<DWORD>(ids.size() * sizeof(DWORD)));
    return TRUE;
}

BOOL LoadRebar(const std::string& path, HWND rebar)
{
    CVaroRegistryPtr owner;
    CVaroRegistry* registry = owner.Create(FALSE, TRUE);
    if (!registry->Open(RebarKey(path, rebar)))
        return FALSE;
    std::vector<BYTE> records, idBytes;
    if (!registry->Read("RBI", records) || !registry->Read("IDs", idBytes))
        return TRUE;
    const size_t count = idBytes.size() / sizeof(DWORD);
    // A layout of another band set, or damaged, changes nothing.
    if (static_cast<int>(count) != BandCount(rebar) || idBytes.size() % sizeof(DWORD) != 0 ||
        records.size() != count * bandRecordSize)
        return TRUE;
    for (size_t position = 0; position < count; ++position) {
        DWORD id = 0;
        std::memcpy(&id, idBytes.data() + position * sizeof(DWORD), sizeof id);
        for (size_t band = position; band < count; ++band) {
            if (static_cast<DWORD>(BandChildId(rebar, static_cast<int>(band))) != id)
                continue;
            if (band != position)
                SendMessageA(rebar, RB_MOVEBAND, band, position);
            REBARBANDINFOA info = {};
            std::memcpy(&info, records.data() + position * bandRecordSize, bandRecordSize);
            info.cbSize = bandRecordSize;
            info.fMask &= bandMask & ~RBBIM_CHILD;
            SendMessageA(rebar, RB_SETBANDINFOA, position, reinterpret_cast<LPARAM>(&info));
            break;
        }
    }
    return TRUE;
}

BOOL CALLBACK VisitRebar(HWND child, LPARAM parameter)
{
    auto* walk = reinterpret_cast<RebarWalk*>(parameter);
    CWnd* window = CWnd::FromHandlePermanent(child);
    if (!window || !window->IsKindOf(RUNTIME_CLASS(CVaroReBar)))
        return TRUE;
    return walk->save ? SaveRebar(walk->path, child) : LoadRebar(walk->path, child);
}

void WalkRebars(const std::string& path, CWnd* frame, BOOL save)
{
    if (!frame || !frame->GetSafeHwnd())
        return;
    RebarWalk walk{path, save};
    EnumChildWindows(frame->GetSafeHwnd(), VisitRebar, reinterpret_cast<LPARAM>(&walk));
}

} // namespace

void SaveRebarStates(const std::string& path, CWnd* frame)
{
    WalkRebars(path, frame, TRUE);
}

void LoadRebarStates(const std::string& path, CWnd* frame)
{
    WalkRebars(path, frame, FALSE);
}
