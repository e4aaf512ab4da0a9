#pragma once
// The demo program's panes page, shown in front for a test and closed after it.
#include <gtest/gtest.h>

#include "PanesPage.h"
#include "PanesTestSupport.h"

class PanesPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        page = new CPanesPage; // deletes itself with its window
        ASSERT_TRUE(page->CreatePage(CRect(20, 20, 980, 680)));
        page->SetForegroundWindow();
        panes_testing::Pump(100);
    }

    void TearDown() override
    {
        panes_testing::MoveMouse({5, 5});
        if (page && ::IsWindow(page->m_hWnd))
            page->DestroyWindow();
        panes_testing::Pump();
    }

    CPanesPage* page = nullptr;
};
