#include "LayoutControl.h"

STDMETHODIMP CLayoutControl::GetTypeInfoCount(UINT* count) { GET_VALUE(count, 0); }
