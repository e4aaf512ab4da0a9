#include "document/FileDialogService.h"

namespace {

IFileDialogService* g_pFileDialogs = nullptr;

} // namespace

void SetFileDialogService(IFileDialogService* pService)
{
    g_pFileDialogs = pService;
}

IFileDialogService* GetFileDialogService()
{
    return g_pFileDialogs;
}
