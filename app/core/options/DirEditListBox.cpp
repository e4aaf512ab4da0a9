#include "options/DirEditListBox.h"

#include "dialogs/FolderDialog.h"

void CDirEditListBox::OnBrowse()
{
    const int nSelected = GetSelItem();
    const std::string strStart = nSelected >= 0 ? GetItemText(nSelected) : std::string();
    CFolderDialog dlg(strStart.c_str());
    if (dlg.DoModal() != IDOK)
        return;
    const std::string strChosen = LPCSTR(dlg.GetFolderPath());
    if (nSelected >= 0) {
        SetItemText(nSelected, strChosen);
        // An edit in progress ends with the chosen folder, not the old text.
        if (::IsWindow(GetEditor().m_hWnd))
            GetEditor().SetWindowText(strChosen.c_str());
        return;
    }
    SelectItem(AddItem(strChosen));
}
