// A stand-in for the desktop composition library: composition can be
// switched on and off by the themed tests.
#include <windows.h>

namespace {

BOOL compositionEnabled = TRUE;

} // namespace

extern "C" {

HRESULT WINAPI DwmIsCompositionEnabled(BOOL* enabled)
{
    if (!enabled)
        return E_INVALIDARG;
    *enabled = compositionEnabled;
    return S_OK;
}

HRESULT WINAPI DwmExtendFrameIntoClientArea(HWND, const void*)
{
    return compositionEnabled ? S_OK : E_FAIL;
}

BOOL WINAPI DwmDefWindowProc(HWND, UINT, WPARAM, LPARAM, LRESULT* result)
{
    if (result)
        *result = 0;
    return FALSE;
}

void WINAPI StandInSetComposition(BOOL enabled)
{
    compositionEnabled = enabled;
}

} // extern "C"
