#include "FilePreview.h"

#include "FilterLookup.h"
#include "classlib/com/ComBSTR.h"

CComPtr<ICoreTask> StartFilePreview(IAudioDevice* pDevice, const CString& strPath)
{
    CComQIPtr<IAudioWriter> writer(pDevice);
    if (!writer || strPath.IsEmpty())
        return nullptr;
    CComPtr<IImportFilter> filter;
    filter.Attach(FindImportFilter(strPath));
    if (!filter || FAILED(filter->Open(CComBSTR(strPath.GetString()), writer)))
        return nullptr;
    CComQIPtr<ICoreTask> task(filter.p);
    if (!task || task->Start() != S_OK)
        return nullptr;
    return CComPtr<ICoreTask>(task.p);
}
