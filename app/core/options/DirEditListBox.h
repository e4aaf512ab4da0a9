// An editable list of folders: the editor's "..." button picks a folder in
// the shell's folder browser.
#pragma once

#include "panes/EditListBox.h"

class CDirEditListBox : public CVaroEditListBox
{
public:
    // The selected item's folder, or a new last item, becomes the folder the
    // user chooses.
    void OnBrowse() override;
};
