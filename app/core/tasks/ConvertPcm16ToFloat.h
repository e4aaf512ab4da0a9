// 16-bit PCM samples as the program's float samples: 32767 becomes 1.0, and
// -32768 a little less than -1.0.
#pragma once

#include <cstdint>

void ConvertPcm16ToFloat(float* pOutput, int nCount, const int16_t* pInput);
