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

HRESULT StartInFormatOf(IUnknown* pEffect, IAudioReader* pReader)
{
    CComQIPtr<IAudioTransform> transform(pEffect);
    long nRate = 0;
    short nChannels = 0;
    if (!transform || !pReader || FAILED(pReader->GetFormat(&nRate, &nChannels)))
        return E_FAIL;
    return transform->Init(nRate, nChannels);
}
