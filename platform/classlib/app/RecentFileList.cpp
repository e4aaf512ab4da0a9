#include "classlib/app/RecentFileList.h"

#include "classlib/app/WinApp.h"
#include "classlib/windows/CmdUI.h"

namespace {

CString FullPath(LPCSTR lpszPathName)
{
    char full[MAX_PATH] = {};
    LPSTR filePart = nullptr;
    const DWORD length = ::GetFullPathNameA(lpszPathName, MAX_PATH, full, &filePart);
    return length > 0 && length < MAX_PATH ? CString(full) : CString(lpszPathName);
}

} // namespace

CRecentFileList::CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nStart(nStart),
      m_nMaxDisplayLength(nMaxDispLen), m_arrNames(static_cast<size_t>(nSize > 0 ? nSize : 1))
{
}

void CRecentFileList::Add(LPCSTR lpszPathName)
{
    if (!lpszPathName || !*lpszPathName)
        return;
    const CString path = FullPath(lpszPathName);
    // The slot of the same file (or the last slot) makes room at the top.
    size_t nSlot = m_arrNames.size() - 1;
    for (size_t i = 0; i < m_arrNames.size(); ++i) {
        if (m_arrNames[i].CompareNoCase(path) == 0) {
            nSlot = i;
            break;
        }
    }
    for (size_t i = nSlot; i > 0; --i)
        m_arrNames[i] = m_arrNames[i - 1];
    m_arrNames[0] = path;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetSize())
        return;
    m_arrNames.erase(m_arrNames.begin() + nIndex);
    m_arrNames.emplace_back();
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const
{
    if (nIndex < 0 || nIndex >= GetSize() || m_arrNames[static_cast<size_t>(nIndex)].IsEmpty())
        return FALSE;
    const CString& path = m_arrNames[static_cast<size_t>(nIndex)];
    const int nNameStart = path.ReverseFind('\\') + 1;
    const CString directory = path.Left(nNameStart > 0 ? nNameStart - 1 : 0);
    const CString fileName = path.Mid(nNameStart);
    if (lpszCurDir && nCurDir == directory.GetLength() && directory.CompareNoCase(CString(lpszCurDir, nCurDir)) == 0)
        strName = fileName;
    else
        strName = path;
    if (m_nMaxDisplayLength > 0 && strName.GetLength() > m_nMaxDisplayLength) {
        // Keep the file name and as much of the start as fits: "C:\...\name".
        if (bAtLeastName && fileName.GetLength() + 4 >= m_nMaxDisplayLength) {
            strName = fileName;
        } else {
            const int nHead = m_nMaxDisplayLength - fileName.GetLength() - 4;
            strName = path.Left(nHead > 0 ? nHead : 0) + "...\\" + fileName;
        }
    }
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    HMENU hMenu = pCmdUI->m_hMenu;
    if (m_strOriginal.IsEmpty() && hMenu) {
        char text[256] = {};
        ::GetMenuStringA(hMenu, pCmdUI->m_nID, text, sizeof text, MF_BYCOMMAND);
        m_strOriginal = text;
    }
    if (m_arrNames.empty() || m_arrNames[0].IsEmpty()) {
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    if (!hMenu)
        return;
    // Remove the entries shown last time, then insert the current ones.
    for (int i = 0; i < GetSize(); ++i)
        ::DeleteMenu(hMenu, pCmdUI->m_nID + static_cast<UINT>(i), MF_BYCOMMAND);

    char currentDir[MAX_PATH] = {};
    const int nCurDir = static_cast<int>(::GetCurrentDirectoryA(MAX_PATH, currentDir));
    int nInserted = 0;
    for (int i = 0; i < GetSize(); ++i) {
        CString name;
        if (!GetDisplayName(name, i, currentDir, nCurDir))
            break;
        name.Replace("&", "&&");
        CString item;
        item.Format("&%d %s", (i + 1 + static_cast<int>(m_nStart)) % 10, name.GetString());
        ::InsertMenuA(hMenu, pCmdUI->m_nIndex + static_cast<UINT>(nInserted), MF_BYPOSITION | MF_STRING,
                      pCmdUI->m_nID + static_cast<UINT>(i), item);
        ++nInserted;
    }
    // The caller's loop must skip the items just inserted.
    pCmdUI->m_nIndex += static_cast<UINT>(nInserted) - 1;
    pCmdUI->m_nIndexMax = static_cast<UINT>(::GetMenuItemCount(hMenu));
    pCmdUI->m_bEnableChanged = TRUE;
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    for (int i = 0; i < GetSize(); ++i) {
        CString entry;
        entry.Format(m_strEntryFormat, i + 1);
        m_arrNames[static_cast<size_t>(i)] = pApp->GetProfileString(m_strSectionName, entry);
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    // Rewrite the section so that removed entries disappear.
    pApp->WriteProfileString(m_strSectionName, nullptr, nullptr);
    for (int i = 0; i < GetSize(); ++i) {
        if (m_arrNames[static_cast<size_t>(i)].IsEmpty())
            break;
        CString entry;
        entry.Format(m_strEntryFormat, i + 1);
        pApp->WriteProfileString(m_strSectionName, entry, m_arrNames[static_cast<size_t>(i)]);
    }
}
