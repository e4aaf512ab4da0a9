// "Save Regions as Files": the folder, the file-name prefix and the file
// type that every region of a recording is saved with, each region to a
// file of its own. The type's export filter is looked up here so that its
// own options can be set before saving.
#pragma once

#include "EngineServices.h"
#include "classlib/com/ComPtr.h"
#include "dialogs/BaseDialog.h"

class CSaveRegionsDlg : public CBaseDialog
{
public:
    // The filter list is the save dialog's: description and pattern pairs,
    // each element followed by "|".
    explicit CSaveRegionsDlg(const CString& strFilterList);

    BOOL OnInitDialog() override;
    // Without a folder the files would land wherever the program happens to
    // run: the dialog asks for one.
    void OnOK() override;

    // The extension a type's description names: the text after its first
    // "*.", up to a ";" or else a ")"; empty when it names none.
    static CString ExtensionOf(const CString& strDescription);

    CString m_strFilterList;
    CString m_strFolder;
    CString m_strPrefix;
    CString m_strExtension;
    // The chosen type's filter, null when none takes the extension.
    CComPtr<IExportFilter> m_pFilter;
    long m_nSampleFormat = 16;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnBrowse();
    void OnTypeChange();
    void OnOptions();

    DECLARE_MESSAGE_MAP()
};
