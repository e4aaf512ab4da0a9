#include "TabTestSupport.h"
#include "TestSupport.h"

namespace tabs_testing {

namespace {

using testing_support::SendKey;
using testing_support::SendMouse;

bool IsTabMessage(UINT message)
{
    for (UINT known : {VaroChangingActiveTabMessage(), VaroChangeActiveTabMessage(), VaroMoveTabMessage(),
                       VaroRenameTabMessage(), VaroGetTabToolTipMessage(), VaroGetDragBoundsMessage(),
                       VaroDragCompleteMessage(), VaroTabHScrollMessage()})
        if (message == known)
            return true;
    return false;
}

} // namespace





void Click(POINT screen)
{
    MoveMouse(screen);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    Pump();
}



void TypeText(const std::string& text)
{
    for (char c : text) {
        const SHORT scan = VkKeyScanA(c);
        const bool shift = (scan & 0x100) != 0;
        if (shift)
            SendKey(VK_SHIFT, 0);
        SendKey(LOBYTE(scan), 0);
        SendKey(LOBYTE(scan), KEYEVENTF_KEYUP);
        if (shift)
            SendKey(VK_SHIFT, KEYEVENTF_KEYUP);
    }
    Pump();
}

BOOL CTabHost::CreateHost(const RECT& rect)
{
    // No caption: a captioned window waits for a window manager that the test display does not run.
    return CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(CS_DBLCLKS), "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                    rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr);
}

int CTabHost::Count(UINT message) const
{
    int count = 0;
    for (const Sent& item : sent)
        count += item.message == message;
    return count;
}

const CTabHost::Sent* CTabHost::Last(UINT message) const
{
    for (auto item = sent.rbegin(); item != sent.rend(); ++item)
        if (item->message == message)
            return &*item;
    return nullptr;
}

LRESULT CTabHost::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsTabMessage(message))
        return CWnd::WindowProc(message, wParam, lParam);
    sent.push_back({message, wParam, lParam});
    if (message == VaroChangingActiveTabMessage())
        return vetoChanging;
    if (message == VaroRenameTabMessage())
        return refuseRename;
    return 0;
}

BOOL CTabPage::CreatePage(CWnd* parent, UINT id, DWORD extraStyle)
{
    const RECT rect = {0, 0, 10, 10};
    return Create(AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW)), "",
                  WS_CHILD | WS_VISIBLE | extraStyle, rect, parent, id);
}

LRESULT CTabPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        ++closes;
        return 0;
    }
    if (message == WM_HSCROLL)
        scrolls.push_back(LOWORD(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
}

void TabWindowTest::SetUp()
{
    ASSERT_TRUE(host.CreateHost({40, 40, 560, 300}));
    MoveMouse({5, 5});
}

void TabWindowTest::TearDown()
{
    if (tabs && tabs->m_hWnd)
        tabs->DestroyWindow();
    tabs.reset();
    pages.clear();
    if (host.m_hWnd)
        host.DestroyWindow();
    Pump(20);
}

void TabWindowTest::MakeTabs(int style, CVaroBaseTabWnd::Location location, std::initializer_list<const char*> labels,
                             BOOL closeButton, int width, int height)
{
    tabs = std::make_unique<CVaroTabWnd>();
    ASSERT_TRUE(tabs->Create(style, {0, 0, width, height}, &host, 100, location, closeButton));
    for (const char* label : labels)
        AddPage(label);
    Pump(20);
}

void TabWindowTest::AddPage(const char* label)
{
    auto page = std::make_unique<CTabPage>();
    ASSERT_TRUE(page->CreatePage(tabs.get(), 200 + static_cast<UINT>(pages.size())));
    tabs->AddTab(page.get(), label);
    pages.push_back(std::move(page));
}

POINT TabWindowTest::TabCentre(int index) const
{
    RECT rect;
    EXPECT_TRUE(tabs->GetTabRect(index, rect));
    return ScreenPoint({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

POINT TabWindowTest::ScreenPoint(POINT client) const
{
    tabs->ClientToScreen(&client);
    return client;
}

BOOL TabWindowTest::PageShown(int index) const
{
    return pages[index]->m_hWnd && (pages[index]->GetStyle() & WS_VISIBLE) != 0;
}

} // namespace tabs_testing
