#include "FilterLookup.h"

#include "CoreResource.h"
#include "Registry.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComPtr.h"
#include "classlib/com/GuidString.h"

#include <algorithm>

namespace {

const char kImportFiltersKey[] = "Software\\V-EKO\\Tarnwick 5\\Import Filters";
const char kExportFiltersKey[] = "Software\\V-EKO\\Tarnwick 5\\Export Filters";

// A filter that is listed but answers no priority is never chosen.
const short kNoPriority = -1;

// Creates each filter listed under the key, in the registry's value order,
// and hands it to the visitor. Entries that are no class identifier, and
// classes that cannot be created, are skipped.
template <class Filter, class Visit>
void ForEachFilter(const char* lpszKey, Visit visit)
{
    CRegistry registry;
    if (registry.Open(HKEY_LOCAL_MACHINE, lpszKey, TRUE) != ERROR_SUCCESS)
        return;
    CStringList names, classIds;
    registry.GetStringValues(names, classIds);
    for (POSITION pos = classIds.GetHeadPosition(); pos != nullptr;) {
        const std::optional<GUID> clsid = GuidFromString(classIds.GetNext(pos).str());
        if (!clsid)
            continue;
        CComPtr<Filter> filter;
        if (FAILED(CreateEngineObject(*clsid, __uuidof(Filter), &filter)) || !filter)
            continue;
        visit(filter);
    }
}

// Keeps the first filter of the strictly highest priority that qualifies.
template <class Filter>
class CBestFilter
{
public:
    void Offer(Filter* pFilter, bool bQualifies)
    {
        short priority = kNoPriority;
        if (FAILED(pFilter->GetPriority(&priority)))
            return;
        if (bQualifies && priority > m_priority) {
            m_priority = priority;
            m_chosen = pFilter;
        }
    }
    Filter* Detach() { return m_chosen.Detach(); }

private:
    short m_priority = kNoPriority;
    CComPtr<Filter> m_chosen;
};

CString Narrow(const CComBSTR& text)
{
    return CString(text.ToAnsi().c_str());
}

// One "description|pattern|" pair with both parts present; anything else
// would shift every later pair of a file dialog's list.
bool IsFilterPair(const CString& entry)
{
    const int bar = entry.Find('|');
    return bar > 0 && bar + 1 < entry.GetLength() - 1 && entry.Find('|', bar + 1) == entry.GetLength() - 1;
}

// "*.a;*.b": each pattern a star, a dot and an extension, no "|" anywhere.
bool IsPatternList(const CString& patterns)
{
    if (patterns.IsEmpty() || patterns.Find('|') >= 0)
        return false;
    int start = 0;
    while (start <= patterns.GetLength()) {
        int end = patterns.Find(';', start);
        if (end < 0)
            end = patterns.GetLength();
        const CString pattern = patterns.Mid(start, end - start);
        if (pattern.GetLength() <= 2 || pattern.Left(2) != "*.")
            return false;
        start = end + 1;
    }
    return true;
}

// A filter's two texts, or false when it gives none or malformed ones.
template <class Filter>
bool GetFilterTexts(Filter* pFilter, CString& entry, CString& patterns)
{
    CComBSTR entryText, patternText;
    if (FAILED(pFilter->GetFilterString(&entryText, &patternText)))
        return false;
    entry = Narrow(entryText);
    patterns = Narrow(patternText);
    return IsFilterPair(entry);
}

} // namespace

IExportFilter* FindExportFilter(CString strExtension)
{
    const CComBSTR extension(strExtension.GetString());
    CBestFilter<IExportFilter> best;
    ForEachFilter<IExportFilter>(kExportFiltersKey, [&](IExportFilter* pFilter) {
        VARIANT_BOOL supported = VARIANT_FALSE;
        if (SUCCEEDED(pFilter->SupportsExtension(extension, &supported)))
            best.Offer(pFilter, supported == VARIANT_TRUE);
    });
    return best.Detach();
}

HRESULT SetExportSampleFormat(IExportFilter* pFilter, LONG nBits)
{
    const HRESULT hr = pFilter->SetSampleFormat(nBits);
    return hr == E_NOTIMPL ? S_OK : hr;
}

CString BuildExportFilterString()
{
    CString text;
    ForEachFilter<IExportFilter>(kExportFiltersKey, [&](IExportFilter* pFilter) {
        CString entry, pattern;
        if (GetFilterTexts(pFilter, entry, pattern) && text.Find(entry) < 0)
            text += entry;
    });
    return text + "|";
}

IImportFilter* FindImportFilter(LPCSTR lpszPath)
{
    const CComBSTR path(lpszPath);
    CBestFilter<IImportFilter> best;
    ForEachFilter<IImportFilter>(kImportFiltersKey, [&](IImportFilter* pFilter) {
        const HRESULT canOpen = pFilter->CanOpen(path);
        best.Offer(pFilter, canOpen == S_OK);
    });
    return best.Detach();
}

void CollectImportExtensions(CStringList& extensions)
{
    ForEachFilter<IImportFilter>(kImportFiltersKey, [&](IImportFilter* pFilter) {
        CString entry, patterns;
        if (!GetFilterTexts(pFilter, entry, patterns) || !IsPatternList(patterns))
            return;
        while (!patterns.IsEmpty()) {
            const int semicolon = patterns.ReverseFind(';');
            if (semicolon >= 0) {
                extensions.AddTail(patterns.Mid(semicolon + 3));
                patterns = patterns.Left(semicolon);
            } else {
                extensions.AddTail(patterns.Mid(2));
                patterns.Empty();
            }
        }
    });
}

CString BuildImportFilterString()
{
    CString entries, allPatterns;
    ForEachFilter<IImportFilter>(kImportFiltersKey, [&](IImportFilter* pFilter) {
        CString entry, patterns;
        if (!GetFilterTexts(pFilter, entry, patterns) || !IsPatternList(patterns))
            return;
        entries += entry;
        if (!allPatterns.IsEmpty())
            allPatterns += ";";
        allPatterns += patterns;
    });
    CString allFiles;
    allFiles.LoadString(IDS_ALL_FILES_FILTER);
    CString allKnown;
    allKnown.Format(IDS_ALL_KNOWN_FILTER, allPatterns.GetString(), allPatterns.GetString());
    return allKnown + entries + allFiles;
}
