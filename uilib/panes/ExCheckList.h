#pragma once
// The class library's check list box with check boxes that can be disabled:
// a click on such a box, a double click on it or Space on its item beeps
// and leaves the check as it is.
#include <windows.h>

#include <vector>

#include "classlib/controls/CheckListBox.h"

class CVaroExCheckList : public CCheckListBox
{
    DECLARE_DYNAMIC(CVaroExCheckList)
public:
    // An index outside the items throws the class library's invalid-argument exception.
    void SetCheckAllowed(int index, BOOL allowed);
    BOOL IsCheckAllowed(int index) const;

protected:
    // A refused toggle: the system's default beep.
    virtual void OnCheckRefused() { MessageBeep(MB_OK); }

    void OnItemInserted(int index) override;
    void OnItemDeleted(int index) override;
    void OnItemsReset() override;
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);

    DECLARE_MESSAGE_MAP()

private:
    // TRUE when the point lies on the check box of an item whose check is disabled.
    BOOL OnRefusedBox(POINT point) const;

    std::vector<DWORD> allowedFlags;
};
