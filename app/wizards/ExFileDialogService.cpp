#include "ExFileDialogService.h"

#include "ExOpenDialog.h"
#include "ExSaveDialog.h"
#include "FilterLookup.h"

bool CExFileDialogService::ChooseFilesToOpen(COpenFilesChoice& choice)
{
    CExOpenDialog dlg(BuildImportFilterString());
    if (choice.lpszTitle != nullptr && *choice.lpszTitle != '\0')
        dlg.m_ofn.lpstrTitle = choice.lpszTitle;
    dlg.m_ofn.lpstrInitialDir = choice.strFolder;
    dlg.m_ofn.nFilterIndex = choice.nFilterIndex;
    if (dlg.DoModal() != IDOK)
        return false;
    for (POSITION pos = dlg.GetStartPosition(); pos != nullptr;)
        choice.paths.AddTail(dlg.GetNextPathName(pos));
    choice.nFilterIndex = dlg.m_ofn.nFilterIndex;
    return true;
}

bool CExFileDialogService::ChooseFileToSave(CSaveFileChoice& choice)
{
    CExSaveDialog dlg(choice.strFileName, choice.strFilter);
    dlg.m_ofn.lpstrInitialDir = choice.strFolder;
    dlg.m_ofn.nFilterIndex = choice.nFilterIndex;
    dlg.m_nSampleFormat = choice.nSampleFormat;
    if (dlg.DoModal() != IDOK)
        return false;
    choice.strPath = dlg.GetPathNameWithExt();
    choice.filter = dlg.GetExportFilter();
    choice.nFilterIndex = dlg.m_ofn.nFilterIndex;
    return true;
}
