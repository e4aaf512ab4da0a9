#pragma once
// The editor the editable list puts over an item's text: the list-view's
// own label editor, taken over while the item is edited. In place it keeps
// its size and has no border; its browse button hands over to the list box.
#include <windows.h>

#include "panes/Edit.h"

class CVaroEditListBase;

class CVaroEditListEdit : public CVaroEdit
{
    DECLARE_DYNAMIC(CVaroEditListEdit)
public:
    // Not in place and no owner: the state before an item is edited.
    void Reset();
    void SetInPlace(CVaroEditListBase* owner);
    BOOL IsInPlace() const { return inPlace; }
    CVaroEditListBase* GetOwnerList() const { return ownerList; }

    // Asks the owner list box to browse, then ends the editing by giving the focus back.
    void RunBrowseAction() override;

protected:
    void OnWindowPosChanging(WINDOWPOS* position);
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    void OnNcDestroy();

    DECLARE_MESSAGE_MAP()

private:
    BOOL inPlace = FALSE;
    CVaroEditListBase* ownerList = nullptr;
};
