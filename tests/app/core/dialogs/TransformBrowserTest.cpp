// The processing tools browser, used with the mouse: the internal tools by
// category, the registered plug-ins by folder, and what "Add" hands back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreResource.h"
#include "DialogInput.h"
#include "TestApp.h"
#include "TestSupport.h"
#include "document/AudioDoc.h"
#include "document/DocumentFixture.h"
#include "dialogs/TransformBrowser.h"

namespace transform_browser_test {

using namespace dialog_input;

const char kCaption[] = "Processing Tools Browser";
const std::string kLongVstPath =
    "C:\\Program Files\\Common Files\\Steinberg\\VstPlugins\\A Vendor With A Long Name\\Gain And Pan\\VstGainPan.dll";

std::string TreeText(HWND hTree, HTREEITEM hItem)
{
    char text[256] = {};
    TVITEMA item = {};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessageA(hTree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return text;
}

// The item at the end of the path of item texts, or null.
HTREEITEM FindTreeItem(HWND hTree, const std::vector<std::string>& path)
{
    HTREEITEM hItem = nullptr;
    for (const std::string& text : path) {
        HTREEITEM hChild = reinterpret_cast<HTREEITEM>(
            ::SendMessageA(hTree, TVM_GETNEXTITEM, hItem ? TVGN_CHILD : TVGN_ROOT, reinterpret_cast<LPARAM>(hItem)));
        while (hChild && TreeText(hTree, hChild) != text)
            hChild = reinterpret_cast<HTREEITEM>(
                ::SendMessageA(hTree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(hChild)));
        if (!hChild)
            return nullptr;
        hItem = hChild;
    }
    return hItem;
}

// Every item below the parent (the roots for null), depth first, as
// "text" indented by two spaces per level.
void Outline(HWND hTree, HTREEITEM hParent, int depth, std::vector<std::string>& lines)
{
    for (auto hItem = reinterpret_cast<HTREEITEM>(::SendMessageA(hTree, TVM_GETNEXTITEM, hParent ? TVGN_CHILD : TVGN_ROOT,
                                                                reinterpret_cast<LPARAM>(hParent)));
         hItem; hItem = reinterpret_cast<HTREEITEM>(
                    ::SendMessageA(hTree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(hItem)))) {
        lines.push_back(std::string(2 * depth, ' ') + TreeText(hTree, hItem));
        Outline(hTree, hItem, depth + 1, lines);
    }
}

std::vector<std::string> ListTexts(HWND hList)
{
    std::vector<std::string> texts;
    for (int i = 0; i < ::SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0); ++i) {
        char text[256] = {};
        LVITEMA item = {};
        item.pszText = text;
        item.cchTextMax = sizeof text;
        ::SendMessageA(hList, LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(&item));
        texts.emplace_back(text);
    }
    return texts;
}

POINT CentreOnScreen(HWND hWnd, RECT rect)
{
    POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ::ClientToScreen(hWnd, &centre);
    return centre;
}

// Clicks the tree item at the path (its parent opened first).
DialogSteps::Step ClickTreeItem(std::vector<std::string> path)
{
    return [path](HWND hDlg) {
        const HWND hTree = hDlg ? ::GetDlgItem(hDlg, IDC_BROWSER_TREE) : nullptr;
        const HTREEITEM hItem = hTree ? FindTreeItem(hTree, path) : nullptr;
        if (!hItem)
            return false;
        ::SendMessageA(hTree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(hItem));
        RECT rect = {};
        *reinterpret_cast<HTREEITEM*>(&rect) = hItem;
        ::SendMessageA(hTree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
        ClickAt(CentreOnScreen(hTree, rect));
        return true;
    };
}

DialogSteps::Step ClickListItem(int index, int clicks = 1)
{
    return [index, clicks](HWND hDlg) {
        const HWND hList = hDlg ? ::GetDlgItem(hDlg, IDC_BROWSER_LIST) : nullptr;
        RECT rect = {};
        rect.left = LVIR_LABEL;
        if (!hList || !::SendMessageA(hList, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect)))
            return false;
        for (int i = 0; i < clicks; ++i)
            ClickAt(CentreOnScreen(hList, rect));
        return true;
    };
}

// Waits until the list shows the texts, and keeps them.
DialogSteps::Step ListShows(std::vector<std::string> expected)
{
    return [expected](HWND hDlg) { return hDlg && ListTexts(::GetDlgItem(hDlg, IDC_BROWSER_LIST)) == expected; };
}

DialogSteps::Step AddIs(bool bEnabled, bool& bSeen)
{
    return [bEnabled, &bSeen](HWND hDlg) {
        bSeen = hDlg && (::IsWindowEnabled(::GetDlgItem(hDlg, IDOK)) != 0) == bEnabled;
        return true;
    };
}

class TransformBrowser : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(testing_support::RegisterServer("AudioCore.dll"), 0);
        // Written in the order the registry lists them.
        ASSERT_TRUE(m_plugIns.SetText("DirectX\\Filters", "Broken", "not a class"));
        ASSERT_TRUE(m_plugIns.SetText("DirectX\\Filters", "Gain", "{F3C37E14-81AE-4C8B-9B5E-2B4D6A7F1C01}"));
        ASSERT_TRUE(m_plugIns.SetText("DirectX\\Filters\\Nested", "Deep", "{0D80F24C-5F3F-47F6-9232-2D537DE4C183}"));
        HKEY hEmpty = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (std::string(kPlugInsKey) + "\\DirectX\\Empty").c_str(), 0,
                                  nullptr, 0, KEY_ALL_ACCESS, nullptr, &hEmpty, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(hEmpty);
        ASSERT_TRUE(m_plugIns.SetText("VST\\Synths", "GainPan", kLongVstPath));
    }

    testing_support::ComApartment m_com;
    document_test::OwnedKey m_plugIns{kPlugInsKey};
};

TEST_F(TransformBrowser, TheTreeHoldsTheCategoriesAndThePlugInFolders)
{
    CTransformBrowser browser;
    std::vector<std::string> outline;
    const DialogSteps steps(kCaption, {[&](HWND hDlg) {
                                           if (!hDlg)
                                               return false;
                                           Outline(::GetDlgItem(hDlg, IDC_BROWSER_TREE), nullptr, 0, outline);
                                           return true;
                                       },
                                       Click(IDCANCEL)});
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
    EXPECT_EQ(outline, (std::vector<std::string>{"Internal Processing Tools", "  Volume", "  Effects", "  Enhancement",
                                                  "DirectX Plug-Ins", "  Empty", "  Filters", "    Nested",
                                                  "VST Plug-Ins", "  Synths"}));
}

TEST_F(TransformBrowser, EachItemListsItsOwnToolsAndAddNeedsAClass)
{
    // The effects of the category in the library's order.
    std::vector<std::string> effects;
    for (const CLSID* pClsid : {&CLSID_ChorusTransform, &CLSID_EchoTransform, &CLSID_DynamicProcessorTransform,
                                &CLSID_FlangerTransform, &CLSID_HarmonizerTransform, &CLSID_TransposeTransform,
                                &CLSID_ReverbTransform, &CLSID_TimeStretchTransform, &CLSID_LimiterTransform,
                                &CLSID_DistortionTransform}) {
        effects.emplace_back(CTransformBrowser::GetToolName(*pClsid));
        ASSERT_FALSE(effects.back().empty());
    }
    CTransformBrowser browser;
    bool bAddOffForEffects = false, bAddOnForEffect = false, bAddOffForBrokenClass = false,
         bAddOnForFilter = false, bAddOffForEmpty = false, bAddOffForRoot = false;
    const DialogSteps steps(
        kCaption,
        {ClickTreeItem({"Internal Processing Tools", "Effects"}), ListShows(effects), AddIs(false, bAddOffForEffects),
         ClickListItem(1), WaitFor([&] { return IsEqualCLSID(browser.m_clsid, CLSID_EchoTransform); }),
         AddIs(true, bAddOnForEffect),
         ClickTreeItem({"DirectX Plug-Ins", "Filters"}), ListShows({"Broken", "Gain"}), ClickListItem(0),
         WaitFor([&] { return browser.m_strName == "Broken"; }), AddIs(false, bAddOffForBrokenClass),
         ClickListItem(1), WaitFor([&] { return browser.m_strName == "Gain"; }), AddIs(true, bAddOnForFilter),
         [](HWND hDlg) {
             const HWND hTree = ::GetDlgItem(hDlg, IDC_BROWSER_TREE);
             ::SendMessageA(hTree, TVM_EXPAND, TVE_EXPAND,
                            reinterpret_cast<LPARAM>(FindTreeItem(hTree, {"DirectX Plug-Ins", "Filters"})));
             return true;
         },
         ClickTreeItem({"DirectX Plug-Ins", "Filters", "Nested"}), ListShows({"Deep"}),
         ClickTreeItem({"DirectX Plug-Ins", "Empty"}), ListShows({}), AddIs(false, bAddOffForEmpty),
         ClickTreeItem({"Internal Processing Tools"}), ListShows({}), AddIs(false, bAddOffForRoot), Click(IDCANCEL)});
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
    EXPECT_TRUE(steps.Finished());
    EXPECT_TRUE(bAddOffForEffects);
    EXPECT_TRUE(bAddOnForEffect);
    EXPECT_TRUE(bAddOffForBrokenClass);
    EXPECT_TRUE(bAddOnForFilter);
    EXPECT_TRUE(bAddOffForEmpty);
    EXPECT_TRUE(bAddOffForRoot);
}

TEST_F(TransformBrowser, ADoubleClickChoosesAndCloses)
{
    struct Case
    {
        std::vector<std::string> folder;
        int index;
        CLSID clsid;
        std::string name;
        std::string vstPath;
    };
    const std::vector<Case> cases = {
        {{"Internal Processing Tools", "Enhancement"}, 0, CLSID_ClickFilterTransform,
         std::string(CTransformBrowser::GetToolName(CLSID_ClickFilterTransform)), ""},
        {{"VST Plug-Ins", "Synths"}, 0, CLSID_VstTransform, "GainPan", kLongVstPath},
    };
    for (const Case& c : cases) {
        CTransformBrowser browser;
        const DialogSteps steps(kCaption, {ClickTreeItem(c.folder), [](HWND hDlg) {
                                               return hDlg && ::SendMessageA(::GetDlgItem(hDlg, IDC_BROWSER_LIST),
                                                                             LVM_GETITEMCOUNT, 0, 0) > 0;
                                           },
                                           ClickListItem(c.index, 2)});
        ASSERT_EQ(browser.DoModal(), IDOK) << c.name;
        EXPECT_TRUE(IsEqualCLSID(browser.m_clsid, c.clsid)) << c.name;
        EXPECT_EQ(std::string(browser.m_strName), c.name);
        EXPECT_EQ(std::string(browser.m_strVstPath), c.vstPath);
    }
}

} // namespace transform_browser_test
