#pragma once
// A top-level parent for a planner control under test: it records the
// planner's notifications and answers them as a test asks, and helpers for
// points and dates of the control.
#include <windows.h>

#include <map>
#include <vector>

#include "PlannerTestSupport.h"
#include "TestSupport.h"
#include "WindowInput.h"
#include "planner/PlannerViews.h"

// Dates and spans equal to within half a second (day fractions are doubles).
#define EXPECT_TIME(actual, expected) EXPECT_NEAR(double(actual), double(expected), 0.5 / 86400.0)

namespace planner_testing {

using namespace testing_support;

struct Notification
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class PlannerHost
{
public:
    // A shown parent window with a planner control filling a client area of the size.
    explicit PlannerHost(SIZE size = {700, 560});
    ~PlannerHost();
    PlannerHost(const PlannerHost&) = delete;
    PlannerHost& operator=(const PlannerHost&) = delete;

    CVaroPlannerManagerCtrl& Planner() { return *planner; }
    HWND Handle() const { return hWnd; }
    // The notifications received (posted ones too, once pumped) since the last call.
    std::vector<Notification> TakeNotifications();
    // How many of the recorded notifications are of the message (without taking them).
    int Count(UINT message) const;
    // The parent answers the message with the value from now on (0 otherwise).
    void Answer(UINT message, LRESULT answer) { answers[message] = answer; }

    // A client point of the control on the screen.
    POINT Screen(POINT client) const;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND hWnd = nullptr;
    CVaroPlannerManagerCtrl* planner = nullptr;
    std::vector<Notification> notifications;
    std::map<UINT, LRESULT> answers;
};

// The centre of a rectangle.
inline POINT Centre(const CRect& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A planner with one appointment each, added quietly and queried.
void AddAll(CVaroPlannerManagerCtrl& planner, std::initializer_list<CVaroAppointment*> appointments);
// The queried appointment with the description.
CVaroAppointment* Find(CVaroPlannerManagerCtrl& planner, const char* description);

} // namespace planner_testing
