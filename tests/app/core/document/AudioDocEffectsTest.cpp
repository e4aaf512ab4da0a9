// Repairing a short range from the document, and the Plug-Ins menu built
// from the registry.
#include "DocumentFixture.h"

#include <cstring>
#include <limits>

#include "classlib/gdi/Menu.h"

namespace audio_doc_effects_test {

using namespace document_test;

using AudioDocInterpolateTest = DocumentTest;

TEST_F(AudioDocInterpolateTest, RepairsTheRangeInTheSelectedChannelsAsOneUndoStep)
{
    const int64_t frames = 44100;
    // Clicks in the middle and near either end, where the window of ten
    // times the range around it is moved inside the recording.
    for (const int64_t clickStart : {int64_t{20000}, int64_t{5}, frames - 15}) {
        const Samples original = SineWithClick(frames, clickStart);
        Load(original, 44100, 2);
        ASSERT_TRUE(doc->InterpolateSection(CSection(clickStart, clickStart + 10), 0b01)) << clickStart;

        const Samples repaired = ReadAll(Audio());
        ASSERT_EQ(repaired.size(), original.size()) << clickStart;
        for (int64_t f = 0; f < frames; ++f) {
            const bool inRange = f >= clickStart && f < clickStart + 10;
            if (inRange)
                ASSERT_NEAR(repaired[2 * f], CleanSine(f), 0.05) << clickStart << " " << f;
            else
                ASSERT_EQ(repaired[2 * f], original[2 * f]) << clickStart << " " << f;
            ASSERT_EQ(repaired[2 * f + 1], original[2 * f + 1]) << clickStart << " " << f;   // not selected
        }
        CStringList undo;
        doc->GetUndoNames(undo);
        EXPECT_EQ(Names(undo).back(), "Interpolate");
        ASSERT_TRUE(doc->UndoRedo(-1));
        EXPECT_EQ(ReadAll(Audio()), original) << clickStart;
    }
}

TEST_F(AudioDocInterpolateTest, KeepsLabelsAndRegionsAroundTheRange)
{
    Load(SineWithClick(44100, 1000), 44100, 2);
    CComQIPtr<ILabelList>(Audio())->Add(960, CComBSTR(L"in the window"));
    CComQIPtr<IMarkerList>(Audio())->Add(900, 1100, CComBSTR(L"around"));
    ASSERT_TRUE(doc->InterpolateSection(CSection(1000, 1010), 0b11));
    EXPECT_EQ(Labels(Audio()), (std::vector<Label>{{960, "in the window"}}));
    EXPECT_EQ(Regions(Audio()), (std::vector<Region>{{900, 1100, "around"}}));
}

TEST_F(AudioDocInterpolateTest, RefusesRangesItCannotRepair)
{
    const Samples original = SineWithClick(1000, 500);
    Load(original, 44100, 2);
    for (const CSection& range : {CSection(500, 500), CSection(995, 1005), CSection(600, 500)})
        EXPECT_FALSE(doc->InterpolateSection(range, 0b11)) << range.m_nStart << " " << range.m_nEnd;
    EXPECT_EQ(ReadAll(Audio()), original);
}

// A value that is no number beside the click would spread into its repair:
// the user is told, and the recording stays as it was.
TEST_F(AudioDocInterpolateTest, ReportsAndKeepsTheRecordingWhenTheAudioAroundIsNoNumber)
{
    Samples original = SineWithClick(44100, 20000);
    original[2 * 19990] = std::numeric_limits<float>::quiet_NaN();
    Load(original, 44100, 2);
    const Samples loaded = ReadAll(Audio());
    TheTestApp().m_messages.clear();
    EXPECT_FALSE(doc->InterpolateSection(CSection(20000, 20010), 0b01));
    const Samples after = ReadAll(Audio());
    ASSERT_EQ(after.size(), loaded.size());
    EXPECT_EQ(std::memcmp(after.data(), loaded.data(), after.size() * sizeof(float)), 0);
    EXPECT_EQ(TheTestApp().m_messages.size(), 1u);
    CStringList undo;
    doc->GetUndoNames(undo);
    EXPECT_TRUE(Names(undo).empty());
}

// The Plug-Ins tree the tests write, below the key the program reads.
const char kPlugInsKey[] = "Software\\V-EKO\\Tarnwick 5\\Plug Ins";
const char kTestFolder[] = "Tarnwick Menu Test";

void SetString(const std::string& key, const char* name, const char* value)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), static_cast<DWORD>(strlen(value) + 1));
    RegCloseKey(hKey);
}

struct MenuItem
{
    std::string text;
    UINT id;
    bool operator==(const MenuItem&) const = default;
};

std::vector<MenuItem> ItemsOf(HMENU hMenu)
{
    std::vector<MenuItem> items;
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
        char text[256] = {};
        GetMenuStringA(hMenu, i, text, sizeof text, MF_BYPOSITION);
        const UINT id = GetSubMenu(hMenu, i) ? 0 : GetMenuItemID(hMenu, i);
        items.push_back({text, id});
    }
    return items;
}

struct AudioDocPlugInMenuTest : DocumentTest
{
    const std::string root = std::string(kPlugInsKey) + "\\" + kTestFolder;
    ~AudioDocPlugInMenuTest() override { RegDeleteTreeA(HKEY_CURRENT_USER, root.c_str()); }
};

TEST_F(AudioDocPlugInMenuTest, FoldersComeFirstAndCommandsFollowTheRecursion)
{
    SetString(root, "P", "{9C3B6F0E-2D7A-4B8E-9F41-6A5C3E2D1B07}");
    SetString(root, "Q", "C:\\Plug-Ins\\q.dll");
    SetString(root + "\\S", "R", "C:\\Plug-Ins\\r.dll");
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    doc->AddPlugInMenuItems(root.c_str(), &popup);

    EXPECT_EQ(ItemsOf(popup), (std::vector<MenuItem>{{"&S", 0}, {"&P", 5001}, {"&Q", 5002}}));
    EXPECT_EQ(ItemsOf(GetSubMenu(popup, 0)), (std::vector<MenuItem>{{"&R", 5000}}));
    EXPECT_EQ(Names(doc->m_plugInIds), (std::vector<std::string>{"C:\\Plug-Ins\\r.dll",
                                                                  "{9C3B6F0E-2D7A-4B8E-9F41-6A5C3E2D1B07}",
                                                                  "C:\\Plug-Ins\\q.dll"}));
    EXPECT_EQ(doc->m_nPlugInCount, 3);
}

TEST_F(AudioDocPlugInMenuTest, AnEmptyFolderGivesNoItems)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, root.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey,
                              nullptr), ERROR_SUCCESS);
    RegCloseKey(hKey);
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    doc->AddPlugInMenuItems(root.c_str(), &popup);
    EXPECT_EQ(popup.GetMenuItemCount(), 0);
    EXPECT_EQ(doc->m_nPlugInCount, 0);
}

TEST_F(AudioDocPlugInMenuTest, RebuildingStartsTheNumberingAfreshBelowASeparator)
{
    SetString(root, "Only", "C:\\Plug-Ins\\only.dll");
    std::vector<int> counts;
    for (int pass = 0; pass < 2; ++pass) {
        CMenu popup;
        ASSERT_TRUE(popup.CreatePopupMenu());
        doc->BuildPlugInMenu(&popup);
        ASSERT_GE(popup.GetMenuItemCount(), 2);
        EXPECT_EQ(GetMenuState(popup, 0, MF_BYPOSITION) & MF_SEPARATOR, UINT{MF_SEPARATOR});
        counts.push_back(doc->m_nPlugInCount);

        const std::vector<std::string> ids = Names(doc->m_plugInIds);
        ASSERT_EQ(static_cast<int>(ids.size()), doc->m_nPlugInCount);
        const auto index = std::find(ids.begin(), ids.end(), "C:\\Plug-Ins\\only.dll") - ids.begin();
        HMENU folder = nullptr;
        for (int i = 0; i < popup.GetMenuItemCount(); ++i) {
            char text[256] = {};
            GetMenuStringA(popup, i, text, sizeof text, MF_BYPOSITION);
            if (std::string(text) == std::string("&") + kTestFolder)
                folder = GetSubMenu(popup, i);
        }
        ASSERT_TRUE(folder);
        EXPECT_EQ(ItemsOf(folder), (std::vector<MenuItem>{{"&Only", static_cast<UINT>(5000 + index)}}));
    }
    EXPECT_EQ(counts[0], counts[1]);
}

} // namespace audio_doc_effects_test
