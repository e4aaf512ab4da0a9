#include "TimeFormat.h"

#include <cstdio>

namespace {

std::string Printf(const char* format, auto... values)
{
    char text[64];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// Digits in groups of three from the right, a space between groups.
std::string GroupedDigits(LONGLONG value)
{
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ' ';
        grouped += digits[i];
    }
    return value < 0 ? "-" + grouped : grouped;
}

} // namespace

std::string FormatTime(LONGLONG p, const TimeFormatSettings& settings)
{
    const LONGLONG r = Positive(settings.sampleRate);
    const LONGLONG s = Positive(settings.samplesPerBeat);
    const LONGLONG b = Positive(settings.beatsPerBar);
    const auto ms = static_cast<int>((1000 * p / r) % 1000);
    switch (settings.mode) {
    case 0:
        return Printf("%.2d:%.2d:%.2d:%.3d", static_cast<int>(p / (3600 * r)), static_cast<int>((p / (60 * r)) % 60),
                      static_cast<int>((p / r) % 60), ms);
    case 1:
        return Printf("%dm %.2ds:%.3d", static_cast<int>(p / (60 * r)), static_cast<int>((p / r) % 60), ms);
    case 2:
        return Printf("%d:%.1d:%.3d", static_cast<int>(p / (s * b) + 1), static_cast<int>((p / s) % b + 1),
                      static_cast<int>((1000 * p / s) % 1000));
    case 3:
        return Printf("%.2d:%.2d:%.2d:%.2d", static_cast<int>(p / (3600 * r)), static_cast<int>((p / (60 * r)) % 60),
                      static_cast<int>((p / r) % 60), static_cast<int>((25 * p / r) % 25));
    case 4:
        return GroupedDigits(p);
    case 5:
        return Printf("%lld ms", static_cast<long long>(1000 * p / r));
    default:
        return {};
    }
}

