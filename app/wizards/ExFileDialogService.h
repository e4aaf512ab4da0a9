// The program's file dialogs as the document's file-dialog service: the
// open dialog with its preview and the save dialog with its filter options.
#pragma once

#include "document/FileDialogService.h"

class CExFileDialogService : public IFileDialogService
{
public:
    bool ChooseFilesToOpen(COpenFilesChoice& choice) override;
    bool ChooseFileToSave(CSaveFileChoice& choice) override;
};
