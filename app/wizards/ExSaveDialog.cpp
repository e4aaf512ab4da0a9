#include "ExSaveDialog.h"

#include "CoreResource.h"
#include "FilterLookup.h"
#include "classlib/com/ComBSTR.h"

#include <dlgs.h>

IMPLEMENT_DYNAMIC(CExSaveDialog, CFileDialog)

BEGIN_MESSAGE_MAP(CExSaveDialog, CFileDialog)
    ON_BN_CLICKED(IDC_SAVE_OPTIONS, OnOptions)
END_MESSAGE_MAP()

CExSaveDialog::CExSaveDialog(LPCSTR lpszFileName, LPCSTR lpszFilter)
    : CFileDialog(FALSE, "", lpszFileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, lpszFilter)
{
    m_ofn.Flags |= OFN_ENABLETEMPLATE;
    m_ofn.lpTemplateName = MAKEINTRESOURCEA(IDD_SAVE_OPTIONS);
}

BOOL CExSaveDialog::OnInitDialog()
{
    CFileDialog::OnInitDialog();
    OnTypeChange();
    return TRUE;
}

DWORD CExSaveDialog::GetSelectedFilterIndex() const
{
    // While the dialog is open its type list knows the choice: the index in
    // the structure handed along with the type change may still be the old one.
    if (m_hWnd != nullptr) {
        const LRESULT selected = ::SendDlgItemMessageA(::GetParent(m_hWnd), cmb1, CB_GETCURSEL, 0, 0);
        if (selected >= 0)
            return static_cast<DWORD>(selected) + 1;
    }
    return m_ofn.nFilterIndex;
}

CString CExSaveDialog::GetTypePatterns(DWORD index) const
{
    if (index == 0 || m_ofn.lpstrFilter == nullptr)
        return CString();
    // The list is description, pattern, description, pattern ..., each string
    // zero-terminated and the list ended by an empty string.
    LPCSTR string = m_ofn.lpstrFilter;
    for (DWORD n = 0; n < 2 * index - 1 && *string != '\0'; ++n)
        string += lstrlenA(string) + 1;
    return CString(string);
}

CString CExSaveDialog::GetSelectedTypeExtension() const
{
    const CString pattern = GetTypePatterns(GetSelectedFilterIndex());
    if (pattern.GetLength() <= 2)
        return CString();
    return pattern.Mid(2).SpanExcluding(";");
}

bool CExSaveDialog::TypeNamesExtension(DWORD index, const CString& extension) const
{
    CString patterns = ";" + GetTypePatterns(index) + ";";
    CString wanted = ";*." + extension + ";";
    patterns.MakeLower();
    wanted.MakeLower();
    return !extension.IsEmpty() && patterns.Find(wanted) >= 0;
}

INT_PTR CExSaveDialog::DoModal()
{
    const INT_PTR result = CFileDialog::DoModal();
    const CString path = GetPathName();
    const CString name = path.Mid(path.ReverseFind('\\') + 1);
    const int dot = name.ReverseFind('.');
    if (result != IDOK || dot < 0)
        return result;
    const CString typed = name.Mid(dot + 1);
    if (TypeNamesExtension(m_ofn.nFilterIndex, typed))
        return result;
    for (DWORD index = 1; !GetTypePatterns(index).IsEmpty(); ++index) {
        if (TypeNamesExtension(index, typed)) {
            m_ofn.nFilterIndex = index;
            TakeFilterOf(GetSelectedTypeExtension());
            break;
        }
    }
    return result;
}

CString CExSaveDialog::GetPathNameWithExt() const
{
    const CString path = GetPathName();
    const CString extension = GetSelectedTypeExtension();
    // Only the file name decides: a dot in a folder's name is no extension.
    // A type without one adds nothing, not a bare dot.
    if (extension.IsEmpty() || path.Mid(path.ReverseFind('\\') + 1).Find('.') >= 0)
        return path;
    return path + "." + extension;
}

void CExSaveDialog::SetFileNameText(const CString& text)
{
    // The name box is an edit (1152) in some versions of the dialog and a
    // combo box (cmb13) in others.
    const int nID = ::GetDlgItem(::GetParent(m_hWnd), edt1) != nullptr ? edt1 : cmb13;
    SetControlText(nID, text);
}

void CExSaveDialog::OnTypeChange()
{
    const CString extension = GetSelectedTypeExtension();
    const CString title = GetFileTitle();
    if (!title.IsEmpty() && !extension.IsEmpty())
        SetFileNameText(title + "." + extension);

    TakeFilterOf(extension);
    if (!m_pExportFilter)
        return;
    VARIANT_BOOL hasOptions = VARIANT_FALSE;
    const bool bOptions = SUCCEEDED(m_pExportFilter->HasOptions(CComBSTR(extension.GetString()), &hasOptions))
        && hasOptions == VARIANT_TRUE;
    if (HWND hButton = ::GetDlgItem(m_hWnd, IDC_SAVE_OPTIONS))
        ::EnableWindow(hButton, bOptions);
}

void CExSaveDialog::TakeFilterOf(const CString& extension)
{
    m_pExportFilter.Attach(FindExportFilter(extension));
    if (m_pExportFilter)
        m_pExportFilter->SetSampleFormat(m_nSampleFormat);
}

void CExSaveDialog::OnOptions()
{
    if (!m_pExportFilter)
        return;
    const CComBSTR extension(GetSelectedTypeExtension().GetString());
    VARIANT_BOOL hasOptions = VARIANT_FALSE;
    if (SUCCEEDED(m_pExportFilter->HasOptions(extension, &hasOptions)) && hasOptions == VARIANT_TRUE)
        m_pExportFilter->ShowOptions(extension, ::GetParent(m_hWnd));
}
