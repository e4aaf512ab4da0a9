#include "dialogs/StatisticsDlg.h"

#include "CoreResource.h"
#include "classlib/dialogs/DataExchange.h"

CStatisticsDlg::CStatisticsDlg(CStatisticsTable* pResults, CWnd* pParent)
    : CBaseDialog(IDD_STATISTICS, pParent), m_pResults(pResults)
{
}

void CStatisticsDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STATISTICS_LIST, m_list);
}

BOOL CStatisticsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    if (!m_pResults || m_pResults->IsEmpty())
        return TRUE;
    POSITION rowPos = m_pResults->GetHeadPosition();
    const CStringList* pHeader = m_pResults->GetNext(rowPos);
    int nColumn = 0;
    for (POSITION pos = pHeader->GetHeadPosition(); pos; ++nColumn)
        m_list.InsertColumn(nColumn, pHeader->GetNext(pos), LVCFMT_RIGHT, nColumn == 0 ? 140 : 80);
    for (int nItem = 0; rowPos; ++nItem) {
        const CStringList* pRow = m_pResults->GetNext(rowPos);
        POSITION pos = pRow->GetHeadPosition();
        if (!pos)
            continue;
        m_list.InsertItem(nItem, pRow->GetNext(pos));
        for (int nSubItem = 1; pos; ++nSubItem)
            m_list.SetItemText(nItem, nSubItem, pRow->GetNext(pos));
    }
    return TRUE;
}
