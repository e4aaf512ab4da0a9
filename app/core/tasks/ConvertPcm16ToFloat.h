// 16-bit PCM samples as the program's float samples, on the engine's scale:
// -32768 becomes -1.0 and 32767 a little less than 1.0.
#pragma once

#include <cstdint>

void ConvertPcm16ToFloat(float* pOutput, int nCount, const int16_t* pInput);
