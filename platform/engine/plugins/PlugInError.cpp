#include "plugins/PlugInError.h"

#include "classlib/com/ComPtr.h"
#include "classlib/com/Conversion.h"

HRESULT ReportPlugInFailure(HRESULT result, const std::string& text, REFIID iid) noexcept
{
    if (SUCCEEDED(result) || text.empty())
        return result;
    std::wstring wide;
    try {
        wide = AnsiToWide(text);
    } catch (...) {
        return result;   // the result alone then
    }
    CComPtr<ICreateErrorInfo> create;
    if (FAILED(CreateErrorInfo(&create)))
        return result;
    create->SetGUID(iid);
    create->SetDescription(const_cast<LPOLESTR>(wide.c_str()));
    CComPtr<IErrorInfo> info;
    if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info))))
        SetErrorInfo(0, info);
    return result;
}
