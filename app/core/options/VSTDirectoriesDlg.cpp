#include "options/VSTDirectoriesDlg.h"

#include "OptionsResource.h"
#include "Registry.h"
#include "classlib/core/RegistryKey.h"
#include "classlib/dialogs/DataExchange.h"

CVSTDirectoriesDlg::CVSTDirectoriesDlg(const CString& strProgramKey, CWnd* pParentWnd)
    : CBaseDialog(IDD_VST_DIRECTORIES, pParentWnd), m_strKey(strProgramKey + "\\VST Directories")
{
}

void CVSTDirectoriesDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VST_FOLDER_LIST, m_folders);
}

BOOL CVSTDirectoriesDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_folders.SetStandardButtons();
    m_folders.SetEditorBrowseButton();
    CStringList names;
    CStringList folders;
    for (HKEY hRoot : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        CRegistry key;
        if (key.Open(hRoot, m_strKey, TRUE) != ERROR_SUCCESS)
            continue;
        key.GetStringValues(names, folders);
        if (!folders.IsEmpty())
            break;
    }
    for (POSITION pos = folders.GetHeadPosition(); pos;)
        m_folders.AddItem(LPCSTR(folders.GetNext(pos)));
    return TRUE;
}

void CVSTDirectoriesDlg::OnOK()
{
    RegistryKey key;
    if (key.Create(HKEY_CURRENT_USER, m_strKey, KEY_ALL_ACCESS) == ERROR_SUCCESS) {
        // The old list goes whole: a shorter list leaves no stale entries.
        ::RegDeleteTreeA(key.Get(), nullptr);
        for (int i = 0; i < m_folders.GetCount(); ++i) {
            CString strName;
            strName.Format("Folder%d", i + 1);
            const std::string strFolder = m_folders.GetItemText(i);
            ::RegSetValueExA(key.Get(), strName, 0, REG_SZ, reinterpret_cast<const BYTE*>(strFolder.c_str()),
                             static_cast<DWORD>(strFolder.size() + 1));
        }
    }
    CBaseDialog::OnOK();
}
