#include "PlannerWindowSupport.h"

#include <cstring>

namespace planner_testing {

namespace {

const char* hostClass = "PlannerTestHost";

bool IsPlannerMessage(UINT message)
{
    using namespace planner;
    for (UINT known : {VARO_PLANNER_ADD_APPOINTMENT, VARO_PLANNER_BEFORE_UPDATE_APPOINTMENT,
                       VARO_PLANNER_UPDATE_APPOINTMENT, VARO_PLANNER_REMOVE_APPOINTMENT,
                       VARO_PLANNER_REMOVE_ALL_APPOINTMENTS, VARO_PLANNER_TYPE_CHANGED, VARO_PLANNER_DATE_CHANGED,
                       VARO_PLANNER_LBUTTONDBLCLK, VARO_PLANNER_KEYDOWN, VARO_PLANNER_ICONUPDOWN_CLICK,
                       VARO_PLANNER_DROP_APPOINTMENTS, VARO_PLANNER_DRAG_APPOINTMENTS,
                       VARO_PLANNER_BEGIN_CHANGE_OPERATION, VARO_PLANNER_END_CHANGE_OPERATION})
        if (message == known)
            return true;
    return false;
}

} // namespace

PlannerHost::PlannerHost(SIZE size)
{
    // The control registers its drop target and drags through OLE.
    EXPECT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &PlannerHost::Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = hostClass;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    RegisterClassA(&windowClass);
    RECT frame = {0, 0, size.cx, size.cy};
    AdjustWindowRectEx(&frame, WS_POPUP | WS_BORDER, FALSE, WS_EX_TOPMOST);
    hWnd = CreateWindowExA(WS_EX_TOPMOST, hostClass, "Planner test", WS_POPUP | WS_BORDER | WS_VISIBLE, 40, 40,
                           frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                           GetModuleHandleA(nullptr), this);
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    planner = new CVaroPlannerManagerCtrl;
    planner->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, size.cx, size.cy), CWnd::FromHandle(hWnd), 100);
    SetForegroundWindow(hWnd);
    planner->SetFocus();
    Pump(50);
}

PlannerHost::~PlannerHost()
{
    if (planner->GetSafeHwnd())
        planner->DestroyWindow();
    delete planner;
    DestroyWindow(hWnd);
    Pump(20);
    OleUninitialize();
}

LRESULT CALLBACK PlannerHost::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* host = reinterpret_cast<PlannerHost*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (host && IsPlannerMessage(message)) {
        host->notifications.push_back({message, wParam, lParam});
        const auto answer = host->answers.find(message);
        return answer == host->answers.end() ? 0 : answer->second;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

std::vector<Notification> PlannerHost::TakeNotifications()
{
    return std::exchange(notifications, {});
}

int PlannerHost::Count(UINT message) const
{
    int count = 0;
    for (const Notification& notification : notifications)
        count += notification.message == message;
    return count;
}

POINT PlannerHost::Screen(POINT client) const
{
    ClientToScreen(planner->GetSafeHwnd(), &client);
    return client;
}

void AddAll(CVaroPlannerManagerCtrl& planner, std::initializer_list<CVaroAppointment*> appointments)
{
    for (CVaroAppointment* appointment : appointments)
        planner.AddAppointment(appointment, FALSE, FALSE);
    planner.QueryAppointments();
    planner.AdjustLayout(TRUE);
}

CVaroAppointment* Find(CVaroPlannerManagerCtrl& planner, const char* description)
{
    const CVaroAppointmentArray& queried = planner.GetQueryedAppointments();
    for (INT_PTR i = 0; i < queried.GetSize(); ++i)
        if (queried[i] && std::strcmp(queried[i]->GetDescription(), description) == 0)
            return queried[i];
    return nullptr;
}

} // namespace planner_testing
