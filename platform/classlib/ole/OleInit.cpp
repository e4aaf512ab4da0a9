#include "classlib/ole/OleInit.h"

#include <memory>

namespace {

thread_local std::unique_ptr<COleMessageFilter> t_messageFilter;

} // namespace

BOOL AfxOleInit()
{
    if (FAILED(OleInitialize(nullptr)))
        return FALSE;
    if (!t_messageFilter) {
        auto filter = std::make_unique<COleMessageFilter>();
        if (filter->Register())
            t_messageFilter = std::move(filter);
    }
    return TRUE;
}

void AfxOleTerm()
{
    t_messageFilter.reset();
    OleUninitialize();
}

COleMessageFilter* AfxOleGetMessageFilter()
{
    return t_messageFilter.get();
}

void AfxEnableControlContainer() {}
