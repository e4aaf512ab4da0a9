#include "dialogs/FolderDialog.h"

#include <string>

#include "CoreResource.h"
#include "folders/NameSpaceItem.h"
#include "folders/ShellFolderHelpers.h"

namespace {
constexpr int kStatusPathLength = 35;
} // namespace

CString ShortenStatusPath(const CString& strPath)
{
    if (strPath.GetLength() <= kStatusPathLength)
        return strPath;
    return strPath.Left(kStatusPathLength) + "...";
}

int CALLBACK FolderBrowseCallback(HWND hWnd, UINT nMessage, LPARAM lParam, LPARAM lpData)
{
    reinterpret_cast<CFolderDialog*>(lpData)->OnBrowseCallback(hWnd, nMessage, lParam);
    return 0;
}

CFolderDialog::CFolderDialog(LPCSTR pszInitialFolder) : m_strInitialFolder(pszInitialFolder ? pszInitialFolder : "")
{
    m_strTitle.LoadString(IDS_SELECT_NEW_FOLDER);
    m_browseInfo.pszDisplayName = m_szDisplayName;
    m_browseInfo.lpszTitle = m_strTitle.GetString();
    m_browseInfo.ulFlags = BIF_STATUSTEXT;
    m_browseInfo.lpfn = FolderBrowseCallback;
    m_browseInfo.lParam = reinterpret_cast<LPARAM>(this);
}

INT_PTR CFolderDialog::DoModal()
{
    m_strChosenFolder = m_strInitialFolder;
    // Owned by the window the user is working in, so that window waits for
    // the answer as it does for any other dialog it opens.
    m_browseInfo.hwndOwner = ::GetActiveWindow();
    CNameSpaceItem chosen;
    *chosen.Receive() = ::SHBrowseForFolderA(&m_browseInfo);
    m_hBrowseWnd = nullptr;
    if (!chosen.GetList() || !::SHGetPathFromIDListA(chosen.GetList(), m_szPath))
        return IDCANCEL;
    m_strChosenFolder = m_szPath;
    return IDOK;
}

void CFolderDialog::OnBrowseCallback(HWND hBrowseWnd, UINT nMessage, LPARAM lParam)
{
    m_hBrowseWnd = hBrowseWnd;
    if (nMessage == BFFM_INITIALIZED)
        OnInitialized();
    else if (nMessage == BFFM_SELCHANGED)
        OnSelChanged(reinterpret_cast<LPCITEMIDLIST>(lParam));
}

void CFolderDialog::OnInitialized()
{
    // By its item-ID list where the path names one, and by the path: the
    // browser may fail to find the folder either way the first time a process
    // opens it; the second leaves a folder the first found selected.
    CNameSpaceItem initial;
    const std::wstring wide(m_strInitialFolder.GetString(), m_strInitialFolder.GetString() + m_strInitialFolder.GetLength());
    if (!m_strInitialFolder.IsEmpty() &&
        SUCCEEDED(::SHParseDisplayName(wide.c_str(), nullptr, initial.Receive(), 0, nullptr)))
        ::SendMessageA(m_hBrowseWnd, BFFM_SETSELECTIONA, FALSE, reinterpret_cast<LPARAM>(initial.GetList()));
    ::SendMessageA(m_hBrowseWnd, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(m_strInitialFolder.GetString()));
    ShowStatus(m_strInitialFolder);
}

void CFolderDialog::OnSelChanged(LPCITEMIDLIST pSelection)
{
    const CString strPath = GetPathOfList(pSelection);
    lstrcpynA(m_szPath, strPath.GetString(), MAX_PATH);
    m_strChosenFolder = strPath;
    ShowStatus(strPath);
}

void CFolderDialog::ShowStatus(const CString& strPath)
{
    const CString strShort = ShortenStatusPath(strPath);
    ::SendMessageA(m_hBrowseWnd, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(strShort.GetString()));
}
