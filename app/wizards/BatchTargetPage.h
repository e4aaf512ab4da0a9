// The Batch Processing Wizard's second page, "Target Files": the file type
// (and with it the export filter), the target sample format or each file's
// own, the effects applied to every file, and the target folder. Every
// control writes straight into the document. Its Next button ("Start") runs
// the batch; a run that processed every file closes the wizard.
#pragma once

#include "chain/EffectList.h"
#include "classlib/controls/ComboBox.h"
#include "classlib/controls/Edit.h"
#include "classlib/ole/EventSinkMap.h"
#include "wizard/HeadingFont.h"
#include "wizard/WizardPage.h"

class CBatchWizDoc;

class CBatchTargetPage : public CWizardPage
{
public:
    enum { IDD = 533 };

    CBatchTargetPage(CBatchWizDoc* pDocument, CWizardMgr* pController);

    int GetPageId() override { return IDD; }
    bool IsResizable() override { return true; }
    // Only with at least one source entry.
    bool IsAvailable() override;
    bool GetHeader(CString& strCaption, UINT& nIDBitmap) override;
    void OnBack() override;
    // Starts the run in the progress dialog.
    void OnNext() override;
    BOOL OnInitDialog() override;

    void OnToggleKeepFormat();
    void OnChangeRate();
    void OnSelChangeResolution();
    void OnSelChangeChannels();
    void OnSelChangeDithering();
    void OnSelChangeFileType();
    void OnChangeTargetFolder();
    void OnBrowse();
    void OnOptions();
    void OnAddEffect();
    void OnRemoveEffect();
    void OnEditEffect();
    void OnLoadChain();
    // Shows the document's chain anew.
    void RefreshEffectTree();

    // The file type's extension as the combo box shows it: the text after
    // the first "*.", up to the first ";" or else the first ")".
    CString GetSelectedExtension() const;
    // Enables the format controls exactly when the source format is not kept.
    void UpdateFormatControls();

    CEdit m_rateEdit;
    CComboBox m_resolutionCombo;
    CComboBox m_ditheringCombo;
    CComboBox m_channelsCombo;
    CComboBox m_fileTypeCombo;
    CEdit m_folderEdit;
    CEffectList m_effectTree;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnEffectClick(NMHDR* pNotify, LRESULT* pResult);
    void OnEffectDblClk(NMHDR* pNotify, LRESULT* pResult);
    void OnEffectKeyDown(NMHDR* pNotify, LRESULT* pResult);
    // The ticks after a click, once the tree has turned them over.
    LRESULT OnSyncChecks(WPARAM wParam, LPARAM lParam);
    // An entry dragged onto another.
    LRESULT OnReorder(WPARAM wParam, LPARAM lParam);

private:
    // Whether a run uses the page's rate: the source format is not kept, or
    // effects are chosen.
    bool UsesRate() const;

    CBatchWizDoc* m_pBatchDocument;
    CHeadingFont m_headingFont;

    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};
