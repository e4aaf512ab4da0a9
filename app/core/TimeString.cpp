#include "TimeString.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using i64 = long long;

// The sample index with a blank before every third character from the right
// (a minus sign counts as one).
std::string GroupedDigits(int64_t value)
{
    const std::string digits = std::to_string(static_cast<i64>(value));
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ' ';
        text += digits[i];
    }
    return text;
}

// Takes the field before the next colon out of the text; false without one.
bool TakeField(CString& rest, CString& field)
{
    const int colon = rest.Find(':');
    if (colon < 0)
        return false;
    field = rest.Left(colon);
    rest = rest.Mid(colon + 1);
    return true;
}

// Hours, minutes and seconds are whole numbers however many digits they
// have ("0:0:5:0" is five seconds); the milliseconds are the digits after a
// decimal point, so a short field is filled up on the right ("5" is 500).
int64_t MillisecondsField(CString field)
{
    while (field.GetLength() < 3)
        field += "0";
    return std::atoi(field);
}

} // namespace

void CTimeString::Format(int64_t p)
{
    const int64_t r = m_nSampleRate;
    char text[128];
    switch (m_nMode) {
    case Clock:
        std::snprintf(text, sizeof text, "%.2lld:%.2lld:%.2lld:%.3lld", i64(p / (r * 3600)),
            i64((p / (r * 60)) % 60), i64((p / r) % 60), i64((p * 1000 / r) % 1000));
        break;
    case Minutes:
        std::snprintf(text, sizeof text, "%lldm %.2llds:%.3lld", i64(p / (r * 60)),
            i64((p / r) % 60), i64((p * 1000 / r) % 1000));
        break;
    case BarsAndBeats: {
        const int64_t f = m_nFramesPerBeat;
        const int64_t b = m_nBeatsPerBar;
        std::snprintf(text, sizeof text, "%lld:%.1lld:%.3lld", i64(p / (b * f) + 1),
            i64((p / f) % b + 1), i64((p * 1000 / f) % 1000));
        break;
    }
    case Smpte25:
        std::snprintf(text, sizeof text, "%.2lld:%.2lld:%.2lld:%.2lld", i64(p / (r * 3600)),
            i64((p / (r * 60)) % 60), i64((p / r) % 60), i64((p * 25 / r) % 25));
        break;
    case SampleIndex:
        std::snprintf(text, sizeof text, "%s", GroupedDigits(p).c_str());
        break;
    case Milliseconds:
        std::snprintf(text, sizeof text, "%lld ms", i64(p * 1000 / r));
        break;
    default:
        return;
    }
    CString::operator=(text);
}

int64_t CTimeString::Parse() const
{
    if (m_nMode != Clock)
        return 0;
    CString rest = *this;
    CString hours, minutes, seconds;
    if (!TakeField(rest, hours) || !TakeField(rest, minutes) || !TakeField(rest, seconds))
        return 0;
    const int64_t wholeSeconds = (int64_t{std::atoi(hours)} * 60 + std::atoi(minutes)) * 60 + std::atoi(seconds);
    return wholeSeconds * m_nSampleRate + m_nSampleRate * MillisecondsField(rest) / 1000;
}
