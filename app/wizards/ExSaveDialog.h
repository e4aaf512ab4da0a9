// The program's save dialog: it follows the selected file type, keeps that
// type's export filter (told the sample format of the audio to be saved),
// and offers the filter's own settings through an "Options..." button.
#pragma once

#include "EngineServices.h"
#include "classlib/com/ComPtr.h"
#include "classlib/dialogs/FileDialog.h"

class CExSaveDialog : public CFileDialog
{
    DECLARE_DYNAMIC(CExSaveDialog)
public:
    // lpszFilter: the save dialog's filter text (BuildExportFilterString).
    CExSaveDialog(LPCSTR lpszFileName, LPCSTR lpszFilter);

    // "mp3" for the pattern "*.mp3", "wav" for "*.wav;*.wave"; empty for no type.
    CString GetSelectedTypeExtension() const;
    // The chosen path; a file name without a dot gets the type's extension,
    // if the type has one.
    CString GetPathNameWithExt() const;
    // The selected type's filter, or null; the dialog keeps the reference.
    IExportFilter* GetExportFilter() const { return m_pExportFilter; }

    // On OK a typed extension of another listed type selects that type and
    // its filter, so that the file's content matches its name.
    INT_PTR DoModal() override;

    // Bits per sample of the audio to be saved, handed to each filter.
    long m_nSampleFormat = 16;

protected:
    BOOL OnInitDialog() override;
    void OnTypeChange() override;
    void OnOptions();

private:
    // The 1-based index of the selected type, 0 for none.
    DWORD GetSelectedFilterIndex() const;
    // The pattern list ("*.wav;*.wave") of the 1-based type; empty past the end.
    CString GetTypePatterns(DWORD index) const;
    // Whether the 1-based type's patterns name the extension (any case).
    bool TypeNamesExtension(DWORD index, const CString& extension) const;
    // Takes the export filter of the extension and hands it the sample format.
    void TakeFilterOf(const CString& extension);
    void SetFileNameText(const CString& text);

    CComPtr<IExportFilter> m_pExportFilter;

    DECLARE_MESSAGE_MAP()
};
