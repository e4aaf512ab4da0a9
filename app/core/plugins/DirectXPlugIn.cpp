#include "plugins/DirectXPlugIn.h"

#include <strmif.h>

CComPtr<IAudioTransform> CreateDirectXPlugIn(REFCLSID clsid)
{
    CComPtr<IBaseFilter> filter;
    CComPtr<IDirectXTransformSetup> setup;
    CComPtr<IAudioTransform> wrapper;
    if (CreateEngineObject(clsid, IID_IBaseFilter, &filter) != S_OK ||
        CreateEngineObject(CLSID_DirectXTransform, IID_IDirectXTransformSetup, &setup) != S_OK ||
        FAILED(setup.QueryInterface(&wrapper)) || FAILED(setup->SetFilter(filter, clsid)))
        return {};
    return wrapper;
}
