#pragma once
// The edit field that captures a key combination: the modifiers held and
// the key pressed, shown as "Ctrl+Shift+K". The key that moved the focus
// here is ignored; Tab alone moves on and Esc alone clears the field.
#include <windows.h>

#include "classlib/controls/Edit.h"

class CKeyAssign : public CEdit
{
public:
    // Clears the captured key and the text.
    void ResetKey();
    // The captured entry (its command is the caller's to set).
    const ACCEL& GetAccel() const { return accel; }
    // A key other than a modifier went down.
    BOOL IsKeyDefined() const { return complete; }

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void OnKillFocus(CWnd* newWindow);

    DECLARE_MESSAGE_MAP()

private:
    BOOL OnKey(const MSG& msg);
    void ShowKey();

    ACCEL accel = {};
    BOOL complete = FALSE;
    // The field saw its first keystroke or a click since it got the focus.
    BOOL armed = FALSE;
};
