#pragma once
// The Cleaning Wizard's file output: every track of the recording, rendered
// through the restoration chain, saved as one file named after its region
// into a new album folder below the target folder.
#include "EngineServices.h"
#include "classlib/com/ComPtr.h"
#include "classlib/ole/EventSinkMap.h"
#include "wizard/HeadingFont.h"
#include "wizard/WizardPage.h"

class CAudioDoc;
struct CRegion;

class CFileExportPage : public CWizardPage
{
public:
    CFileExportPage(CAudioDoc* pDocument, CWizardMgr* pController);

    int GetPageId() override;
    BOOL OnInitDialog() override;
    void OnBack() override;
    // Saves every region as <target>\<album>\<region>.<extension>; refuses
    // an album folder that exists. The first track that is not saved (a
    // cancelled rendering or a failing save) stops the rest.
    void OnNext() override;

    void OnBrowse();
    void OnOptions();
    void OnTypeChanged();

    // The extension that the chosen file type's text names (no dot).
    CString GetSelectedExtension() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    // The region rendered through the restoration chain into a new audio
    // object; null when the rendering was cancelled or failed.
    CComPtr<IAudioObject> RenderRegion(const CRegion& region);
    void ChooseFilterOfType();

    CAudioDoc* m_pAudioDocument;
    CComPtr<IExportFilter> m_pExportFilter;
    CHeadingFont m_heading;

    DECLARE_EVENTSINK_MAP()
};
