#include "HelpFilePage.h"

#include <windows.h>
#include <objbase.h>

#include "classlib/com/ComPtr.h"
#include "classlib/com/Conversion.h"

// The help file storage's interface as far as opening a file: its methods
// before StgOpenStorage keep their places in the table. Outside the unnamed
// namespace: there the compiler, seeing no class that implements it, would
// call its pure methods instead of the object's.
struct IHelpFileStorage : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE StgCreateDocfile(const WCHAR*, DWORD, DWORD, IStorage**) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgCreateDocfileOnILockBytes(ILockBytes*, DWORD, DWORD, IStorage**) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgIsStorageFile(const WCHAR*) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgIsStorageILockBytes(ILockBytes*) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgOpenStorage(const WCHAR* name, IStorage* priority, DWORD mode, SNB exclude,
                                                     DWORD reserved, IStorage** storage) = 0;
};

namespace {

const IID kHelpFileStorageInterface = {0x88cc31de, 0x27ab, 0x11d0, {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};
const CLSID kHelpFileStorageClass = {0x5d02926a, 0x212e, 0x11d0, {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};

const char* const kPrefixes[] = {"mk:@MSITStore:", "ms-its:", "its:"};

// The part of the address after its prefix; empty when it has none of them.
std::string Location(const std::string& address)
{
    for (const char* prefix : kPrefixes) {
        const size_t length = strlen(prefix);
        if (_strnicmp(address.c_str(), prefix, length) == 0)
            return address.substr(length);
    }
    return {};
}

FetchedPage Missing(const std::string& why)
{
    FetchedPage page;
    page.error = why;
    return page;
}

} // namespace

bool IsHelpFileAddress(const std::string& address)
{
    return Location(address).find("::") != std::string::npos;
}

FetchedPage FetchHelpFilePage(const std::string& address)
{
    const std::string location = Location(address);
    const size_t inside = location.find("::");
    if (inside == std::string::npos)
        return Missing("The address names no page of a help file.");
    const std::string file = location.substr(0, inside);
    std::string name = location.substr(inside + 2);
    name = name.substr(0, name.find('#'));
    if (name.empty() || name[0] != '/')
        name = "/" + name;

    CComPtr<IHelpFileStorage> storages;
    if (FAILED(CoCreateInstance(kHelpFileStorageClass, nullptr, CLSCTX_INPROC_SERVER, kHelpFileStorageInterface,
                                reinterpret_cast<void**>(&storages.p))))
        return Missing("Help files cannot be read on this computer.");
    CComPtr<IStorage> storage;
    if (FAILED(storages->StgOpenStorage(AnsiToWide(file).c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE,
                                        nullptr, 0, &storage.p)))
        return Missing("The help file cannot be opened.");
    CComPtr<IStream> stream;
    if (FAILED(storage->OpenStream(AnsiToWide(name).c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                   &stream.p)))
        return Missing("The help file has no such page.");

    FetchedPage page;
    char buffer[4096];
    ULONG read = 0;
    while (page.body.size() < kMaxPageBytes && SUCCEEDED(stream->Read(buffer, sizeof buffer, &read)) && read > 0)
        page.body.append(buffer, read);
    if (page.body.size() > kMaxPageBytes)
        page.body.resize(kMaxPageBytes);
    page.html = true;
    page.ok = true;
    return page;
}
