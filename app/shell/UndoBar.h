#pragma once
// The bar inside the undo drop-down: the step list, and under it a label
// that says how many steps a click takes ("Undo 3 Actions").
#include "UndoListBox.h"
#include "classlib/core/String.h"
#include "commandbars/PopupMenuBar.h"

class CUndoButton;

class CUndoBar : public CVaroPopupMenuBar
{
    DECLARE_DYNCREATE(CUndoBar)
public:
    CUndoBar();
    ~CUndoBar() override = default;

    // Fills the list with the step names of the button that opened the popup.
    void FillList();
    // Sets the pending step count to the selected steps, sends the button's
    // command to the frame and closes the popup.
    void Execute();
    // The label for a sweep over that many steps, repainted at once.
    void ShowStepCount(int nSteps);

    SIZE CalcSize(BOOL) override { return {160, 115}; }
    void OnFillBackground(HDC hDC) override;

    CUndoListBox& GetList() { return m_list; }
    const CString& GetLabel() const { return m_strLabel; }

protected:
    int OnCreate(LPCREATESTRUCTA pCreate);
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CUndoButton* OwningButton() const;

    CUndoListBox m_list;
    RECT m_labelRect = {};
    int m_nLabelHeight = 0;
    CString m_strLabel;
};
