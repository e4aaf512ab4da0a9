#include "dialogs/TransformBrowser.h"

#include <vector>

#include "CoreResource.h"
#include "Registry.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComPtr.h"
#include "classlib/dialogs/DataExchange.h"
#include "classlib/gdi/Bitmap.h"
#include "document/AudioDoc.h"

namespace {

enum Category { CATEGORY_VOLUME = 1, CATEGORY_EFFECTS = 2, CATEGORY_ENHANCEMENT = 3 };

struct InternalTool
{
    int nCategory;
    const CLSID* pClsid;
};

// The list shows the tools of a category in this order.
const InternalTool InternalToolsTable[] = {
    {CATEGORY_VOLUME, &CLSID_ChannelMixerTransform},
    {CATEGORY_EFFECTS, &CLSID_ChorusTransform},
    {CATEGORY_ENHANCEMENT, &CLSID_ClickFilterTransform},
    {CATEGORY_EFFECTS, &CLSID_EchoTransform},
    {CATEGORY_ENHANCEMENT, &CLSID_NoiseReductionTransform},
    {CATEGORY_EFFECTS, &CLSID_DynamicProcessorTransform},
    {CATEGORY_ENHANCEMENT, &CLSID_EqualizerTransform},
    {CATEGORY_EFFECTS, &CLSID_FlangerTransform},
    {CATEGORY_EFFECTS, &CLSID_HarmonizerTransform},
    {CATEGORY_ENHANCEMENT, &CLSID_FrequencyRebirthTransform},
    {CATEGORY_EFFECTS, &CLSID_TransposeTransform},
    {CATEGORY_EFFECTS, &CLSID_ReverbTransform},
    {CATEGORY_ENHANCEMENT, &CLSID_StereoEnhancerTransform},
    {CATEGORY_EFFECTS, &CLSID_TimeStretchTransform},
    {CATEGORY_VOLUME, &CLSID_VolumeCurveTransform},
    {CATEGORY_VOLUME, &CLSID_FadeTransform},
    {CATEGORY_VOLUME, &CLSID_AdjustVolumeTransform},
    {CATEGORY_ENHANCEMENT, &CLSID_DeclipperTransform},
    {CATEGORY_EFFECTS, &CLSID_LimiterTransform},
    {CATEGORY_EFFECTS, &CLSID_DistortionTransform},
};

const int kImageFolder = 0;
const int kImageOpenFolder = 1;
const COLORREF kTransparent = RGB(255, 0, 255);

CString LoadText(UINT nID)
{
    CString text;
    text.LoadString(nID);
    return text;
}

// The tools of the category, in table order.
std::vector<const InternalTool*> ToolsOf(int nCategory)
{
    std::vector<const InternalTool*> tools;
    for (const InternalTool& tool : InternalToolsTable) {
        if (tool.nCategory == nCategory)
            tools.push_back(&tool);
    }
    return tools;
}

// The string values below the plug-ins' key + the sub-path, names and data
// in the registry's order.
void ReadPlugIns(const CString& strSubPath, CStringList& names, CStringList& data)
{
    CRegistry key;
    if (key.Open(HKEY_CURRENT_USER, CString(kPlugInsKey) + strSubPath, TRUE) == ERROR_SUCCESS)
        key.GetStringValues(names, data);
}

CString ElementAt(const CStringList& list, int nIndex)
{
    POSITION pos = list.FindIndex(nIndex);
    return pos ? list.GetAt(pos) : CString();
}

} // namespace

BEGIN_MESSAGE_MAP(CTransformBrowser, CBaseDialog)
    ON_NOTIFY(TVN_SELCHANGEDA, IDC_BROWSER_TREE, OnTreeSelChanged)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_BROWSER_LIST, OnListItemChanged)
    ON_NOTIFY(NM_DBLCLK, IDC_BROWSER_LIST, OnListDblClk)
END_MESSAGE_MAP()

CTransformBrowser::CTransformBrowser() : CBaseDialog(IDD_TRANSFORM_BROWSER, nullptr) {}

void CTransformBrowser::DoDataExchange(CDataExchange* pDX)
{
    CBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BROWSER_TREE, m_tree);
    DDX_Control(pDX, IDC_BROWSER_LIST, m_list);
}

BOOL CTransformBrowser::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    if (m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 0)) {
        CBitmap bitmap;
        if (bitmap.LoadBitmap(IDB_BROWSER_IMAGES))
            m_images.Add(&bitmap, kTransparent);
        m_tree.SetImageList(&m_images, TVSIL_NORMAL);
    }

    auto addFolder = [this](LPCSTR lpszText, HTREEITEM hParent) {
        return m_tree.InsertItem(lpszText, kImageFolder, kImageOpenFolder, hParent, TVI_LAST);
    };
    m_hInternalRoot = addFolder(LoadText(IDS_INTERNAL_TOOLS), TVI_ROOT);
    m_hDirectXRoot = addFolder(LoadText(IDS_DIRECTX_PLUGINS), TVI_ROOT);
    m_hVstRoot = addFolder(LoadText(IDS_VST_PLUGINS), TVI_ROOT);
    for (UINT nCategory : {IDS_CATEGORY_VOLUME, IDS_CATEGORY_EFFECTS, IDS_CATEGORY_ENHANCEMENT})
        addFolder(LoadText(nCategory), m_hInternalRoot);
    FillPlugInTree("\\DirectX", m_hDirectXRoot);
    FillPlugInTree("\\VST", m_hVstRoot);
    for (HTREEITEM hRoot : {m_hInternalRoot, m_hDirectXRoot, m_hVstRoot})
        m_tree.Expand(hRoot, TVE_EXPAND);

    m_list.InsertColumn(0, "", LVCFMT_LEFT, 200);
    SetSelection(GUID_NULL, CString(), CString());
    return TRUE;
}

int CTransformBrowser::GetCategoryCode(const CString& strName)
{
    if (strName == LoadText(IDS_CATEGORY_VOLUME))
        return CATEGORY_VOLUME;
    if (strName == LoadText(IDS_CATEGORY_EFFECTS))
        return CATEGORY_EFFECTS;
    if (strName == LoadText(IDS_CATEGORY_ENHANCEMENT))
        return CATEGORY_ENHANCEMENT;
    return -1;
}

CString CTransformBrowser::GetToolName(REFCLSID clsid)
{
    CComPtr<IAudioTransform> transform;
    if (FAILED(CreateEngineObject(clsid, IID_IAudioTransform, &transform)))
        return CString();
    CComBSTR name;
    if (FAILED(transform->GetName(&name)))
        return CString();
    return CString(name.ToAnsi().c_str());
}

void CTransformBrowser::SetSelection(REFCLSID clsid, const CString& strName, const CString& strVstPath)
{
    m_clsid = clsid;
    m_strName = strName;
    m_strVstPath = strVstPath;
    if (CWnd* pAdd = GetDlgItem(IDOK))
        pAdd->EnableWindow(!IsEqualCLSID(clsid, GUID_NULL));
}

// The key below the plug-ins' key is the sub-path (from "\DirectX" or
// "\VST" down); its sub-keys are folders, to any depth.
void CTransformBrowser::FillPlugInTree(const CString& strKey, HTREEITEM hParent)
{
    CRegistry key;
    if (key.Open(HKEY_CURRENT_USER, CString(kPlugInsKey) + strKey, TRUE) != ERROR_SUCCESS)
        return;
    CStringList folders;
    key.GetSubKeyNames(folders);
    for (POSITION pos = folders.GetHeadPosition(); pos;) {
        const CString& strFolder = folders.GetNext(pos);
        const HTREEITEM hItem = m_tree.InsertItem(strFolder, kImageFolder, kImageOpenFolder, hParent, TVI_LAST);
        FillPlugInTree(strKey + "\\" + strFolder, hItem);
    }
}

void CTransformBrowser::OnTreeSelChanged(NMHDR* pNotify, LRESULT* pResult)
{
    m_strPath.Empty();
    for (HTREEITEM hItem = reinterpret_cast<NMTREEVIEWA*>(pNotify)->itemNew.hItem; hItem;
         hItem = m_tree.GetParentItem(hItem))
        m_strPath = "\\" + m_tree.GetItemText(hItem) + m_strPath;
    FillToolList();
    *pResult = 0;
}

void CTransformBrowser::SplitPath(CString& strRoot, CString& strRest) const
{
    const int nEnd = m_strPath.Find('\\', 1);
    strRoot = nEnd < 0 ? m_strPath.Mid(1) : m_strPath.Mid(1, nEnd - 1);
    strRest = nEnd < 0 ? CString() : m_strPath.Mid(nEnd);
}

void CTransformBrowser::FillToolList()
{
    SetSelection(GUID_NULL, CString(), CString());
    m_list.DeleteAllItems();

    CString strRoot, strRest;
    SplitPath(strRoot, strRest);
    int nItem = 0;
    if (strRoot == LoadText(IDS_INTERNAL_TOOLS)) {
        for (const InternalTool* pTool : ToolsOf(GetCategoryCode(strRest.Mid(1))))
            m_list.InsertItem(nItem++, GetToolName(*pTool->pClsid));
        return;
    }
    CStringList names, data;
    ReadPlugIns((strRoot == LoadText(IDS_DIRECTX_PLUGINS) ? "\\DirectX" : "\\VST") + strRest, names, data);
    for (POSITION pos = names.GetHeadPosition(); pos;)
        m_list.InsertItem(nItem++, names.GetNext(pos));
}

void CTransformBrowser::OnListItemChanged(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 0;
    SetSelection(GUID_NULL, CString(), CString());
    const auto* pChange = reinterpret_cast<NMLISTVIEW*>(pNotify);
    // A row that loses the selection leaves nothing chosen.
    const int nItem = pChange->iItem;
    if (nItem < 0 || !(pChange->uNewState & LVIS_SELECTED))
        return;

    CString strRoot, strRest;
    SplitPath(strRoot, strRest);
    if (strRoot == LoadText(IDS_INTERNAL_TOOLS)) {
        const std::vector<const InternalTool*> tools = ToolsOf(GetCategoryCode(strRest.Mid(1)));
        if (nItem < static_cast<int>(tools.size()))
            SetSelection(*tools[nItem]->pClsid, GetToolName(*tools[nItem]->pClsid), CString());
        return;
    }
    const bool bDirectX = strRoot == LoadText(IDS_DIRECTX_PLUGINS);
    CStringList names, data;
    ReadPlugIns((bDirectX ? "\\DirectX" : "\\VST") + strRest, names, data);
    if (nItem >= names.GetCount())
        return;
    if (!bDirectX) {
        SetSelection(CLSID_VstTransform, ElementAt(names, nItem), ElementAt(data, nItem));
        return;
    }
    // A value that is no class identifier selects nothing.
    CLSID clsid = GUID_NULL;
    if (FAILED(CLSIDFromString(CComBSTR(ElementAt(data, nItem).GetString()), &clsid)))
        clsid = GUID_NULL;
    SetSelection(clsid, ElementAt(names, nItem), CString());
}

void CTransformBrowser::OnListDblClk(NMHDR*, LRESULT* pResult)
{
    if (!IsEqualCLSID(m_clsid, GUID_NULL))
        EndDialog(IDOK);
    *pResult = 0;
}
