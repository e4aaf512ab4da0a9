#include "effectdlg/ApplyTransformDlg.h"

#include <algorithm>

#include "CoreResource.h"
#include "classlib/app/WinApp.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/Conversion.h"
#include "classlib/core/ModuleState.h"
#include "classlib/dialogs/DataExchange.h"
#include "classlib/windows/WindowPlacement.h"
#include "document/PlaybackDeviceSource.h"
#include "effectdlg/TransformPresets.h"
#include "plugins/PlugInFailure.h"

namespace {

// A page's title and size as it reports them; the texts it hands out are freed here.
struct PageDescription
{
    CString title;
    SIZE size = {};
};

PageDescription DescribePage(IPropertyPage* pPage)
{
    PageDescription description;
    PROPPAGEINFO info = {};
    info.cb = sizeof info;
    if (FAILED(pPage->GetPageInfo(&info)))
        return description;
    if (info.pszTitle)
        description.title = WideToAnsi(info.pszTitle).c_str();
    description.size = info.size;
    CoTaskMemFree(info.pszTitle);
    CoTaskMemFree(info.pszDocString);
    CoTaskMemFree(info.pszHelpFile);
    return description;
}

// The class identifiers of the effect's pages: those of IAudioTransform
// when it names any way, else those of ISpecifyPropertyPages.
std::vector<CLSID> PageClasses(IUnknown* pEffect)
{
    std::vector<CLSID> classes;
    auto take = [&classes](CAUUID& pages) {
        if (pages.pElems)
            classes.assign(pages.pElems, pages.pElems + pages.cElems);
        CoTaskMemFree(pages.pElems);
    };
    CComQIPtr<ISpecifyPropertyPages> specify(pEffect);
    if (specify) {
        CAUUID pages = {};
        if (SUCCEEDED(specify->GetPages(&pages)))
            take(pages);
    }
    CComQIPtr<IAudioTransform> transform(pEffect);
    if (transform) {
        CAUUID pages = {};
        if (SUCCEEDED(transform->GetPages(&pages)))
            take(pages);
    }
    return classes;
}

constexpr UINT_PTR kPreviewTimer = 1;
constexpr UINT kPreviewPeriod = 100;

// Moves (and grows) a child by the given amounts in dialog client coordinates.
void OffsetControl(CWnd& dialog, int nID, int dx, int dy, int dWidth, int dHeight)
{
    CWnd* pControl = dialog.GetDlgItem(nID);
    if (!pControl)
        return;
    CRect rect;
    pControl->GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    pControl->MoveWindow(rect.left + dx, rect.top + dy, rect.Width() + dWidth, rect.Height() + dHeight);
}

} // namespace

BEGIN_MESSAGE_MAP(CApplyTransformDlg, CBaseDialog)
    ON_NOTIFY(TCN_SELCHANGE, IDC_TRANSFORM_TABS, OnTabChanged)
    ON_BN_CLICKED(IDC_TRANSFORM_PREVIEW, OnPreview)
    ON_CBN_SELCHANGE(IDC_TRANSFORM_PRESETS, OnPresetSelected)
    ON_BN_CLICKED(IDC_TRANSFORM_MORE, OnMore)
    ON_BN_CLICKED(IDC_TRANSFORM_BYPASS, OnBypass)
    ON_WM_TIMER()
END_MESSAGE_MAP()

BEGIN_INTERFACE_MAP(CApplyTransformDlg, CBaseDialog)
    INTERFACE_PART(CApplyTransformDlg, IID_IPropertyPageSite, PropertyPageSite)
END_INTERFACE_MAP()

CApplyTransformDlg::CApplyTransformDlg(IUnknown* pEffect, IUnknown* pSource, const CSection& section,
                                       int nChannelMask, BOOL bLoadLastSettings, REFCLSID clsid)
    : CBaseDialog(IDD_APPLY_TRANSFORM, nullptr), m_section(section), m_source(pSource), m_effect(pEffect),
      m_clsid(clsid), m_nChannelMask(nChannelMask)
{
    if (m_source) {
        CComQIPtr<IAudioObject> audio(m_source.p);
        short bits = 0;
        if (audio && SUCCEEDED(audio->GetBitsPerSample(&bits)))
            m_previewGraph.m_nBitsPerSample = bits;

        CComQIPtr<IAudioReader> reader(m_source.p);
        m_previewGraph.m_plugIns.AddTail(m_effect);
        if (!reader || !m_previewGraph.Build(m_section, reader, m_nChannelMask, GetAppPlaybackDevice())) {
            // A plug-in that failed is told as such, not as one that
            // refused the recording's format.
            NotePlugInFailure(StartInFormatOf(m_effect, reader));
            m_bInitFailed = !m_bPlugInFailed;
            return;
        }
    }
    CreatePages();
    if (bLoadLastSettings)
        LoadPreset(kLastSettingsPrefix, 0);
    if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, &m_openingState)) || !WriteEffectState(m_openingState))
        m_openingState.Release();
}

CApplyTransformDlg::~CApplyTransformDlg()
{
    if (m_nCurrentPage >= 0 && m_nCurrentPage < static_cast<int>(m_pages.size()))
        m_pages[m_nCurrentPage]->Deactivate();
    while (!m_pages.empty()) {
        m_pages.back()->SetObjects(0, nullptr);
        m_pages.pop_back();
    }
}

void CApplyTransformDlg::CreatePages()
{
    // The pages edit the effect's target when it names one.
    CComPtr<IUnknown> edited = m_effect;
    CComQIPtr<IPropertyPageTarget> target(m_effect.p);
    CComPtr<IUnknown> targetObject;
    if (target && SUCCEEDED(target->GetTarget(&targetObject)) && targetObject)
        edited = targetObject;

    for (const CLSID& pageClass : PageClasses(m_effect)) {
        CComPtr<IPropertyPage> page;
        if (FAILED(page.CoCreateInstance(pageClass, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)))
            continue;
        m_pages.push_back(page);
        page->SetPageSite(&m_xPropertyPageSite);
        IUnknown* objects[] = {edited.p};
        page->SetObjects(1, objects);
        m_pageTitles.AddTail(DescribePage(page).title);
    }
    m_nCurrentPage = 0;
}

void CApplyTransformDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TRANSFORM_TABS, m_tabs);
    DDX_Control(pDX, IDC_TRANSFORM_PRESETS, m_presets);
    DDX_Control(pDX, IDC_TRANSFORM_MORE, m_more);
    if (m_source)
        DDX_Control(pDX, IDC_TRANSFORM_BYPASS, m_bypass);
}

BOOL CApplyTransformDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    if (m_bInitFailed) {
        AfxMessageBox(IDS_PLUGIN_INIT_FAILED, MB_OK);
        OnCancel();
        return TRUE;
    }
    if (m_bPlugInFailed) {
        ReportPlugInFailure();
        return TRUE;
    }
    LayOutPages();
    if (!m_pages.empty())
        ActivatePage(0);

    const UINT nMenu = VstPlugIn() ? IDR_VST_PRESETS_MENU : IDR_PRESETS_MENU;
    if (VstPlugIn())
        FillProgramList();
    else
        FillPresetList();
    if (m_moreMenu.LoadMenu(nMenu))
        m_more.m_hMenu = ::GetSubMenu(m_moreMenu, 0);

    if (m_nChannelMask) {
        short busy = 0;
        IAudioDevice* pDevice = GetAppPlaybackDevice();
        if (pDevice && SUCCEEDED(pDevice->IsBusy(&busy)) && busy)
            GetDlgItem(IDC_TRANSFORM_PREVIEW)->EnableWindow(FALSE);
    }
    return TRUE;
}

// One tab per page; the dialog grows so that the largest page fits where the
// placeholder stands, and the controls below and beside it follow.
void CApplyTransformDlg::LayOutPages()
{
    int nWidest = 0;
    int nTallest = 0;
    int nTab = 0;
    for (POSITION pos = m_pageTitles.GetHeadPosition(); pos; ++nTab) {
        const CString& title = m_pageTitles.GetNext(pos);
        m_tabs.InsertItem(nTab, title);
        const SIZE size = DescribePage(m_pages[nTab]).size;
        nWidest = std::max<int>(nWidest, size.cx);
        nTallest = std::max<int>(nTallest, size.cy);
    }

    GetDlgItem(IDC_TRANSFORM_PAGE_AREA)->GetWindowRect(&m_pageRect);
    ScreenToClient(&m_pageRect);
    const int dx = std::max(0, nWidest - m_pageRect.Width());
    const int dy = nTallest;
    m_pageRect.right += dx;
    m_pageRect.bottom = m_pageRect.top + dy;

    CRect window;
    GetWindowRect(&window);
    MoveWindow(window.left, window.top, window.Width() + dx, window.Height() + dy);
    if (m_nChannelMask) {
        OffsetControl(*this, IDOK, 0, dy, 0, 0);
        OffsetControl(*this, IDCANCEL, 0, dy, 0, 0);
        OffsetControl(*this, IDC_TRANSFORM_PREVIEW, dx, dy, 0, 0);
        OffsetControl(*this, IDC_TRANSFORM_BYPASS, dx, dy, 0, 0);
    }
    OffsetControl(*this, IDC_TRANSFORM_TABS, 0, 0, dx, dy);
    OffsetControl(*this, IDC_TRANSFORM_MORE, dx, 0, 0, 0);
    OffsetControl(*this, IDC_TRANSFORM_PRESETS, 0, 0, dx, 0);
    // Grown where it stood, a tall page would push the buttons off the
    // screen; the settings editor, which has no parent, would stay in the
    // screen's corner.
    PlaceOverOwner(m_hWnd);
}

void CApplyTransformDlg::OnTabChanged(NMHDR*, LRESULT* pResult)
{
    const int nPage = m_tabs.GetCurFocus();
    if (nPage != m_nCurrentPage && nPage >= 0 && nPage < static_cast<int>(m_pages.size())) {
        if (m_nCurrentPage >= 0 && m_nCurrentPage < static_cast<int>(m_pages.size()))
            m_pages[m_nCurrentPage]->Deactivate();
        ActivatePage(nPage);
    }
    *pResult = 0;
}

void CApplyTransformDlg::ActivatePage(int nPage)
{
    m_nCurrentPage = nPage;
    const HRESULT result = m_pages[nPage]->Activate(m_hWnd, &m_pageRect, FALSE);
    if (SUCCEEDED(result))
        m_pages[nPage]->Show(SW_SHOW);
    else
        NotePlugInFailure(result);
}

bool CApplyTransformDlg::ApplyPages()
{
    for (const CComPtr<IPropertyPage>& page : m_pages) {
        const HRESULT result = page->Apply();
        if (FAILED(result)) {
            NotePlugInFailure(result);
            return false;
        }
    }
    return true;
}

void CApplyTransformDlg::NotePlugInFailure(HRESULT result)
{
    if (result != E_ABORT || m_bPlugInFailed)
        return;
    m_bPlugInFailed = true;
    m_strPlugInFault = TakePlugInFault();
    if (m_hWnd)
        ReportPlugInFailure();
}

void CApplyTransformDlg::ReportPlugInFailure()
{
    CComBSTR name;
    CComQIPtr<IAudioTransform> transform(m_effect.p);
    if (!transform || FAILED(transform->GetName(&name)))
        name.Empty();
    ShowPlugInFailure(WideToAnsi(name.View()).c_str(), m_strPlugInFault);
    if (!IsModal())
        return;
    StopPreview();
    EndDialog(IDCANCEL);
}

void CApplyTransformDlg::OnPreview()
{
    if (!m_nChannelMask || !ApplyPages())
        return;
    if (m_previewGraph.IsRunning()) {
        m_previewGraph.Stop();
        EndPreview();
        return;
    }
    CString text;
    text.LoadString(IDS_STOP_PREVIEW);
    SetDlgItemText(IDC_TRANSFORM_PREVIEW, text);
    m_previewGraph.Run();
    SetTimer(kPreviewTimer, kPreviewPeriod, nullptr);
}

void CApplyTransformDlg::EndPreview()
{
    KillTimer(kPreviewTimer);
    CString text;
    text.LoadString(IDS_PREVIEW);
    SetDlgItemText(IDC_TRANSFORM_PREVIEW, text);
}

void CApplyTransformDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kPreviewTimer) {
        CBaseDialog::OnTimer(nIDEvent);
        return;
    }
    int64_t nPosition = 0;
    if (SUCCEEDED(m_previewGraph.GetSourcePosition(nPosition)))
        return;
    m_previewGraph.Stop();
    EndPreview();
    NotePlugInFailure(StartInFormatOf(m_effect, CComQIPtr<IAudioReader>(m_source.p)));
}

void CApplyTransformDlg::OnBypass()
{
    if (!m_source)
        return;
    m_previewGraph.SetChannelMask(m_bypass.GetCheck() == BST_CHECKED ? 0 : m_nChannelMask);
}

void CApplyTransformDlg::StopPreview()
{
    if (m_hWnd)
        KillTimer(kPreviewTimer);
    m_previewGraph.Stop();
    m_previewGraph.Reset();
}

void CApplyTransformDlg::OnOK()
{
    // The chain editor has no OK: Enter leaves the settings where they are.
    if (!IsModal() || !ApplyPages())
        return;
    StopPreview();
    if (!VstPlugIn())
        SavePreset(kLastSettingsPrefix, kLastSettingsName, TRUE);
    EndDialog(IDOK);
}

void CApplyTransformDlg::OnCancel()
{
    // A chain entry's settings close by their close button (or Esc) as they
    // are: the pages changed the effect directly and there is nothing to take back.
    if (!IsModal()) {
        ShowWindow(SW_HIDE);
        return;
    }
    StopPreview();
    // The pages changed the effect directly; cancelling takes that back.
    if (m_openingState) {
        m_openingState->Seek({}, STREAM_SEEK_SET, nullptr);
        ReadEffectState(m_openingState);
    }
    EndDialog(IDCANCEL);
}

CComPtr<IVstPlugIn> CApplyTransformDlg::VstPlugIn() const
{
    CComPtr<IVstPlugIn> plugIn;
    if (m_effect)
        m_effect->QueryInterface(IID_IVstPlugIn, reinterpret_cast<void**>(&plugIn));
    return plugIn;
}

// The site lives and dies with the dialog: its references are the dialog's.
STDMETHODIMP_(ULONG) CApplyTransformDlg::XPropertyPageSite::AddRef()
{
    METHOD_PROLOGUE(CApplyTransformDlg, PropertyPageSite)
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return pThis->ExternalAddRef();
}

STDMETHODIMP_(ULONG) CApplyTransformDlg::XPropertyPageSite::Release()
{
    METHOD_PROLOGUE(CApplyTransformDlg, PropertyPageSite)
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return pThis->ExternalRelease();
}

STDMETHODIMP CApplyTransformDlg::XPropertyPageSite::QueryInterface(REFIID iid, void** ppvObj)
{
    METHOD_PROLOGUE(CApplyTransformDlg, PropertyPageSite)
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return pThis->ExternalQueryInterface(&iid, ppvObj);
}

STDMETHODIMP CApplyTransformDlg::XPropertyPageSite::OnStatusChange(DWORD)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return S_OK;
}

STDMETHODIMP CApplyTransformDlg::XPropertyPageSite::GetLocaleID(LCID* pLocaleID)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!pLocaleID)
        return E_POINTER;
    *pLocaleID = GetThreadLocale();
    return S_OK;
}

STDMETHODIMP CApplyTransformDlg::XPropertyPageSite::GetPageContainer(IUnknown** ppUnk)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (ppUnk)
        *ppUnk = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CApplyTransformDlg::XPropertyPageSite::TranslateAccelerator(MSG*)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return E_NOTIMPL;
}
