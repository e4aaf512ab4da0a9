// The messages of the common toolbar control that other code (accessibility
// tools, test drivers, older callers) sends to a toolbar window.
#include <commctrl.h>

#include <cstring>

#include "commandbars/ToolBar.h"
#include "commandbars/ToolbarButton.h"

LRESULT CVaroToolBar::OnButtonCount(WPARAM, LPARAM)
{
    return GetCount();
}

LRESULT CVaroToolBar::OnGetItemRect(WPARAM index, LPARAM rect)
{
    // A caller's index or pointer is not trusted: nothing is written for a button that does not exist.
    if (!rect || !GetButton(static_cast<int>(index)))
        return FALSE;
    GetItemRect(static_cast<int>(index), *reinterpret_cast<RECT*>(rect));
    return TRUE;
}

LRESULT CVaroToolBar::OnGetButton(WPARAM index, LPARAM info)
{
    const CVaroToolbarButton* button = GetButton(static_cast<int>(index));
    if (!info || !button)
        return FALSE;
    TBBUTTON& out = *reinterpret_cast<TBBUTTON*>(info);
    out = {};
    out.idCommand = static_cast<int>(button->id);
    out.fsState = static_cast<BYTE>(button->style >> 16);
    out.fsStyle = static_cast<BYTE>(button->style);
    return TRUE;
}

// As with the common control, the buffer is not sized: a caller asks for the
// length first (no buffer) and then passes one of at least that length plus one.
LRESULT CVaroToolBar::OnGetButtonText(WPARAM command, LPARAM buffer)
{
    const int index = CommandToIndex(static_cast<UINT>(command));
    if (index < 0)
        return -1;
    const std::string& text = GetButton(index)->text;
    if (buffer)
        std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
}
