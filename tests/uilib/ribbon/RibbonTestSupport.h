#pragma once
// A memory device context with the library's font, and a category whose
// image lists hold 16- and 32-pixel pictures, for layouts with fixed metrics.
#include <windows.h>

#include <functional>
#include <string>

#include "classlib/gdi/GdiHandle.h"
#include "ribbon/RibbonElements.h"

namespace ribbon_testing {

class MeasuringDC
{
public:
    MeasuringDC();
    ~MeasuringDC();
    MeasuringDC(const MeasuringDC&) = delete;
    MeasuringDC& operator=(const MeasuringDC&) = delete;
    operator HDC() const { return dc; }
    // The single-line extent of the text as the elements measure it.
    SIZE TextSize(const std::string& text) const;

private:
    MemoryDcHandle dc;
    HGDIOBJ oldFont = nullptr;
};

// Runs the step from whatever message loop runs after the delay, a modal
// one opened meanwhile included.
void Later(DWORD milliseconds, std::function<void()> step);

// Runs the step once ready() holds, looking again every 100 ms: a busy
// machine may take seconds to show a window. Gives up after 30 s.
void WhenReady(std::function<bool()> ready, std::function<void()> step, DWORD deadline = GetTickCount() + 30000);

// A category (of no bar) with 24 small and 24 large pictures.
void LoadTestPictures(CVaroRibbonCategory& category);

} // namespace ribbon_testing
