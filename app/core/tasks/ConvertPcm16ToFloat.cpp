#include "tasks/ConvertPcm16ToFloat.h"

void ConvertPcm16ToFloat(float* pOutput, int nCount, const int16_t* pInput)
{
    // The engine's own scale: stored again as 16 bits, every sample comes
    // back as it was.
    const float k = 1.0f / 32768.0f;
    for (int i = 0; i < nCount; ++i)
        pOutput[i] = pInput[i] * k;
}
