#include "LayoutControl.h"

STDMETHODIMP CLayoutControl::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}
