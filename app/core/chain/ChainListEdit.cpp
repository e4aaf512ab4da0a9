#include "chain/ChainListEdit.h"

#include "CoreResource.h"
#include "classlib/dialogs/FileDialog.h"
#include "dialogs/AppMessageBox.h"
#include "dialogs/TransformBrowser.h"
#include "plugins/PlugInFailure.h"

CTransformInfo* ChainEntryAt(const CTransformChain& chain, int nIndex)
{
    if (nIndex < 0 || nIndex >= chain.GetCount())
        return nullptr;
    return chain.GetAt(chain.FindIndex(nIndex));
}

CTransformInfo* SelectedChainEntry(const CTransformChain& chain, const CEffectList& list)
{
    return ChainEntryAt(chain, list.GetItemIndex(list.GetSelectedItem()));
}

void ShowChain(const CTransformChain& chain, CEffectList& list)
{
    if (!list.m_hWnd)
        return;
    list.DeleteAllItems();
    for (POSITION pos = chain.GetHeadPosition(); pos;) {
        CTransformInfo* pInfo = chain.GetNext(pos);
        HTREEITEM hItem = list.InsertItem(pInfo->GetName());
        list.SetCheck(hItem, pInfo->m_nEnabled != 0);
    }
}

void InsertBeforeSelection(CTransformChain& chain, const CEffectList& list, CTransformInfo* pInfo)
{
    const int nSelected = list.GetItemIndex(list.GetSelectedItem());
    if (nSelected >= 0 && nSelected < chain.GetCount())
        chain.InsertBefore(chain.FindIndex(nSelected), pInfo);
    else
        chain.AddTail(pInfo);
}

BOOL MoveChainEntry(CTransformChain& chain, int nFrom, int nTo)
{
    POSITION from = nFrom >= 0 ? chain.FindIndex(nFrom) : nullptr;
    if (!from)
        return FALSE;
    CTransformInfo* pInfo = chain.GetAt(from);
    POSITION to = nTo >= 0 ? chain.FindIndex(nTo) : nullptr;
    if (to)
        chain.InsertBefore(to, pInfo);
    else
        chain.AddHead(pInfo);
    chain.RemoveAt(from);
    return TRUE;
}

std::unique_ptr<CTransformInfo> RemoveSelectedEntry(CTransformChain& chain, const CEffectList& list)
{
    const int nSelected = list.GetItemIndex(list.GetSelectedItem());
    POSITION pos = nSelected >= 0 ? chain.FindIndex(nSelected) : nullptr;
    if (!pos)
        return nullptr;
    std::unique_ptr<CTransformInfo> pInfo(chain.GetAt(pos));
    chain.RemoveAt(pos);
    return pInfo;
}

BOOL ReadChainChecks(CTransformChain& chain, const CEffectList& list)
{
    BOOL bChanged = FALSE;
    int nIndex = 0;
    for (HTREEITEM hItem = list.GetRootItem(); hItem; hItem = list.GetNextSiblingItem(hItem), ++nIndex) {
        CTransformInfo* pInfo = ChainEntryAt(chain, nIndex);
        const int nChecked = list.GetCheck(hItem) ? 1 : 0;
        if (pInfo && (pInfo->m_nEnabled != 0) != (nChecked != 0)) {
            pInfo->m_nEnabled = nChecked;
            bChanged = TRUE;
        }
    }
    return bChanged;
}

void SelectItemUnderCursor(CEffectList& list)
{
    const DWORD position = ::GetMessagePos();
    CPoint point(static_cast<int>(static_cast<short>(LOWORD(position))),
                 static_cast<int>(static_cast<short>(HIWORD(position))));
    list.ScreenToClient(&point);
    if (HTREEITEM hItem = list.HitTest(point))
        list.SelectItem(hItem);
}

std::unique_ptr<CTransformInfo> ChooseNewEffect()
{
    CTransformBrowser browser;
    if (browser.DoModal() != IDOK)
        return nullptr;
    auto pInfo = std::make_unique<CTransformInfo>();
    if (!browser.m_strVstPath.IsEmpty())
        pInfo->CreateVstPlugIn(browser.m_strVstPath);
    else if (pInfo->CreateFromClsid(browser.m_clsid) == E_ABORT) {
        // A plug-in that crashed or hung as it was made joins no chain.
        ShowPlugInFailure(browser.m_strName, TakePlugInFault());
        return nullptr;
    }
    return pInfo;
}

CString PromptForChainFile(CWnd* pParent)
{
    CString strFilter;
    strFilter.LoadString(IDS_CHAIN_FILE_FILTER);
    CFileDialog dialog(TRUE, "aec", nullptr, OFN_HIDEREADONLY, strFilter + "|", pParent);
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}

BOOL LoadChainReporting(CTransformChain& chain, LPCSTR lpszPath)
{
    if (chain.Load(lpszPath))
        return TRUE;
    CString strFormat;
    strFormat.LoadString(IDS_BAD_CHAIN_FILE);
    CString strMessage;
    strMessage.Format(strFormat, lpszPath);
    AppMessageBoxText(strMessage);
    return FALSE;
}
