// The wait for a blank disc against virtual drives: the box closes by itself
// once the burner's drive holds a blank disc, Cancel gives up, and an engine
// without the drive keeps the box waiting.
#include <gtest/gtest.h>

#include "DialogInput.h"
#include "TestApp.h"
#include "VirtualDrives.h"
#include "dialogs/WaitForMediumDlg.h"

namespace wait_for_medium_dlg_test {

using namespace dialog_input;
using virtual_drives::TestDrive;

const char kBurner[] = "write speeds=1764\n";

class WaitForMedium : public testing::Test
{
protected:
    void SetUp() override { TheTestApp(); }
};

TEST_F(WaitForMedium, TheBoxClosesByItselfWhenTheDiscIsIn)
{
    const TestDrive reader("", "none"), other(kBurner, "blank"), burner(kBurner, "written");
    const cdengine::Owned<cdengine::IEngine> engine(
        cdengine::CreateEngineOnFolders({reader.Folder(), other.Folder(), burner.Folder()}));
    CWaitForMediumDlg dlg;
    dlg.m_nDevice = 2;
    dlg.m_pEngine = engine.get();
    std::string text;
    const DWORD start = ::GetTickCount();
    const DialogSteps script("CD Burner", {[&](HWND hDlg) {
                                               if (!hDlg)
                                                   return false;
                                               char shown[128] = {};
                                               ::GetWindowTextA(::GetWindow(hDlg, GW_CHILD), shown, sizeof shown);
                                               text = shown;
                                               return true;
                                           },
                                           WaitFor([&] { return ::GetTickCount() - start > 300; }),
                                           [&](HWND) {
                                               burner.SetMedium("blank");
                                               return true;
                                           }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(text, "Insert a blank CD-R or CD-RW for writing");
    EXPECT_GE(::GetTickCount() - start, 300u);
}

TEST_F(WaitForMedium, CancelGivesUpAndAnEngineWithoutTheDriveKeepsTheBoxWaiting)
{
    const TestDrive burner(kBurner, "none");
    for (const bool bWithDrive : {true, false}) {
        const cdengine::Owned<cdengine::IEngine> engine(
            cdengine::CreateEngineOnFolders(bWithDrive ? std::vector<std::string>{burner.Folder()}
                                                       : std::vector<std::string>{}));
        CWaitForMediumDlg dlg;
        dlg.m_nDevice = 0;
        dlg.m_pEngine = engine.get();
        // A few polls first, so that the box has looked in vain.
        const DWORD start = ::GetTickCount();
        const DialogSteps script("CD Burner", {WaitFor([&] { return ::GetTickCount() - start > 400; }),
                                               Click(IDCANCEL)});
        ASSERT_EQ(dlg.DoModal(), IDCANCEL) << bWithDrive;
    }
}

} // namespace wait_for_medium_dlg_test
