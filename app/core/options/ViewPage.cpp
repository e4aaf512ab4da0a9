#include "options/ViewPage.h"

#include "OptionsResource.h"
#include "classlib/dialogs/DataExchange.h"
#include "options/ProfileValues.h"

namespace {
constexpr int kMinGridLines = 1;
constexpr int kMaxGridLines = 64;
} // namespace

CViewPage::CViewPage() : CPropertyPage(IDD_VIEW_PAGE)
{
    StoredValues(false);
}

void CViewPage::StoredValues(bool bWrite)
{
    const std::initializer_list<ProfileInt> values = {
        {"General", "DBVerticalAxis", 1, &m_bDecibelAxis},
        {"General", "UseSkin", 1, &m_bUseSkin},
        {"General", "ShowSelectionGrid", 0, &m_bShowSelectionGrid},
        {"General", "GridLineCount", 4, &m_nGridLineCount},
    };
    if (bWrite)
        WriteProfileInts(values);
    else
        ReadProfileInts(values);
}

void CViewPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_DB_VERTICAL_AXIS, m_bDecibelAxis);
    DDX_Check(pDX, IDC_USE_SKIN, m_bUseSkin);
    DDX_Check(pDX, IDC_SHOW_SELECTION_GRID, m_bShowSelectionGrid);
    DDX_Text(pDX, IDC_GRID_LINE_COUNT, m_nGridLineCount);
    DDV_MinMaxInt(pDX, m_nGridLineCount, kMinGridLines, kMaxGridLines);
}

void CViewPage::OnOK()
{
    UpdateData(TRUE);
    StoredValues(true);
    CPropertyPage::OnOK();
}
