#include "options/EditorPage.h"

#include <string>
#include <vector>

#include "OptionsResource.h"
#include "classlib/app/WinApp.h"
#include "classlib/core/ModuleState.h"
#include "classlib/core/RegistryKey.h"
#include "classlib/dialogs/DataExchange.h"
#include "options/ProfileValues.h"

CEditorPage::CEditorPage() : CPropertyPage(IDD_EDITOR_PAGE)
{
    StoredValues(false);
}

void CEditorPage::StoredValues(bool bWrite)
{
    const std::initializer_list<ProfileInt> values = {
        {"General", "AllowChannelSelection", 1, &m_bAllowChannelSelection},
        {"General", "ShowNoiseAnalysisDialog", 1, &m_bShowNoiseHelp},
        {"General", "EnableStartupDialog", 1, &m_bEnableStartupDialog},
        {"General", "EnableDragAndDrop", 1, &m_bEnableDragAndDrop},
        {"Updates", "StartCheck", 1, &m_bCheckForUpdates},
    };
    if (bWrite)
        WriteProfileInts(values);
    else
        ReadProfileInts(values);
}

void CEditorPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_ALLOW_CHANNEL_SELECTION, m_bAllowChannelSelection);
    DDX_Check(pDX, IDC_SHOW_NOISE_HELP, m_bShowNoiseHelp);
    DDX_Check(pDX, IDC_SHOW_ALL_WARNINGS, m_bShowAllWarnings);
    DDX_Check(pDX, IDC_ENABLE_STARTUP_DIALOG, m_bEnableStartupDialog);
    DDX_Check(pDX, IDC_ENABLE_DRAG_AND_DROP, m_bEnableDragAndDrop);
    DDX_Check(pDX, IDC_CHECK_FOR_UPDATES, m_bCheckForUpdates);
}

void CEditorPage::OnOK()
{
    UpdateData(TRUE);
    StoredValues(true);
    if (m_bShowAllWarnings)
        ResetAllWarnings();
    CPropertyPage::OnOK();
}

void ResetAllWarnings()
{
    RegistryKey warnings(AfxGetApp()->GetSectionKey("Warnings"));
    if (!warnings)
        return;
    // The names first: setting values while enumerating may reorder them.
    std::vector<std::string> names;
    char szName[256];
    for (DWORD nIndex = 0;; ++nIndex) {
        DWORD nLength = sizeof szName;
        const LONG nResult = ::RegEnumValueA(warnings.Get(), nIndex, szName, &nLength, nullptr, nullptr, nullptr, nullptr);
        if (nResult == ERROR_NO_MORE_ITEMS)
            break;
        if (nResult == ERROR_SUCCESS)
            names.emplace_back(szName, nLength);
    }
    const DWORD nZero = 0;
    for (const std::string& name : names)
        ::RegSetValueExA(warnings.Get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&nZero), sizeof nZero);
}
