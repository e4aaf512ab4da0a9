// What every bar answers the dock manager, context help and its archive.
#include <gtest/gtest.h>

#include "BarsTestSupport.h"
#include "classlib/files/Archive.h"
#include "classlib/files/MemFile.h"
#include "classlib/res/FrameworkResource.h"

using namespace bars_testing;

namespace {

TEST(BaseControlBar, FixedLayoutStretchesAlongTheBarOnly)
{
    CVaroBaseControlBar bar;
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE).cx, 0x7FFF);
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE).cy, 0);
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, FALSE).cy, 0x7FFF);
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE).cx, 0);
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, FALSE).cy, 0);
}

TEST(BaseControlBar, ArchiveRecordAddsTheSideAndKeepsTheVisibility)
{
    CMemFile file;
    {
        CVaroBaseControlBar saved;
        saved.barStyle = VARO_CBRS_ALIGN_LEFT | VARO_CBRS_BORDER_ANY;
        CArchive archive(&file, CArchive::store);
        saved.Serialize(archive);
        archive.Close();
    }
    EXPECT_EQ(file.GetLength(), 8u);
    file.SeekToBegin();
    CVaroBaseControlBar loaded;
    loaded.barStyle = VARO_CBRS_ALIGN_TOP;
    loaded.recordedVisible = TRUE;
    CArchive archive(&file, CArchive::load);
    loaded.Serialize(archive);
    EXPECT_EQ(loaded.barStyle, static_cast<DWORD>(VARO_CBRS_ALIGN_TOP | VARO_CBRS_ALIGN_LEFT));
    EXPECT_FALSE(loaded.recordedVisible);
}

class HelpHitTest : public DemoFrameTest
{
};

TEST_F(HelpHitTest, AnswersTheToolOrTheBar)
{
    CVaroToolBar& file = frame->fileBar;
    RECT open;
    file.GetItemRect(1, open);
    EXPECT_EQ(file.SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(open.left + 2, open.top + 2)), 0x10000 + ID_DEMO_OPEN);
    // Over the gripper, left of the buttons.
    EXPECT_EQ(file.SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(-3, 4)), 0x50000 + IDR_DEMO_FILEBAR);
}

} // namespace
