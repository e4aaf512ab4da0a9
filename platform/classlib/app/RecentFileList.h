#pragma once
// The most recently used files: kept newest first, shown in the File menu
// and stored in the application's profile.
#include "classlib/core/String.h"

#include <vector>

class CCmdUI;

class CRecentFileList
{
public:
    // nStart: the offset of the first entry's command from ID_FILE_MRU_FILE1.
    CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize, int nMaxDispLen = 30);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return static_cast<int>(m_arrNames.size()); }
    CString& operator[](int nIndex) { return m_arrNames.at(static_cast<size_t>(nIndex)); }
    // Puts the file (as a full path) first; an entry for the same file moves.
    virtual void Add(LPCSTR lpszPathName);
    virtual void Remove(int nIndex);
    // The menu text: the file name alone when the file lies in lpszCurDir,
    // else the path, shortened to the display length.
    virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCSTR lpszCurDir, int nCurDir,
                                BOOL bAtLeastName = TRUE) const;
    // Replaces the placeholder item (ID_FILE_MRU_FILE1) by the list's entries.
    virtual void UpdateMenu(CCmdUI* pCmdUI);
    virtual void ReadList();
    virtual void WriteList();

    CString m_strSectionName;
    CString m_strEntryFormat;
    UINT m_nStart;
    int m_nMaxDisplayLength;
    CString m_strOriginal; // the placeholder item's text

private:
    std::vector<CString> m_arrNames;
};
