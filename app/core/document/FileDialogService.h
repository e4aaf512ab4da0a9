// The file dialogs that the document asks for file names. The dialogs sit
// above the document (with the program's other dialogs), so the program
// hands its service to the document once when it starts; while none is set
// the document cannot ask and treats every question as cancelled.
#pragma once

#include "EngineServices.h"
#include "classlib/com/ComPtr.h"
#include "classlib/core/Collections.h"
#include "classlib/core/String.h"

// The open dialog's question and the user's answer.
struct COpenFilesChoice
{
    LPCSTR lpszTitle = nullptr;         // null or empty: the dialog's own title
    CString strFolder;                  // where the dialog starts
    DWORD nFilterIndex = 0;             // the type offered first; on return, the type chosen
    CStringList paths;                  // on return, every chosen file
};

// The save dialog's question and the user's answer.
struct CSaveFileChoice
{
    CString strFileName;                // the name offered
    CString strFilter;                  // the dialog's filter text (BuildExportFilterString)
    CString strFolder;                  // where the dialog starts
    DWORD nFilterIndex = 0;             // the type offered first; on return, the type chosen
    long nSampleFormat = 16;            // bits per sample of the audio to be saved
    CString strPath;                    // on return, the path with the type's extension
    CComPtr<IExportFilter> filter;      // on return, the chosen type's filter, or null
};

class IFileDialogService
{
public:
    virtual ~IFileDialogService() = default;
    // True when the user chose, false when the dialog was cancelled.
    virtual bool ChooseFilesToOpen(COpenFilesChoice& choice) = 0;
    virtual bool ChooseFileToSave(CSaveFileChoice& choice) = 0;
};

// The service stays the caller's; null takes it away again.
void SetFileDialogService(IFileDialogService* pService);
IFileDialogService* GetFileDialogService();
