#include "RibbonTestSupport.h"

#include <map>
#include <utility>

#include "DemoPictures.h"
#include "theme/GlobalData.h"

namespace ribbon_testing {

MeasuringDC::MeasuringDC() : dc(CreateCompatibleDC(nullptr))
{
    oldFont = SelectObject(dc, uiGlobals.fontRegular);
}

MeasuringDC::~MeasuringDC()
{
    SelectObject(dc, oldFont);
}

SIZE MeasuringDC::TextSize(const std::string& text) const
{
    RECT extent = {};
    DrawTextA(dc, text.c_str(), -1, &extent, DT_CALCRECT | DT_SINGLELINE);
    return {extent.right - extent.left, extent.bottom - extent.top};
}

void Later(DWORD milliseconds, std::function<void()> step)
{
    static std::map<UINT_PTR, std::function<void()>> steps;
    const UINT_PTR id = SetTimer(nullptr, 0, milliseconds, [](HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        std::function<void()> due = std::move(steps[timer]);
        steps.erase(timer);
        if (due)
            due();
    });
    steps[id] = std::move(step);
}

void WhenReady(std::function<bool()> ready, std::function<void()> step, DWORD deadline)
{
    Later(100, [ready = std::move(ready), step = std::move(step), deadline]() mutable {
        if (ready())
            step();
        else if (static_cast<LONG>(deadline - GetTickCount()) > 0)
            WhenReady(std::move(ready), std::move(step), deadline);
    });
}

void LoadTestPictures(CVaroRibbonCategory& category)
{
    LoadPictureStrip(category.smallImages, 16, 24);
    LoadPictureStrip(category.largeImages, 32, 24);
}

} // namespace ribbon_testing
