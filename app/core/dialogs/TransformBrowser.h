// "Processing Tools Browser": picks one effect for an effect chain. The tree
// holds the internal tools by category and the registered DirectX and VST
// plug-ins by folder; the list the effects of the selected tree item. After
// "Add" (IDOK) the caller reads the chosen class, name and VST path.
#pragma once

#include "classlib/controls/ListCtrl.h"
#include "classlib/controls/TreeCtrl.h"
#include "classlib/gdi/ImageList.h"
#include "dialogs/BaseDialog.h"

class CTransformBrowser : public CBaseDialog
{
public:
    CTransformBrowser();

    BOOL OnInitDialog() override;

    // The code of an internal category's name (1 Volume, 2 Effects,
    // 3 Enhancement), -1 for any other text.
    static int GetCategoryCode(const CString& strName);
    // The effect's own name; empty when it cannot be created.
    static CString GetToolName(REFCLSID clsid);
    // "Add" is offered only for a class.
    void SetSelection(REFCLSID clsid, const CString& strName, const CString& strVstPath);

    CLSID m_clsid = GUID_NULL;
    CString m_strName;
    // Empty unless a VST plug-in is chosen.
    CString m_strVstPath;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTreeSelChanged(NMHDR* pNotify, LRESULT* pResult);
    void OnListItemChanged(NMHDR* pNotify, LRESULT* pResult);
    void OnListDblClk(NMHDR* pNotify, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    void FillPlugInTree(const CString& strKey, HTREEITEM hParent);
    void FillToolList();
    // The first component of the path, and the rest after it.
    void SplitPath(CString& strRoot, CString& strRest) const;

    CTreeCtrl m_tree;
    CListCtrl m_list;
    CImageList m_images;
    HTREEITEM m_hInternalRoot = nullptr;
    HTREEITEM m_hDirectXRoot = nullptr;
    HTREEITEM m_hVstRoot = nullptr;
    // "\" and the text of each item from the root down to the selected one.
    CString m_strPath;
};
