// A frame made from its resources: with the resource's menu when it has one,
// without one when it has none, and gone, once, when its creation fails.
#include "DocViewFixture.h"

namespace {

int g_creations = 0;
int g_deletions = 0;

// A frame whose window refuses to be created, as one does when a bar or a
// view it needs cannot be made.
class CUncreatableFrame : public CFrameWnd
{
public:
    ~CUncreatableFrame() override { ++g_deletions; }
    int OnCreate(LPCREATESTRUCTA)
    {
        ++g_creations;
        return -1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUncreatableFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

} // namespace

TEST_F(DocViewTest, AFrameWhoseCreationFailsIsTriedOnceAndDeletesItself)
{
    g_creations = g_deletions = 0;
    auto* pFrame = new CUncreatableFrame;
    EXPECT_FALSE(pFrame->LoadFrame(IDR_TEST_MAINFRAME));
    EXPECT_EQ(1, g_creations);
    EXPECT_EQ(1, g_deletions);
}

TEST_F(DocViewTest, AFrameHasItsResourcesMenuOrNoneWhenItHasNone)
{
    auto* pPlain = new CFrameWnd;
    ASSERT_TRUE(pPlain->LoadFrame(IDR_TEST_PLAIN));
    EXPECT_EQ(nullptr, ::GetMenu(pPlain->m_hWnd));
    char title[64] = {};
    ::GetWindowTextA(pPlain->m_hWnd, title, sizeof title);
    EXPECT_STREQ("Plain", title);
    pPlain->DestroyWindow();

    HMENU hMenu = ::GetMenu(pMainFrame->m_hWnd);
    ASSERT_NE(nullptr, hMenu);
    char name[32] = {};
    ::GetMenuStringA(hMenu, 0, name, sizeof name, MF_BYPOSITION);
    EXPECT_STREQ("&File", name);
}
