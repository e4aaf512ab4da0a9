// The wait for a blank disc against a scripted CD engine: the box closes by
// itself once the burner's drive reports writable sectors, Cancel gives up,
// and every drive object the box takes goes back to the engine.
#include <gtest/gtest.h>

#include <atomic>

#include "DialogInput.h"
#include "TestApp.h"
#include "dialogs/WaitForMediumDlg.h"

namespace wait_for_medium_dlg_test {

using namespace dialog_input;

// One engine with three drives; the disc appears in drive 2 after a number
// of looks at it. Counts what is handed out and what comes back.
class ScriptedEngine : public cdengine::IEngine, cdengine::IDeviceList, cdengine::IDevice
{
public:
    explicit ScriptedEngine(int nLooksUntilDisc, bool bListsDevices = true)
        : m_looksUntilDisc(nLooksUntilDisc), m_listsDevices(bListsDevices)
    {
    }

    cdengine::IDeviceList* GetDevices() override
    {
        if (!m_listsDevices)
            return nullptr;
        ++m_lists;
        return this;
    }
    int GetCount() override { return 3; }
    cdengine::IDevice* GetItem(int nIndex, int nFlags) override
    {
        m_flags |= nFlags;
        if (nIndex != 2)
            return nullptr;
        ++m_devices;
        return this;
    }
    unsigned long GetWritableSectors() override
    {
        ++m_looks;
        return m_looks > m_looksUntilDisc ? 359849 : 0;
    }
    // Both the list and the drive are this object: one release each.
    void Release() override { ++m_releases; }

    int Looks() const { return m_looks; }
    bool AllReleased() const { return m_releases == m_lists + m_devices; }
    int Flags() const { return m_flags; }

private:
    int m_looksUntilDisc;
    bool m_listsDevices;
    int m_lists = 0, m_devices = 0, m_releases = 0, m_looks = 0, m_flags = 0;
};

class WaitForMedium : public testing::Test
{
protected:
    void SetUp() override { TheTestApp(); }
};

TEST_F(WaitForMedium, TheBoxClosesByItselfWhenTheDiscIsIn)
{
    ScriptedEngine engine(3);
    CWaitForMediumDlg dlg;
    dlg.m_nDevice = 2;
    dlg.m_pEngine = &engine;
    std::string text;
    const DialogSteps script("CD Burner", {[&](HWND hDlg) {
                                 if (!hDlg)
                                     return false;
                                 char shown[128] = {};
                                 ::GetWindowTextA(::GetWindow(hDlg, GW_CHILD), shown, sizeof shown);
                                 text = shown;
                                 return true;
                             }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(text, "Insert a blank CD-R or CD-RW for writing");
    EXPECT_EQ(engine.Looks(), 4);
    EXPECT_EQ(engine.Flags(), 0);
    EXPECT_TRUE(engine.AllReleased());
}

TEST_F(WaitForMedium, CancelGivesUpAndAnEngineThatListsNothingKeepsTheBoxWaiting)
{
    for (const bool bListsDevices : {true, false}) {
        ScriptedEngine engine(1000000, bListsDevices);
        CWaitForMediumDlg dlg;
        dlg.m_nDevice = 2;
        dlg.m_pEngine = &engine;
        // A few polls first, so that the box has looked in vain.
        const DWORD start = ::GetTickCount();
        const DialogSteps script("CD Burner", {WaitFor([&] { return ::GetTickCount() - start > 400; }),
                                               Click(IDCANCEL)});
        ASSERT_EQ(dlg.DoModal(), IDCANCEL) << bListsDevices;
        EXPECT_EQ(engine.Looks() > 0, bListsDevices);
        EXPECT_TRUE(engine.AllReleased());
    }
}

} // namespace wait_for_medium_dlg_test
