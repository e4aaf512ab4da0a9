// The filter lookup against the filters really registered in the prefix (the
// engine's WAVE and AIFF filters, Halvex's MP3 filter) and, for the choice
// rules, fake filters listed after them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FakeFilters.h"
#include "FilterLookup.h"
#include "TestApp.h"
#include "TestSupport.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComPtr.h"

namespace {

const std::string kWaveEntry = "Wave Audio (*.wav)|*.wav;*.wave|";
const std::string kAiffEntry = "AIFF Audio (*.aif;*.aiff)|*.aif;*.aiff|";
const std::string kMp3Entry = "MPEG Layer 3 Audio Files (*.mp3)|*.mp3|";

std::string EntryOf(IExportFilter* filter)
{
    CComBSTR entry, pattern;
    if (!filter || FAILED(filter->GetFilterString(&entry, &pattern)))
        return "<none>";
    return entry.ToAnsi();
}

std::string EntryOf(IImportFilter* filter)
{
    CComBSTR entry, patterns;
    if (!filter || FAILED(filter->GetFilterString(&entry, &patterns)))
        return "<none>";
    return entry.ToAnsi();
}

// Takes over the reference the lookup hands out.
template <class Filter>
CComPtr<Filter> Owned(Filter* filter)
{
    CComPtr<Filter> owned;
    owned.Attach(filter);
    return owned;
}

// A filter text split into its "description|pattern|" pairs.
std::vector<std::string> PairsOf(std::string text)
{
    std::vector<std::string> pairs;
    while (!text.empty()) {
        const size_t first = text.find('|');
        const size_t second = first == std::string::npos ? first : text.find('|', first + 1);
        if (second == std::string::npos)
            break;
        pairs.push_back(text.substr(0, second + 1));
        text.erase(0, second + 1);
    }
    return pairs;
}

std::vector<std::string> Without(const std::vector<std::string>& pairs, const std::vector<std::string>& removed)
{
    std::vector<std::string> rest;
    for (const std::string& pair : pairs)
        if (std::find(removed.begin(), removed.end(), pair) == removed.end())
            rest.push_back(pair);
    return rest;
}

std::vector<std::string> Only(const std::vector<std::string>& pairs, const std::vector<std::string>& kept)
{
    std::vector<std::string> rest;
    for (const std::string& pair : pairs)
        if (std::find(kept.begin(), kept.end(), pair) != kept.end())
            rest.push_back(pair);
    return rest;
}

// A file in the temporary folder; a ".wav" one holds a short silent WAVE.
std::string TempFile(const char* name)
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + name;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (path.ends_with(".wav")) {
        static const unsigned char wave[] = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
            16, 0, 0, 0, 1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0, 16, 0, 'd', 'a', 't', 'a', 4, 0, 0, 0,
            0, 0, 0, 0};
        DWORD written = 0;
        WriteFile(file, wave, sizeof wave, &written, nullptr);
    }
    CloseHandle(file);
    return path;
}

class FilterLookup : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        TheTestApp();
        ASSERT_EQ(testing_support::RegisterServer("AudioCore.dll"), 0);
        ASSERT_EQ(testing_support::RegisterServer("Halvex.dll"), 0);
        RemoveLeftoverFakeValues();
    }

    // The MP3 filter does not list itself (an installer does that): list it
    // for the test, under a name of the tests.
    void SetUp() override
    {
        CLSID halvex{};
        ASSERT_EQ(CLSIDFromProgID(L"Halvex.LameExport", &halvex), S_OK);
        wchar_t text[64] = {};
        StringFromGUID2(halvex, text, 64);
        m_halvex.AddText(CString(text).GetString());
    }

    testing_support::ComApartment m_com;
    FakeFilterList m_halvex{true};
};

TEST_F(FilterLookup, ExportFilterIsFoundByExtensionAmongTheRegisteredOnes)
{
    const struct {
        const char* extension;
        std::string entry;
    } cases[] = {{"wav", kWaveEntry}, {"WAVE", kWaveEntry}, {"aiff", kAiffEntry}, {"mp3", kMp3Entry},
                 {"ogg", "<none>"}, {"", "<none>"}, {".wav", "<none>"}};
    for (const auto& c : cases)
        EXPECT_EQ(EntryOf(Owned(FindExportFilter(c.extension))), c.entry) << c.extension;
}

TEST_F(FilterLookup, ImportFilterIsFoundForAFileItReads)
{
    const std::string wav = TempFile("lookup.wav");
    EXPECT_EQ(EntryOf(Owned(FindImportFilter(wav.c_str()))), kWaveEntry);
    const std::string text = TempFile("lookup.txt");
    EXPECT_EQ(Owned(FindImportFilter(text.c_str())).p, nullptr);
    DeleteFileA(wav.c_str());
    DeleteFileA(text.c_str());
}

// Priorities among fakes that share an extension no real filter takes.
TEST_F(FilterLookup, HighestPriorityWinsAndTheFirstListedAmongEquals)
{
    const struct {
        std::vector<FakeFilterAnswers> filters;
        int chosen;   // index into filters, -1 for none
    } cases[] = {
        {{{"A|*.tst|", "*.tst", 100}, {"B|*.tst|", "*.tst", 100}}, 0},
        {{{"A|*.tst|", "*.tst", 100}, {"B|*.tst|", "*.tst", 101}}, 1},
        {{{"A|*.tst|", "*.tst", -1}}, -1},
        {{{"A|*.tst|", "*.tst", 0}}, 0},
        {{{"A|*.tst|", "*.tst", 300, S_OK, VARIANT_FALSE}, {"B|*.tst|", "*.tst", 5}}, 1},
        // Only VARIANT_TRUE itself counts as support.
        {{{"A|*.tst|", "*.tst", 300, S_OK, 1}}, -1},
        // A filter that answers no priority is not chosen.
        {{{"A|*.tst|", "*.tst", 300, E_FAIL}, {"B|*.tst|", "*.tst", 1}}, 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        FakeFilterList list(true);
        for (const FakeFilterAnswers& answers : cases[i].filters)
            list.Add(answers);
        const std::string expected = cases[i].chosen < 0 ? "<none>" : cases[i].filters[cases[i].chosen].entry;
        EXPECT_EQ(EntryOf(Owned(FindExportFilter("tst"))), expected) << "case " << i;
    }
}

TEST_F(FilterLookup, ImportFilterMustAnswerExactlySOk)
{
    const std::string path = TempFile("lookup.tst");
    const struct {
        HRESULT canOpen;
        bool chosen;
    } cases[] = {{S_OK, true}, {S_FALSE, false}, {E_FAIL, false}};
    for (const auto& c : cases) {
        FakeFilterList list(false);
        list.Add({"T|*.tst|", "*.tst", 30000, S_OK, VARIANT_TRUE, c.canOpen});
        EXPECT_EQ(EntryOf(Owned(FindImportFilter(path.c_str()))), c.chosen ? "T|*.tst|" : "<none>") << c.canOpen;
    }
    DeleteFileA(path.c_str());
}

// Values that name no filter, or are no text, or are long, cost nothing: the
// filters listed after them are still found.
TEST_F(FilterLookup, BadListEntriesAreSkipped)
{
    FakeFilterList list(true);
    list.AddText("not a class identifier");
    list.AddText("{01234567-89AB-CDEF-0123-456789ABCDEF}");   // no such class
    const DWORD number = 7;
    list.AddValue(REG_DWORD, &number, sizeof number);
    list.AddText(std::string(300, 'x'));
    list.Add({"After|*.tst|", "*.tst", 100});
    EXPECT_EQ(EntryOf(Owned(FindExportFilter("tst"))), "After|*.tst|");
    const std::string text = BuildExportFilterString().GetString();
    EXPECT_NE(text.find("After|*.tst|"), std::string::npos);
}

TEST_F(FilterLookup, SaveFilterTextListsEachPairOnceAndEndsWithABar)
{
    FakeFilterList list(true);
    list.Add({"Test (*.tst)|*.tst|", "*.tst"});
    list.Add({"Test (*.tst)|*.tst|", "*.tst"});
    list.Add({"Broken|*.bad", "*.bad"});    // no closing bar: would shift every later pair
    list.Add({"Other (*.tso)|*.tso|", "*.tso"});
    const std::string text = BuildExportFilterString().GetString();

    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "||");
    const std::vector<std::string> pairs = PairsOf(text.substr(0, text.size() - 1));
    EXPECT_EQ(Without(pairs, {kAiffEntry, kMp3Entry, kWaveEntry}),
        (std::vector<std::string>{"Test (*.tst)|*.tst|", "Other (*.tso)|*.tso|"}));
    EXPECT_EQ(Only(pairs, {kAiffEntry, kMp3Entry, kWaveEntry}).size(), 3u);
}

TEST_F(FilterLookup, OpenFilterTextPutsAllKnownTypesFirstAndAllFilesLast)
{
    FakeFilterList list(false);
    list.Add({"Test (*.tst)|*.tst|", "*.tst;*.test"});
    list.Add({"Test (*.tst)|*.tst|", "*.tst;*.test"});   // import texts are not merged
    list.Add({"Bad pattern|*.bad|", "bad"});
    list.Add({"Tsm (*.tsm)|*.tsm|", "*.tsm"});
    const std::string text = BuildImportFilterString().GetString();
    const std::vector<std::string> pairs = PairsOf(text);
    ASSERT_GE(pairs.size(), 2u);

    // "All Known Audio File Types (P)|P|" with every filter's patterns.
    const std::string& known = pairs.front();
    const std::string prefix = "All Known Audio File Types (";
    ASSERT_EQ(known.rfind(prefix, 0), 0u);
    const std::string all = known.substr(prefix.size(), known.find(')') - prefix.size());
    EXPECT_EQ(known, prefix + all + ")|" + all + "|");
    EXPECT_NE(all.find("*.tst;*.test;*.tst;*.test;*.tsm"), std::string::npos) << all;
    EXPECT_NE(all.find("*.wav;*.wave"), std::string::npos) << all;
    EXPECT_NE(all.find("*.aif;*.aiff"), std::string::npos) << all;
    EXPECT_EQ(all.find("bad"), std::string::npos) << all;

    EXPECT_EQ(pairs.back(), "All Files (*.*)|*.*|");
    const std::vector<std::string> own(pairs.begin() + 1, pairs.end() - 1);
    EXPECT_EQ(Without(own, {kAiffEntry, kWaveEntry}),
        (std::vector<std::string>{"Test (*.tst)|*.tst|", "Test (*.tst)|*.tst|", "Tsm (*.tsm)|*.tsm|"}));
    EXPECT_EQ(Only(own, {kAiffEntry, kWaveEntry}).size(), 2u);
}

TEST_F(FilterLookup, ExtensionsComeFromEachFilterLastPatternFirst)
{
    FakeFilterList list(false);
    list.Add({"Test|*.tsa;*.TSB|", "*.tsa;*.TSB"});
    list.Add({"Other|*.tsc|", "*.tsc"});
    CStringList extensions;
    extensions.AddTail("kept");
    CollectImportExtensions(extensions);
    std::vector<std::string> got;
    for (POSITION pos = extensions.GetHeadPosition(); pos != nullptr;)
        got.push_back(extensions.GetNext(pos).GetString());
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), "kept");
    const std::vector<std::string> own = {"TSB", "tsa", "tsc"};
    EXPECT_NE(std::search(got.begin(), got.end(), own.begin(), own.end()), got.end());
    const std::vector<std::string> wave = {"wave", "wav"};
    EXPECT_NE(std::search(got.begin(), got.end(), wave.begin(), wave.end()), got.end());
}

} // namespace
