#pragma once
// The rich edit control (version 2 and later), loaded from its system
// library on first creation.
#include <windows.h>

#include <richedit.h>

#include "classlib/windows/Wnd.h"

class CRichEditCtrl : public CWnd
{
    DECLARE_DYNAMIC(CRichEditCtrl)
public:
    // FALSE when the control's library or window could not be made.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void GetSel(long& start, long& end) const;
    void SetSel(long start, long end);
    DWORD SetEventMask(DWORD mask) { return static_cast<DWORD>(SendMessage(EM_SETEVENTMASK, 0, mask)); }
    DWORD GetEventMask() const { return static_cast<DWORD>(SendMessage(EM_GETEVENTMASK)); }
    void SetTextMode(UINT mode) { SendMessage(EM_SETTEXTMODE, mode); }
    // The client position of the character at the index.
    POINT PosFromChar(UINT index) const;
    int CharFromPos(POINT point) const;
    void Copy() { SendMessage(WM_COPY); }
    void Cut() { SendMessage(WM_CUT); }
    void Paste() { SendMessage(WM_PASTE); }
};
