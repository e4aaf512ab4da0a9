#pragma once
// Float samples (full scale at -1.0 and +1.0) to signed 16-bit PCM.
#include <cstdint>

// A float times 32767 plus 32768.5 is exact in double precision, so double
// gives the same results as wider arithmetic would.
inline std::int16_t FloatToPcm16(float sample)
{
    double x = static_cast<double>(sample) * 32767.0 + 32768.5;
    if (!(x <= 65535.0)) // a NaN clips high as well
        x = 65535.0;
    else if (x < 0.0)
        x = 0.0;
    return static_cast<std::int16_t>(static_cast<std::int32_t>(x) - 32768);
}
