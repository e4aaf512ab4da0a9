#include "plugins/PlugInFailure.h"

#include <oleauto.h>

#include <string_view>

#include "CoreResource.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComPtr.h"
#include "classlib/com/Conversion.h"
#include "dialogs/AppMessageBox.h"

CString TakePlugInFault()
{
    CComPtr<IErrorInfo> info;
    CComBSTR description;
    if (GetErrorInfo(0, &info) != S_OK || !info || FAILED(info->GetDescription(&description)) || !description)
        return CString();
    return CString(WideToAnsi(std::wstring_view(description, SysStringLen(description))).c_str());
}

void ShowPlugInFailure(LPCSTR lpszName, const CString& strFault)
{
    CString text;
    text.Format(IDS_PLUGIN_FAILED, lpszName);
    if (!strFault.IsEmpty())
        text += "\n\n" + strFault;
    AppMessageBoxText(text);
}

HRESULT StartInFormat(IUnknown* pEffect, long nRate, short nChannels)
{
    CComQIPtr<IAudioTransform> transform(pEffect);
    return transform ? transform->Init(nRate, nChannels) : E_FAIL;
}

HRESULT StartInFormatOf(IUnknown* pEffect, IAudioReader* pReader)
{
    long nRate = 0;
    short nChannels = 0;
    if (!pReader || FAILED(pReader->GetFormat(&nRate, &nChannels)))
        return E_FAIL;
    return StartInFormat(pEffect, nRate, nChannels);
}
