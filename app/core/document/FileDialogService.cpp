#include "document/FileDialogService.h"

#include "ServiceSlot.h"

void SetFileDialogService(IFileDialogService* pService)
{
    CServiceSlot<IFileDialogService>::Set(pService);
}

IFileDialogService* GetFileDialogService()
{
    return CServiceSlot<IFileDialogService>::Get();
}
