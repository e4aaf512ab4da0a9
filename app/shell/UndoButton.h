#pragma once
// The Undo and Redo buttons of the Standard toolbar: a click runs the command
// once; the arrow opens a list of the active recording's steps, the most
// recent first, from which the user takes several at once.
#include "classlib/core/Collections.h"
#include "commandbars/ToolbarMenuButton.h"

class CUndoButton : public CVaroToolbarMenuButton
{
    DECLARE_DYNCREATE(CUndoButton)
public:
    CUndoButton();
    CUndoButton(UINT nId, const char* pszText);

    BOOL HasOwnPopupContent() const override { return TRUE; }
    void OnParentChanged(CWnd* pParent) override;
    // A step list, or none while the toolbars are being customised.
    CVaroPopupMenu* CreatePopupMenuObject() override;

    // 0: the list holds undo steps; 1: redo steps.
    BYTE m_bRedo = 0;
    // The names shown in the list, the most recent step first.
    CStringList m_stepNames;
};
