#pragma once
// The popup of the Undo and Redo buttons: instead of menu items it shows the
// step list of a CUndoBar.
#include "UndoBar.h"
#include "commandbars/PopupMenu.h"

class CUndoMenu : public CVaroPopupMenu
{
    DECLARE_DYNCREATE(CUndoMenu)
public:
    CUndoMenu() = default;
    ~CUndoMenu() override = default;

    CVaroPopupMenuBar* GetMenuBar() const override { return const_cast<CUndoBar*>(&m_bar); }

protected:
    int OnCreate(LPCREATESTRUCTA pCreate);
    DECLARE_MESSAGE_MAP()

private:
    CUndoBar m_bar;
};
