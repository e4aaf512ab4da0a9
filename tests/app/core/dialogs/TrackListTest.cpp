// The track list, used with the mouse and the keyboard: rows dragged onto
// other rows, keys and double clicks, as its parent hears of them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestApp.h"
#include "WindowInput.h"
#include "classlib/windows/Wnd.h"
#include "dialogs/TrackList.h"

namespace track_list_test {

using testing_support::MouseDown;
using testing_support::MouseUp;
using testing_support::MoveMouse;
using testing_support::PressChord;
using testing_support::Pump;

// The list's parent, which keeps what the list tells it.
class CParent : public CWnd
{
public:
    std::vector<LPARAM> reorders;
    std::vector<WPARAM> keys;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_USER && wParam == kReorderRows)
            reorders.push_back(lParam);
        if (message == WM_KEYDOWN)
            keys.push_back(wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class TrackListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TheTestApp();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Tracks", WS_POPUP | WS_VISIBLE,
                                      CRect(100, 100, 400, 400), nullptr, 0));
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 300, 300), &m_parent,
                                  1));
        m_list.InsertColumn(0, "Track", LVCFMT_LEFT, 200);
        for (const char* name : {"One", "Two", "Three", "Four", "Five"})
            m_list.InsertItem(m_list.GetItemCount(), name);
        ::SetForegroundWindow(m_parent.m_hWnd);
        m_list.SetFocus();
        Pump();
    }
    void TearDown() override
    {
        m_list.DestroyWindow();
        m_parent.DestroyWindow();
    }

    POINT RowCentre(int nRow)
    {
        CRect row;
        m_list.GetItemRect(nRow, &row, LVIR_LABEL);
        CPoint centre = row.CenterPoint();
        m_list.ClientToScreen(&centre);
        return centre;
    }
    // Presses on the first point, moves through the others in small steps
    // and lets go on the last.
    void Drag(const std::vector<POINT>& path)
    {
        MouseDown(path.front());
        Pump();
        POINT at = path.front();
        for (size_t i = 1; i < path.size(); ++i) {
            for (int step = 1; step <= 4; ++step) {
                MoveMouse({at.x + (path[i].x - at.x) * step / 4, at.y + (path[i].y - at.y) * step / 4});
                Pump(30);
            }
            at = path[i];
        }
        MouseUp();
        Pump();
    }

    CParent m_parent;
    CTrackList m_list;
};

TEST_F(TrackListTest, ADroppedRowTellsTheParentBothRows)
{
    Drag({RowCentre(0), RowCentre(2)});
    Drag({RowCentre(3), RowCentre(1)});
    // Let go below the rows: the last row crossed is the drop row.
    CRect client;
    m_list.GetClientRect(&client);
    CPoint below(RowCentre(4).x, client.bottom - 5);
    m_list.ClientToScreen(&below);
    Drag({RowCentre(1), RowCentre(3), RowCentre(4), below});
    ASSERT_EQ(m_parent.reorders, (std::vector<LPARAM>{2, 3 * 65535 + 1, 1 * 65535 + 4}));
    EXPECT_EQ(m_parent.reorders[1] / 65535, 3);
    EXPECT_EQ(m_parent.reorders[1] % 65535, 1);
    // No row keeps the drop highlight.
    for (int nRow = 0; nRow < m_list.GetItemCount(); ++nRow)
        EXPECT_EQ(m_list.GetItemState(nRow, LVIS_DROPHILITED), 0u) << nRow;
}

TEST_F(TrackListTest, KeysAndDoubleClicksGoToTheParent)
{
    PressChord({VK_DELETE});
    Pump();
    const POINT row = RowCentre(1);
    MouseDown(row);
    MouseUp();
    MouseDown(row);
    MouseUp();
    Pump();
    EXPECT_EQ(m_parent.keys, (std::vector<WPARAM>{VK_DELETE, VK_F2}));
    EXPECT_TRUE(m_parent.reorders.empty());
}

} // namespace track_list_test
