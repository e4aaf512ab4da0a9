// Filters of the tests' own making, listed in the real filter keys beside the
// engine's and Halvex's: each is a class object registered in this process
// (CoCreateInstance finds those first) and a value of the list under a name
// the tests own, removed again when the list object goes. The fakes keep
// their order among themselves; where the real filters fall between them
// depends on the registry's value order.
#pragma once

#include <windows.h>

#include "AudioCore.h"
#include "classlib/core/RegistryKey.h"

#include <string>
#include <vector>

struct FakeFilterAnswers
{
    std::string entry;          // GetFilterString's entry
    std::string patterns;       // GetFilterString's patterns
    short priority = 100;
    HRESULT priorityResult = S_OK;
    VARIANT_BOOL supports = VARIANT_TRUE;   // export: SupportsExtension's answer
    HRESULT canOpen = S_OK;                 // import: CanOpen's result
    VARIANT_BOOL hasOptions = VARIANT_FALSE;
    VARIANT_BOOL lossy = VARIANT_FALSE;     // export: IsLossy's answer (Open always fails)
    HRESULT sampleFormatResult = S_OK;      // export: SetSampleFormat's result
};

// What the fakes were asked, shared by all of them.
struct FakeFilterLog
{
    std::vector<long> sampleFormats;   // SetSampleFormat, in order
    int optionsShown = 0;
};
FakeFilterLog& TheFakeFilterLog();

class FakeFilterList
{
public:
    explicit FakeFilterList(bool bExport);
    ~FakeFilterList();
    FakeFilterList(const FakeFilterList&) = delete;
    FakeFilterList& operator=(const FakeFilterList&) = delete;

    // Lists a new fake filter at the end of the key; returns its class id.
    CLSID Add(const FakeFilterAnswers& answers);
    // Lists a raw value (a bogus class id, another type, a long text).
    void AddValue(DWORD type, const void* data, DWORD size);
    void AddText(const std::string& text) { AddValue(REG_SZ, text.c_str(), DWORD(text.size() + 1)); }

private:
    std::string NextName();

    bool m_bExport;
    RegistryKey m_key;
    std::vector<std::string> m_names;
    std::vector<DWORD> m_cookies;
};

// The list keys, and removing values a crashed run may have left.
const char* FilterListKey(bool bExport);
void RemoveLeftoverFakeValues();
