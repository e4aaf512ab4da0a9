#pragma once
// The keys bound to commands. The static helpers turn a frame's accelerator
// entries into text such as "Ctrl+Shift+F5" (tooltips and menu items show
// it), tell whether a key is bound and convert keys to characters for
// mnemonics. The optional manager object lets the user reassign keys: it
// replaces the accelerator tables of the main frame and of each
// multi-document template at run time, keeps them in the registry from one
// run to the next and resets them from the resources.
#include <windows.h>

#include <string>
#include <vector>

class CFrameWnd;
class CMultiDocTemplate;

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
    // The one manager of the program; it registers itself.
    CVaroKeyboardManager();
    virtual ~CVaroKeyboardManager();
    CVaroKeyboardManager(const CVaroKeyboardManager&) = delete;
    CVaroKeyboardManager& operator=(const CVaroKeyboardManager&) = delete;

    // The saved tables of the multi-document templates, then the frame's
    // (the main window when none is given). A table that is missing or
    // damaged leaves the one in use.
    BOOL LoadState(const char* profile = nullptr, CFrameWnd* frame = nullptr);
    // FALSE when a table could not be written.
    BOOL SaveState(const char* profile = nullptr, CFrameWnd* frame = nullptr);
    // Every table back to the one in the resources: the templates' and the
    // frame's (or, without one, the main window's).
    void ResetAll(CFrameWnd* frame = nullptr);
    // A new table for the template (or, without one, for the frame or the
    // main window); FALSE when it could not be built or nothing takes it.
    BOOL UpdateAccelTable(CMultiDocTemplate* docTemplate, const ACCEL* entries, int count,
                          CFrameWnd* frame = nullptr);

    // The table saved under the number (0: the main frame, else a template's
    // resource id); FALSE when none is saved or it is damaged.
    static BOOL LoadAccelTable(const std::string& path, UINT number, HACCEL& table);
    static BOOL SaveAccelTable(const std::string& path, UINT number, HACCEL table);

    // The keys of the frame's default accelerator table bound to the
    // command, the first only unless every key is asked for ("; " apart);
    // FALSE when none is bound or the frame has no table.
    static BOOL FindDefaultAccelerator(UINT command, std::string& text, CFrameWnd* frame, BOOL defaultFrame);
    // An entry of the frame's table has exactly this key and these flags.
    static BOOL IsKeyHandled(WORD key, BYTE flags, CFrameWnd* frame, BOOL defaultFrame);
    // The key gives a character in the current keyboard state and layout.
    static BOOL IsKeyPrintable(UINT virtualKey);
    // The upper-case character of a key, for mnemonics.
    static UINT TranslateCharToUpper(UINT virtualKey);
    static void FreeCachedTables();

    static inline BOOL showAllAccelerators = FALSE;
    static inline BOOL allKeysThroughLayout = FALSE;

private:
    // The template's table, or the frame's, becomes the new one; the old is destroyed.
    BOOL Install(CMultiDocTemplate* docTemplate, HACCEL table, CFrameWnd* frame);
};

// The keyboard manager, null until the program creates one.
CVaroKeyboardManager* GetKeyboardManager();

// The entries of an accelerator table, in its order.
std::vector<ACCEL> CopyAccelerators(HACCEL table);
