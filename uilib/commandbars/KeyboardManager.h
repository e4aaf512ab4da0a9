#pragma once
// The keys bound to a command, as tooltips and menu items show them: the
// accelerator entries of a frame's table turned into text such as
// "Ctrl+Shift+F5". A frame's table is copied into one of two caches (the
// main frame's and any other frame's) before it is searched.
#include <windows.h>

#include <string>

class CFrameWnd;

// One accelerator entry as display text.
class CVaroKeyHelper
{
public:
    explicit CVaroKeyHelper(const ACCEL* accel = nullptr) : accel(accel) {}

    // The modifiers (Ctrl, Shift, Alt, each followed by '+'), then the key.
    void FormatAccelerator(std::string& text) const;
    // The key's name as the keyboard layout gives it, first letter capital
    // ("Page up", "Num 5"); '+' follows unless it is the last part.
    static void FormatKeyName(std::string& text, UINT virtualKey, BOOL last = FALSE);

private:
    const ACCEL* accel;
};

class CVaroKeyboardManager
{
public:
    // The keys of the frame's default accelerator table bound to the
    // command, the first only unless every key is asked for ("; " apart);
    // FALSE when none is bound or the frame has no table.
    static BOOL FindDefaultAccelerator(UINT command, std::string& text, CFrameWnd* frame, BOOL defaultFrame);
    static void FreeCachedTables();

    static inline BOOL showAllAccelerators = FALSE;
};
