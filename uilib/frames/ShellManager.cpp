#include "frames/ShellManager.h"

#include <cstring>

#include "classlib/windows/Wnd.h"

CVaroShellManager* varoShellManager = nullptr;

namespace {

USHORT FirstItemBytes(LPCITEMIDLIST list)
{
    USHORT bytes;
    std::memcpy(&bytes, list, sizeof bytes);
    return bytes;
}

} // namespace

CVaroShellManager::CVaroShellManager()
{
    if (FAILED(::SHGetMalloc(&allocator)))
        allocator = nullptr;
    varoShellManager = this;
}

CVaroShellManager::~CVaroShellManager()
{
    if (varoShellManager == this)
        varoShellManager = nullptr;
    if (allocator)
        allocator->Release();
}

LPITEMIDLIST CVaroShellManager::GetNextItem(LPCITEMIDLIST list) const
{
    if (!list)
        return nullptr;
    return reinterpret_cast<LPITEMIDLIST>(const_cast<BYTE*>(reinterpret_cast<const BYTE*>(list)) +
                                          FirstItemBytes(list));
}

UINT CVaroShellManager::GetItemCount(LPCITEMIDLIST list) const
{
    UINT count = 0;
    for (; list && FirstItemBytes(list) != 0; list = GetNextItem(list))
        ++count;
    return count;
}

UINT CVaroShellManager::GetItemSize(LPCITEMIDLIST list) const
{
    if (!list)
        return 0;
    UINT size = sizeof(USHORT);
    for (; FirstItemBytes(list) != 0; list = GetNextItem(list))
        size += FirstItemBytes(list);
    return size;
}

LPITEMIDLIST CVaroShellManager::CreateItem(UINT size) const
{
    if (!allocator)
        return nullptr;
    void* block = allocator->Alloc(size);
    if (block)
        std::memset(block, 0, size);
    return static_cast<LPITEMIDLIST>(block);
}

LPITEMIDLIST CVaroShellManager::CopyItem(LPCITEMIDLIST list) const
{
    if (!list)
        return nullptr;
    const UINT size = GetItemSize(list);
    LPITEMIDLIST copy = CreateItem(size);
    if (copy)
        std::memcpy(copy, list, size);
    return copy;
}

LPITEMIDLIST CVaroShellManager::ConcatenateItem(LPCITEMIDLIST first, LPCITEMIDLIST second) const
{
    const UINT firstBytes = first ? GetItemSize(first) - sizeof(USHORT) : 0;
    const UINT secondSize = second ? GetItemSize(second) : sizeof(USHORT);
    LPITEMIDLIST joined = CreateItem(firstBytes + secondSize);
    if (!joined)
        return nullptr;
    BYTE* bytes = reinterpret_cast<BYTE*>(joined);
    if (first)
        std::memcpy(bytes, first, firstBytes);
    if (second)
        std::memcpy(bytes + firstBytes, second, secondSize);
    return joined;
}

void CVaroShellManager::FreeItem(LPITEMIDLIST list) const
{
    if (list && allocator)
        allocator->Free(list);
}

int CVaroShellManager::GetParentItem(LPCITEMIDLIST list, LPITEMIDLIST& parent) const
{
    parent = nullptr;
    const UINT count = GetItemCount(list);
    if (count == 0)
        return -1;
    if (count == 1) {
        if (FAILED(::SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &parent)))
            parent = nullptr;
        return 0;
    }
    // The parent is every item but the last, with a terminator of its own.
    LPCITEMIDLIST last = list;
    for (UINT index = 1; index < count; ++index)
        last = GetNextItem(last);
    const UINT parentBytes =
        static_cast<UINT>(reinterpret_cast<const BYTE*>(last) - reinterpret_cast<const BYTE*>(list));
    parent = CreateItem(parentBytes + sizeof(USHORT));
    if (!parent)
        return -1;
    std::memcpy(parent, list, parentBytes);
    return static_cast<int>(count - 1);
}

HRESULT CVaroShellManager::ItemFromPath(LPCSTR path, LPITEMIDLIST& list) const
{
    list = nullptr;
    if (!path)
        return E_INVALIDARG;
    // A path too long for the buffer is refused: cut short it would name
    // another folder.
    WCHAR widePath[MAX_PATH];
    if (::MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, MAX_PATH) == 0)
        return E_INVALIDARG;
    IShellFolder* desktop = nullptr;
    HRESULT hr = ::SHGetDesktopFolder(&desktop);
    if (FAILED(hr))
        return hr;
    hr = desktop->ParseDisplayName(nullptr, nullptr, widePath, nullptr, &list, nullptr);
    desktop->Release();
    if (FAILED(hr))
        list = nullptr;
    return hr;
}

int CALLBACK ShellManagerBrowseCallback(HWND hwnd, UINT message, LPARAM, LPARAM data)
{
    const auto* manager = reinterpret_cast<const CVaroShellManager*>(data);
    if (message == BFFM_INITIALIZED && manager && manager->initialFolder)
        ::SendMessageA(hwnd, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(manager->initialFolder));
    return 0;
}

BOOL CVaroShellManager::BrowseForFolder(CString& folder, CWnd* owner, LPCSTR initial, LPCSTR title, UINT flags,
                                        int* imageIndex)
{
    char displayName[MAX_PATH] = {};
    BROWSEINFOA info = {};
    info.hwndOwner = CWnd::SafeHwndOf(owner);
    info.pidlRoot = nullptr;
    info.pszDisplayName = displayName;
    info.lpszTitle = title ? title : "";
    info.ulFlags = flags;
    info.iImage = -1;
    info.lpfn = ShellManagerBrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(this);
    initialFolder = initial;

    BOOL chosen = FALSE;
    if (LPITEMIDLIST list = ::SHBrowseForFolderA(&info)) {
        char path[MAX_PATH] = {};
        if (::SHGetPathFromIDListA(list, path)) {
            folder = path;
            if (imageIndex)
                *imageIndex = info.iImage;
            chosen = TRUE;
        }
        FreeItem(list);
    }
    initialFolder = nullptr;
    return chosen;
}
