#include "tasks/ConvertPcm16ToFloat.h"

void ConvertPcm16ToFloat(float* pOutput, int nCount, const int16_t* pInput)
{
    // The float closest to 1 / 32767.
    const float k = 3.0518509e-5f;
    for (int i = 0; i < nCount; ++i)
        pOutput[i] = pInput[i] * k;
}
