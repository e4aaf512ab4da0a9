// "Statistics": the rows a statistics task measured, one column per channel.
#pragma once

#include "classlib/controls/ListCtrl.h"
#include "dialogs/BaseDialog.h"
#include "tasks/StatisticsTask.h"

class CStatisticsDlg : public CBaseDialog
{
public:
    // The table is not owned and outlives the dialog.
    explicit CStatisticsDlg(CStatisticsTable* pResults, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    CListCtrl m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CStatisticsTable* m_pResults;
};
