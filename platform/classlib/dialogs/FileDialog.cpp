#include "classlib/dialogs/FileDialog.h"

#include "classlib/core/ModuleState.h"
#include "classlib/res/FrameworkResource.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                         LPCSTR lpszFilter, CWnd* pParentWnd, DWORD dwSize)
    : m_bOpenFileDialog(bOpenFileDialog)
{
    m_pParentWnd = pParentWnd;
    m_ofn = {};
    m_ofn.lStructSize = dwSize != 0 && dwSize <= sizeof(m_ofn) ? dwSize : sizeof(m_ofn);
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLEHOOK;
    m_ofn.lpfnHook = HookProc;
    m_ofn.lCustData = reinterpret_cast<LPARAM>(this);

    m_fileBuffer.assign((dwFlags & OFN_ALLOWMULTISELECT) != 0 ? kMultiSelectBufferSize : MAX_PATH, '\0');
    if (lpszFileName != nullptr)
        lstrcpynA(m_fileBuffer.data(), lpszFileName, static_cast<int>(m_fileBuffer.size()));
    m_ofn.lpstrFile = m_fileBuffer.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_fileBuffer.size());

    if (lpszDefExt != nullptr) {
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFilter != nullptr) {
        // "A|*.a|B|*.b||" becomes the zero-separated list, doubly terminated.
        m_filter.assign(lpszFilter, lpszFilter + std::strlen(lpszFilter));
        std::replace(m_filter.begin(), m_filter.end(), '|', '\0');
        m_filter.push_back('\0');
        m_filter.push_back('\0');
        m_ofn.lpstrFilter = m_filter.data();
    }
}

UINT_PTR CALLBACK CFileDialog::HookProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    // Everything after WM_INITDIALOG reaches the object through its window procedure.
    if (message != WM_INITDIALOG)
        return 0;
    auto* pDlg = reinterpret_cast<CFileDialog*>(reinterpret_cast<OPENFILENAMEA*>(lParam)->lCustData);
    return pDlg != nullptr ? AttachAndInit(pDlg, hWnd) : TRUE;
}

INT_PTR CFileDialog::DoModal()
{
    if (m_hWnd != nullptr)
        return -1;
    CWnd* pOwner = CWnd::GetSafeOwner(m_pParentWnd);
    m_ofn.hwndOwner = pOwner != nullptr ? pOwner->m_hWnd : nullptr;
    if ((m_ofn.Flags & OFN_ENABLETEMPLATE) != 0 && m_ofn.hInstance == nullptr)
        m_ofn.hInstance = AfxFindResourceHandle(m_ofn.lpTemplateName, RT_DIALOG);
    if (m_ofn.lpstrFile != nullptr && m_ofn.nMaxFile > 0)
        m_ofn.lpstrFile[m_ofn.nMaxFile - 1] = '\0';
    // The dialog's own questions (replace the existing file?) take its
    // title as their caption; without one they would read "Error".
    if (m_ofn.lpstrTitle == nullptr && m_strTitle.LoadString(m_bOpenFileDialog ? AFX_IDS_OPENFILE : AFX_IDS_SAVEFILE))
        m_ofn.lpstrTitle = m_strTitle;

    BOOL ok = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    // The child window is gone with the dialog; make sure nothing points at it.
    if (m_hWnd != nullptr)
        Detach();
    return ok ? IDOK : IDCANCEL;
}

CString CFileDialog::QueryDialog(UINT message) const
{
    CString text;
    HWND hWndDialog = ::GetParent(m_hWnd);
    LRESULT length = ::SendMessageA(hWndDialog, message, 0, 0);
    if (length <= 0)
        return text;
    LRESULT copied = ::SendMessageA(hWndDialog, message, static_cast<WPARAM>(length + 1),
                                    reinterpret_cast<LPARAM>(text.GetBuffer(static_cast<int>(length) + 1)));
    text.ReleaseBuffer(copied > 0 ? -1 : 0);
    return text;
}

CString CFileDialog::GetPathName() const
{
    if (m_hWnd != nullptr)
        return QueryDialog(CDM_GETFILEPATH);
    return CString(m_ofn.lpstrFile != nullptr ? m_ofn.lpstrFile : "");
}

CString CFileDialog::GetFileName() const
{
    if (m_hWnd != nullptr)
        return QueryDialog(CDM_GETSPEC);
    if (m_ofn.lpstrFile == nullptr)
        return CString();
    size_t length = std::strlen(m_ofn.lpstrFile);
    size_t offset = std::min<size_t>(m_ofn.nFileOffset, length);
    return CString(m_ofn.lpstrFile + offset);
}

CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const
{
    if (m_hWnd != nullptr)
        return QueryDialog(CDM_GETFOLDERPATH);
    CString path = GetPathName();
    int slash = path.ReverseFind('\\');
    return slash < 0 ? CString() : path.Left(slash);
}

const char* CFileDialog::BufferEnd() const
{
    return m_ofn.lpstrFile + m_ofn.nMaxFile;
}

// A position points at the next name to hand out in the result buffer.
// Several names come as the folder, then each name, then an empty string;
// one name comes as its full path.
POSITION CFileDialog::GetStartPosition() const
{
    if (m_ofn.lpstrFile == nullptr || m_ofn.nMaxFile == 0 || m_ofn.lpstrFile[0] == '\0')
        return nullptr;
    return reinterpret_cast<POSITION>(m_ofn.lpstrFile);
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    const char* begin = m_ofn.lpstrFile;
    const char* end = BufferEnd();
    const char* current = reinterpret_cast<const char*>(pos);
    pos = nullptr;
    if (current == nullptr || current < begin || current >= end)
        return CString();

    auto stringEnd = [end](const char* p) { return std::find(p, end, '\0'); };
    const char* folderEnd = stringEnd(begin);
    bool severalNames = (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0 && folderEnd + 1 < end && folderEnd[1] != '\0';
    if (!severalNames)
        return CString(begin, static_cast<int>(folderEnd - begin));

    if (current == begin)
        current = folderEnd + 1; // first call: skip the folder
    const char* nameEnd = stringEnd(current);
    CString path(begin, static_cast<int>(folderEnd - begin));
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '\\')
        path += '\\';
    path += CString(current, static_cast<int>(nameEnd - current));
    if (nameEnd + 1 < end && nameEnd[1] != '\0')
        pos = reinterpret_cast<POSITION>(const_cast<char*>(nameEnd + 1));
    return path;
}

void CFileDialog::SetControlText(int nID, LPCSTR lpsz)
{
    ::SendMessageA(::GetParent(m_hWnd), CDM_SETCONTROLTEXT, nID, reinterpret_cast<LPARAM>(lpsz));
}

void CFileDialog::HideControl(int nID)
{
    ::SendMessageA(::GetParent(m_hWnd), CDM_HIDECONTROL, nID, 0);
}

void CFileDialog::SetDefExt(LPCSTR lpsz)
{
    ::SendMessageA(::GetParent(m_hWnd), CDM_SETDEFEXT, 0, reinterpret_cast<LPARAM>(lpsz));
}

UINT CFileDialog::OnShareViolation(LPCSTR) { return OFN_SHAREWARN; }
BOOL CFileDialog::OnFileNameOK() { return FALSE; }
void CFileDialog::OnInitDone() {}
void CFileDialog::OnFileNameChange() {}
void CFileDialog::OnFolderChange() {}
void CFileDialog::OnTypeChange() {}

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pNotify = reinterpret_cast<OFNOTIFYA*>(lParam);
    LRESULT result = 0;
    switch (pNotify->hdr.code) {
    case CDN_INITDONE:
        OnInitDone();
        break;
    case CDN_SELCHANGE:
        OnFileNameChange();
        break;
    case CDN_FOLDERCHANGE:
        OnFolderChange();
        break;
    case CDN_TYPECHANGE:
        if (pNotify->lpOFN != nullptr)
            m_ofn.nFilterIndex = pNotify->lpOFN->nFilterIndex;
        OnTypeChange();
        break;
    case CDN_SHAREVIOLATION:
        result = OnShareViolation(pNotify->pszFile);
        break;
    case CDN_FILEOK:
        result = OnFileNameOK();
        break;
    default:
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
    // The dialog reads the answer from the child's dialog result.
    ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, result);
    *pResult = result;
    return TRUE;
}
