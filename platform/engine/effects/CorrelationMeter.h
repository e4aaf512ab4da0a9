#pragma once
// The Stereo Enhancer page's live correlation meter: the correlation of the
// effect's output as it plays (IStereoCorrelation), as a bar from the middle
// of control kPageMeter towards -1 (left) or +1 (right) and as a number in
// kPageMeterValue. The page reads it with its other values while it is shown.

#include <windows.h>

#include <optional>

class CCorrelationMeter
{
public:
    // Reads the effect's correlation and shows it on the page.
    void Update(HWND page, IUnknown* effect);
    // Draws the bar for WM_DRAWITEM; false for another control's item.
    bool Draw(const DRAWITEMSTRUCT& item) const;

private:
    std::optional<double> m_reading;
};
