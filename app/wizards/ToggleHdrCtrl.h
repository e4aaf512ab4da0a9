#pragma once
// A switch with a caption (the engine's toggle header control) through which
// a page holds the switches of its template. Created in code it makes the
// engine's second toggle header, from no saved state.
#include "classlib/windows/Wnd.h"

class CToggleHdrCtrl : public CWnd
{
    DECLARE_DYNCREATE(CToggleHdrCtrl)

public:
    // The class name and creation context are ignored.
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
        UINT nID, CCreateContext* pContext = nullptr) override;

    // The switch's state (dispatch property 2).
    bool GetState();
};
