#include "VstPlugInList.h"

#include <windows.h>

#include <cstring>

#include "EngineServices.h"
#include "Registry.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComPtr.h"
#include "classlib/com/SafeArray.h"
#include "classlib/core/Collections.h"

namespace {

const char kPlugInsSubKey[] = "\\Plug Ins";
const char kVstSubKey[] = "\\VST";
const char kVstDirectoriesSubKey[] = "\\VST Directories";
const char kDllExtension[] = ".dll";
// Deeper folders than any plug-in collection has; ends the search even
// where the file system loops without telling.
const int kMaxFolderDepth = 32;

#ifdef _WIN64
const WORD kOwnMachine = IMAGE_FILE_MACHINE_AMD64;
const WORD kOwnOptionalMagic = IMAGE_NT_OPTIONAL_HDR64_MAGIC;
using OwnNtHeaders = IMAGE_NT_HEADERS64;
#else
const WORD kOwnMachine = IMAGE_FILE_MACHINE_I386;
const WORD kOwnOptionalMagic = IMAGE_NT_OPTIONAL_HDR32_MAGIC;
using OwnNtHeaders = IMAGE_NT_HEADERS32;
#endif

// A library mapped as an image for reading only: its code never runs.
class CMappedImage
{
public:
    explicit CMappedImage(const CString& path)
        : m_module(LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE | LOAD_LIBRARY_AS_DATAFILE))
    {
    }
    ~CMappedImage()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    CMappedImage(const CMappedImage&) = delete;
    CMappedImage& operator=(const CMappedImage&) = delete;

    // The image's first byte; the low bits of a data-file handle mark its kind.
    const BYTE* Base() const
    {
        return m_module ? reinterpret_cast<const BYTE*>(reinterpret_cast<ULONG_PTR>(m_module) & ~ULONG_PTR(3))
                        : nullptr;
    }

private:
    HMODULE m_module;
};

// The bytes [rva, rva + size) of an image of imageSize bytes, or null when they lie outside.
const BYTE* At(const BYTE* base, DWORD imageSize, DWORD rva, DWORD size)
{
    if (rva > imageSize || size > imageSize - rva)
        return nullptr;
    return base + rva;
}

bool ExportsName(const BYTE* base, DWORD imageSize, const IMAGE_EXPORT_DIRECTORY& exports, const char* wanted)
{
    const DWORD count = exports.NumberOfNames;
    const auto* names = reinterpret_cast<const DWORD*>(
        At(base, imageSize, exports.AddressOfNames, count * static_cast<DWORD>(sizeof(DWORD))));
    if (!names || count > imageSize / sizeof(DWORD))
        return false;
    const size_t length = std::strlen(wanted) + 1;
    for (DWORD i = 0; i < count; ++i) {
        const BYTE* name = At(base, imageSize, names[i], static_cast<DWORD>(length));
        if (name && std::memcmp(name, wanted, length) == 0)
            return true;
    }
    return false;
}

bool HasDllExtension(const CString& path)
{
    return path.GetLength() >= 4 && path.Right(4).CompareNoCase(kDllExtension) == 0;
}

} // namespace

bool IsVstPlugIn(const CString& path)
{
    if (!HasDllExtension(path))
        return false;
    CMappedImage image(path);
    const BYTE* base = image.Base();
    if (!base)
        return false;
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew < 0)
        return false;
    // The headers are read before the image's size is known: they lie in its first page.
    const DWORD headerEnd = static_cast<DWORD>(dos->e_lfanew) + sizeof(OwnNtHeaders);
    MEMORY_BASIC_INFORMATION region = {};
    if (VirtualQuery(base, &region, sizeof region) == 0 ||
        headerEnd > static_cast<ULONG_PTR>(static_cast<const BYTE*>(region.BaseAddress) + region.RegionSize - base))
        return false;
    const auto* nt = reinterpret_cast<const OwnNtHeaders*>(base + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE || nt->FileHeader.Machine != kOwnMachine ||
        nt->OptionalHeader.Magic != kOwnOptionalMagic || !(nt->FileHeader.Characteristics & IMAGE_FILE_DLL) ||
        nt->OptionalHeader.NumberOfRvaAndSizes <= IMAGE_DIRECTORY_ENTRY_EXPORT)
        return false;
    const DWORD imageSize = nt->OptionalHeader.SizeOfImage;
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(
        At(base, imageSize, directory.VirtualAddress, sizeof(IMAGE_EXPORT_DIRECTORY)));
    return exports && (ExportsName(base, imageSize, *exports, "VSTPluginMain") ||
                       ExportsName(base, imageSize, *exports, "main"));
}

namespace {

void ScanFolder(const CString& baseFolder, const CString& subFolder, const CString& plugInsKey, int depth)
{
    const CString folder = baseFolder + subFolder;
    WIN32_FIND_DATAA found = {};
    HANDLE search = FindFirstFileA(folder + "\\*", &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const CString name = found.cFileName;
        const bool directory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const bool linked = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        if (directory && !linked && name != "." && name != ".." && depth < kMaxFolderDepth)
            ScanFolder(baseFolder, subFolder + "\\" + name, plugInsKey, depth + 1);
        if (!directory && IsVstPlugIn(folder + "\\" + name)) {
            CRegistry key;
            if (key.Open(HKEY_CURRENT_USER, plugInsKey + kVstSubKey + subFolder, FALSE) == ERROR_SUCCESS)
                key.SetString(name.Left(name.GetLength() - 4), folder + "\\" + name);
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

} // namespace

void ScanVstFolder(const CString& baseFolder, const CString& subFolder, const CString& plugInsKey)
{
    ScanFolder(baseFolder, subFolder, plugInsKey, 0);
}

namespace {

void ReadVstFolders(const CString& programKey, CStringList& folders)
{
    CStringList names;
    CRegistry userFolders;
    if (userFolders.Open(HKEY_CURRENT_USER, programKey + kVstDirectoriesSubKey, TRUE) == ERROR_SUCCESS)
        userFolders.GetStringValues(names, folders);
    if (folders.IsEmpty()) {
        CRegistry machineFolders;
        if (machineFolders.Open(HKEY_LOCAL_MACHINE, programKey + kVstDirectoriesSubKey, TRUE) == ERROR_SUCCESS)
            machineFolders.GetStringValues(names, folders);
    }
}

void PassToEngine(const CStringList& folders)
{
    CComSafeArray list;
    if (FAILED(list.Create(VT_BSTR, static_cast<ULONG>(folders.GetCount()))))
        return;
    LONG index = 0;
    for (POSITION pos = folders.GetHeadPosition(); pos; ++index) {
        CComBSTR folder(static_cast<LPCSTR>(folders.GetNext(pos)));
        if (FAILED(list.PutElement(index, static_cast<BSTR>(folder))))
            return;
    }
    CComPtr<IPlugInScanner> scanner;
    if (SUCCEEDED(CreateEngineObject(CLSID_PlugInScanner, IID_IPlugInScanner, &scanner.p)))
        scanner->SetVstFolders(list.Get());
}

} // namespace

void PassVstFoldersToEngine(const CString& programKey)
{
    CStringList folders;
    ReadVstFolders(programKey, folders);
    PassToEngine(folders);
}

void RefreshVstPlugIns(const CString& programKey)
{
    const CString plugInsKey = programKey + kPlugInsSubKey;
    CRegistry plugIns;
    plugIns.Open(HKEY_CURRENT_USER, plugInsKey, FALSE);
    RegDeleteTreeA(HKEY_CURRENT_USER, plugInsKey + kVstSubKey);

    CStringList folders;
    ReadVstFolders(programKey, folders);
    PassToEngine(folders);
    for (POSITION pos = folders.GetHeadPosition(); pos;)
        ScanVstFolder(folders.GetNext(pos), "", plugInsKey);
}
