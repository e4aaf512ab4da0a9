// The settings of one effect before it runs: the effect's own property pages
// in tabs, its presets, and with a recording behind it a preview through the
// playback device and a bypass to compare. OK leaves the settings in the
// effect object and remembers them as its last settings.
//
// Created modeless on IDD_EDIT_TRANSFORM without a recording, the same class
// edits the settings of an effect chain entry (no preview, no last settings).
#pragma once

#include <ocidl.h>

#include <vector>

#include "AudioCore.h"
#include "Section.h"
#include "classlib/com/ComPtr.h"
#include "classlib/controls/Button.h"
#include "classlib/controls/ComboBox.h"
#include "classlib/controls/TabCtrl.h"
#include "classlib/core/Collections.h"
#include "classlib/gdi/Menu.h"
#include "classlib/ole/InterfaceMap.h"
#include "commandbars/Button.h"
#include "dialogs/BaseDialog.h"
#include "plugins/PlugInGraph.h"

class CApplyTransformDlg : public CBaseDialog
{
public:
    // The effect is an IAudioTransform, a DirectShow filter or the VST host.
    // pSource is the recording's audio object, null for the chain editor;
    // nChannelMask 0 means no preview.
    CApplyTransformDlg(IUnknown* pEffect, IUnknown* pSource, const CSection& section, int nChannelMask,
                       BOOL bLoadLastSettings, REFCLSID clsid);
    ~CApplyTransformDlg() override;

    BOOL OnInitDialog() override;

    // The pages in creation order, for the chain entry that shows them.
    const std::vector<CComPtr<IPropertyPage>>& GetPages() const { return m_pages; }
    // Hands what the pages hold to the effect: false when a page refused
    // (a plug-in that failed is reported).
    bool ApplyPages();

    // The preset store under HKEY_CURRENT_USER: strPrefix + the effect's
    // class identifier names the key.
    void SavePreset(const CString& strPrefix, const CString& strName, BOOL bNoConfirm);
    void LoadPreset(const CString& strPrefix, int nIndex);
    void FillPresetList();
    void FillProgramList();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

    void OnTabChanged(NMHDR* pNotify, LRESULT* pResult);
    void OnPreview();
    // While the preview plays: a preview that stopped on a failure of its
    // own (a plug-in that crashed or hung while it played) is reported.
    void OnTimer(UINT_PTR nIDEvent);
    void OnPresetSelected();
    void OnMore();
    void OnBypass();

    void OnAddPreset();
    void OnRemovePreset();
    void OnRenameProgram();
    void OnSaveProgram();
    void OnLoadProgram();
    void OnSaveBank();
    void OnLoadBank();
    void ReportFileError(UINT nIDFormat, const CString& strPath);

    BEGIN_INTERFACE_PART(PropertyPageSite, IPropertyPageSite)
        STDMETHOD(OnStatusChange)(DWORD dwFlags) override;
        STDMETHOD(GetLocaleID)(LCID* pLocaleID) override;
        STDMETHOD(GetPageContainer)(IUnknown** ppUnk) override;
        STDMETHOD(TranslateAccelerator)(MSG* pMsg) override;
    END_INTERFACE_PART(PropertyPageSite)

    // The dialog belongs to its caller; the pages' references never delete it.
    void OnFinalRelease() override {}

    DECLARE_INTERFACE_MAP()
    DECLARE_MESSAGE_MAP()

private:
    void CreatePages();
    void LayOutPages();
    // Stops the preview and empties its graph.
    void StopPreview();
    // The graph stopped, the Preview button says so again.
    void EndPreview();
    // The VST host's interface, null for every other effect.
    CComPtr<IVstPlugIn> VstPlugIn() const;
    CString PresetKey(const CString& strPrefix) const;
    // Activates and shows the page, which becomes the current one.
    void ActivatePage(int nPage);
    // A plug-in given up by its host (E_ABORT) ends the dialog with the
    // plug-in failure message, once the dialog shows.
    void NotePlugInFailure(HRESULT result);
    void ReportPlugInFailure();
    // The effect's state bytes: IPersistStream's, then IAudioTransform's.
    bool WriteEffectState(IStream* pState) const;
    HRESULT ReadEffectState(IStream* pState) const;
    // Asks for a VST program or bank file and runs the host's operation on it.
    using VstFileOperation = HRESULT (STDMETHODCALLTYPE IVstPlugIn::*)(BSTR);
    void RunVstFileCommand(BOOL bLoad, const char* pszExtension, UINT nIDFilter, VstFileOperation operation);

    // Destroyed last: the graph holds the effect while it plays.
    CPlugInGraph m_previewGraph;
    CTabCtrl m_tabs;
    std::vector<CComPtr<IPropertyPage>> m_pages;
    CStringList m_pageTitles;
    int m_nCurrentPage = 0;
    CRect m_pageRect;
    CSection m_section;
    CComPtr<IUnknown> m_source;
    CComPtr<IUnknown> m_effect;
    CLSID m_clsid;
    int m_nFactoryPresets = 0;
    CComboBox m_presets;
    CButton m_bypass;
    CVaroMenuButton m_more;
    int m_nChannelMask = 0;
    bool m_bInitFailed = false;
    bool m_bPlugInFailed = false;
    CString m_strPlugInFault;   // the host's account of it
    CMenu m_moreMenu;
    // The effect's state as the dialog opened, put back by Cancel.
    CComPtr<IStream> m_openingState;
};
