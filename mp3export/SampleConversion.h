#pragma once
// Float samples (full scale at -1.0 and +1.0) to signed 16-bit PCM.
#include <cstdint>

inline std::int16_t FloatToPcm16(float sample)
{
    long double x = static_cast<long double>(sample) * 32767.0L + 32768.0L + 0.5L;
    if (!(x <= 65535.0L)) // a NaN clips high as well
        x = 65535.0L;
    else if (x < 0.0L)
        x = 0.0L;
    return static_cast<std::int16_t>(static_cast<std::int32_t>(x) - 32768);
}
