#pragma once
// The step list of the undo drop-down: sweeping the mouse down selects the
// steps from the top to the one under the pointer, and a click takes them.
#include "classlib/controls/ListBox.h"

class CUndoBar;

class CUndoListBox : public CListBox
{
public:
    explicit CUndoListBox(CUndoBar& bar) : m_bar(bar) {}
    ~CUndoListBox() override = default;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CUndoBar& m_bar;
};
