// Shortcut keys: their names, a frame's table changed by the user, typed,
// saved to the registry, reset to the resource and loaded back, and saved
// tables that are damaged or foreign refused.
#include <gtest/gtest.h>

#include <cctype>

#include "BarsTestSupport.h"
#include "classlib/app/WinApp.h"
#include "classlib/docview/DocTemplate.h"
#include "commandbars/KeyboardManager.h"
#include "frames/VaroRegistry.h"

using namespace bars_testing;

namespace {

// The key's name as the keyboard layout gives it (Wine names Ctrl after the X keymap).
std::string Name(UINT key)
{
    std::string name;
    CVaroKeyHelper::FormatKeyName(name, key, TRUE);
    return name;
}

const std::string ctrl = Name(VK_CONTROL);

TEST(KeyNameTest, AcceleratorsFormatModifiersThenTheKey)
{
    struct Case
    {
        ACCEL accel;
        std::string text;
    };
    const Case cases[] = {
        {{FVIRTKEY | FCONTROL, 'S', 1}, ctrl + "+S"},
        // Always Ctrl, Shift, Alt, whatever the order of the flag bits.
        {{FVIRTKEY | FALT | FSHIFT | FCONTROL, VK_F5, 1}, ctrl + "+" + Name(VK_SHIFT) + "+" + Name(VK_MENU) + "+F5"},
        {{FVIRTKEY, VK_PAUSE, 1}, "Pause"},
        // A character entry is the character itself; Escape adds nothing.
        {{0, 'a', 1}, "a"},
        {{FCONTROL, 27, 1}, ctrl + "+"},
        {{FVIRTKEY | FSHIFT, VK_F12, 1}, Name(VK_SHIFT) + "+F12"},
    };
    for (const Case& c : cases) {
        std::string text = "old";
        CVaroKeyHelper(&c.accel).FormatAccelerator(text);
        EXPECT_EQ(text, c.text) << c.text;
    }
    std::string text = "old";
    CVaroKeyHelper().FormatAccelerator(text);
    EXPECT_EQ(text, "");
}

TEST(KeyNameTest, LayoutNamesGetOneCapitalLetter)
{
    for (UINT key : {UINT(VK_CONTROL), UINT(VK_PRIOR), UINT(VK_F5), UINT(VK_DELETE)}) {
        std::string name;
        CVaroKeyHelper::FormatKeyName(name, key, TRUE);
        ASSERT_FALSE(name.empty()) << key;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
        for (size_t i = 1; i < name.size(); ++i)
            EXPECT_FALSE(std::isupper(static_cast<unsigned char>(name[i]))) << name;
    }
    std::string name;
    CVaroKeyHelper::FormatKeyName(name, VK_PAUSE);
    EXPECT_EQ(name, "Pause+");
}

class KeyboardManagerTest : public DemoFrameTest
{
protected:
    void SetUp() override
    {
        DemoFrameTest::SetUp();
        // The frame's keys, as loading the frame from its resource would give them.
        frame->m_nIDHelp = IDR_DEMO_MENU;
        frame->m_hAccelTable = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_DEMO_MENU));
        ASSERT_TRUE(frame->m_hAccelTable);
        app.m_pMainWnd = frame;
        // A document type with keys of its own, and one without.
        documentType = new CMultiDocTemplate(IDR_DEMO_DOCUMENT_MENU, nullptr, nullptr, nullptr);
        app.AddDocTemplate(documentType);
        ASSERT_TRUE(documentType->m_hAccelTable);
        app.AddDocTemplate(new CMultiDocTemplate(IDR_DEMO_FILEBAR, nullptr, nullptr, nullptr));
        frame->SetForegroundWindow();
        frame->SetFocus();
        Pump();
    }
    void TearDown() override
    {
        app.m_pMainWnd = nullptr;
        DemoFrameTest::TearDown();
    }

    // The commands the frame received for the chord.
    std::vector<UINT> Type(std::initializer_list<WORD> keys)
    {
        frame->commands.clear();
        PressChord(keys);
        return frame->commands;
    }

    std::string Keys(UINT command)
    {
        std::string text;
        CVaroKeyboardManager::FindDefaultAccelerator(command, text, frame, TRUE);
        return text;
    }

    static std::string TableKey(UINT number)
    {
        return std::string(testProfile) + "VornKeyboard-" + std::to_string(number);
    }

    static void WriteTable(UINT number, const std::vector<BYTE>& bytes)
    {
        CVaroRegistry registry(FALSE);
        ASSERT_TRUE(registry.CreateKey(TableKey(number)));
        ASSERT_TRUE(registry.Write("Accelerators", bytes.data(), static_cast<DWORD>(bytes.size())));
    }

    CWinApp app{"Bars"};
    CMultiDocTemplate* documentType = nullptr;
    CVaroKeyboardManager manager;
};

TEST_F(KeyboardManagerTest, ChangedKeysAreSavedResetAndLoadedBack)
{
    EXPECT_EQ(Type({VK_CONTROL, 'N'}), std::vector<UINT>{ID_DEMO_NEW});

    // The user gives New Ctrl+K in place of Ctrl+N.
    std::vector<ACCEL> entries = CopyAccelerators(frame->m_hAccelTable);
    ASSERT_EQ(entries.size(), 3u);
    entries[0].key = 'K';
    ASSERT_TRUE(manager.UpdateAccelTable(nullptr, entries.data(), static_cast<int>(entries.size()), frame));
    EXPECT_EQ(Type({VK_CONTROL, 'K'}), std::vector<UINT>{ID_DEMO_NEW});
    EXPECT_TRUE(Type({VK_CONTROL, 'N'}).empty());
    EXPECT_EQ(Keys(ID_DEMO_NEW), ctrl + "+K");

    ASSERT_TRUE(manager.SaveState(testProfile));
    std::vector<BYTE> saved;
    CVaroRegistry registry(TRUE);
    ASSERT_TRUE(registry.Open(TableKey(0)));
    ASSERT_TRUE(registry.Read("Accelerators", saved));
    ASSERT_EQ(saved.size(), 18u);
    EXPECT_EQ(saved[0] & ~FNOINVERT, FVIRTKEY | FCONTROL);
    EXPECT_EQ(saved[2], 'K');
    EXPECT_EQ(saved[4], ID_DEMO_NEW);
    // The document type's table is saved under its resource id; one without a table is not saved.
    EXPECT_TRUE(CVaroRegistry(TRUE).Open(TableKey(IDR_DEMO_DOCUMENT_MENU)));
    EXPECT_FALSE(CVaroRegistry(TRUE).Open(TableKey(IDR_DEMO_FILEBAR)));

    manager.ResetAll();
    EXPECT_EQ(Type({VK_CONTROL, 'N'}), std::vector<UINT>{ID_DEMO_NEW});
    EXPECT_EQ(Keys(ID_DEMO_NEW), ctrl + "+N");

    ASSERT_TRUE(manager.LoadState(testProfile));
    EXPECT_EQ(Type({VK_CONTROL, 'K'}), std::vector<UINT>{ID_DEMO_NEW});
    EXPECT_EQ(Keys(ID_DEMO_NEW), ctrl + "+K");
}

TEST_F(KeyboardManagerTest, DocumentTypeTablesFollowTheirSavedForm)
{
    const ACCEL undo[] = {{FVIRTKEY | FALT, VK_BACK, ID_DEMO_UNDO}, {FVIRTKEY | FCONTROL, 'Y', ID_DEMO_CUT}};
    ASSERT_TRUE(manager.UpdateAccelTable(documentType, undo, 2));
    ASSERT_TRUE(manager.SaveState(testProfile));
    manager.ResetAll();
    ASSERT_EQ(CopyAccelerators(documentType->m_hAccelTable).size(), 1u);
    ASSERT_TRUE(manager.LoadState(testProfile));
    const std::vector<ACCEL> loaded = CopyAccelerators(documentType->m_hAccelTable);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1].key, 'Y');
    EXPECT_EQ(loaded[1].cmd, ID_DEMO_CUT);
}

TEST_F(KeyboardManagerTest, EveryKeyOfACommandWhenAllAreAskedFor)
{
    EXPECT_EQ(Keys(ID_DEMO_SAVE), ctrl + "+S");
    CVaroKeyboardManager::showAllAccelerators = TRUE;
    const std::string all = Keys(ID_DEMO_SAVE);
    CVaroKeyboardManager::showAllAccelerators = FALSE;
    EXPECT_EQ(all, ctrl + "+S; F12");
    EXPECT_TRUE(CVaroKeyboardManager::IsKeyHandled(VK_F12, FVIRTKEY, frame, TRUE));
    EXPECT_FALSE(CVaroKeyboardManager::IsKeyHandled(VK_F12, FVIRTKEY | FSHIFT, frame, TRUE));
    EXPECT_FALSE(CVaroKeyboardManager::IsKeyHandled(VK_F12, FVIRTKEY, nullptr, TRUE));
}

TEST_F(KeyboardManagerTest, SavedTableOfThirtyBytesHasFiveEntries)
{
    std::vector<BYTE> bytes;
    for (WORD key = 'A'; key < 'F'; ++key)
        bytes.insert(bytes.end(), {FVIRTKEY | FCONTROL, 0, static_cast<BYTE>(key), 0, ID_DEMO_OPEN, 0});
    WriteTable(0, bytes);
    ASSERT_TRUE(manager.LoadState(testProfile));
    EXPECT_EQ(CopyAccelerators(frame->m_hAccelTable).size(), 5u);
    EXPECT_EQ(Type({VK_CONTROL, 'C'}), std::vector<UINT>{ID_DEMO_OPEN});
}

TEST_F(KeyboardManagerTest, DamagedOrForeignTablesLeaveTheKeysInUse)
{
    const std::vector<std::vector<BYTE>> damaged = {
        {},                                      // empty
        {FVIRTKEY, 0, 'K', 0, ID_DEMO_NEW},      // cut short
        {FVIRTKEY, 0, 'K', 0, ID_DEMO_NEW, 0, 1},  // a byte over
        {0x80 | FVIRTKEY, 0, 'K', 0, ID_DEMO_NEW, 0},  // a flag no key has
    };
    for (const std::vector<BYTE>& bytes : damaged) {
        WriteTable(0, bytes);
        manager.LoadState(testProfile);
        EXPECT_EQ(Keys(ID_DEMO_NEW), ctrl + "+N") << bytes.size();
        EXPECT_EQ(CopyAccelerators(frame->m_hAccelTable).size(), 3u);
    }
}

} // namespace
