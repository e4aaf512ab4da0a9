// What the wizards' scenarios share: the controls of the page a wizard
// shows, a scratch folder on drive C and registry values put back after a
// scenario.
#pragma once
#include <windows.h>

#include <string>

#include "RunningProgram.h"

namespace scenario {

// The visible control of a wizard page (its parent's parent holds the
// wizard's Next button), below any of the program's top-level windows: the
// ids of the pages' controls are used by other windows of the program too.
// Null when there is none.
HWND FindWizardControl(DWORD processId, int id);
// The control once its page shows: a wizard that opens at start-up comes
// long after the main window on a loaded machine.
HWND WaitForWizardControl(DWORD processId, int id, DWORD timeoutMs = 60000);
// File > Batch Processing Wizard..., again while the menu did not take the
// keys: its first page's Add Folder button, or null.
HWND OpenBatchWizard(DWORD processId);
// Clicks the button until the page with the control shows: a click that
// comes while the wizard still takes its place on the screen is lost. The
// click is given again only while the page it was given on (the page of
// hOnPage, by default the button's own) still shows with the button
// enabled; then the page is waited for as long as the timeout. Null when it
// does not show.
HWND ClickForWizardControl(DWORD processId, HWND hButton, int id, HWND hOnPage = nullptr, DWORD timeoutMs = 60000);
// The wizard view's Next button beside the page that holds the control.
HWND WizardNextBeside(HWND hPageControl);
// The wizard view that shows the page holding the control, its header and
// buttons (by their ids), and the colour its margins read on the screen,
// RGB(232, 236, 242).
inline HWND WizardViewOf(HWND hPageControl)
{
    return GetParent(GetParent(hPageControl));
}
const int kWizardHeader = 100;
const int kWizardNext = 101;
const int kWizardPrevious = 102;
const DWORD kWizardMargins = 0xE8ECF2;

// The message box the program shows: its text, then the button clicked.
std::string AnswerMessage(const RunningProgram& program, int button);
// Clicks the button until the window with the caption shows and is in
// front: a click that comes while a wizard still takes its place on the
// screen is lost. Null when it does not show.
HWND ClickForWindow(const RunningProgram& program, HWND hButton, const std::string& caption);

// A fresh folder at the root of drive C: the program's folder trees open
// on it at once, where a folder in the crowded /tmp takes them long to
// list. path() is as the program opens files, unixPath() as a Linux tool does.
class DriveFolder
{
public:
    explicit DriveFolder(const std::string& stem);
    ~DriveFolder();
    DriveFolder(const DriveFolder&) = delete;
    DriveFolder& operator=(const DriveFolder&) = delete;

    bool Made() const { return !m_unixPath.empty(); }
    std::string path(const std::string& name) const;
    std::string unixPath(const std::string& name) const { return m_unixPath + "/" + name; }

private:
    std::string m_path;
    std::string m_unixPath;
};

// A registry value of the current user, put back as it was (or deleted)
// when this ends, so that later scenarios in the same Wine prefix start as
// before.
class KeptValue
{
public:
    KeptValue(const char* key, const char* name);
    ~KeptValue();
    KeptValue(const KeptValue&) = delete;
    KeptValue& operator=(const KeptValue&) = delete;

    void Set(const std::string& text) const;

private:
    std::string m_name;
    HKEY m_key = nullptr;
    DWORD m_type = REG_NONE;
    BYTE m_data[1024] = {};
    DWORD m_size = 0;
    bool m_hadValue = false;
};

// The user's music folder, set for one scenario.
inline constexpr char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
inline constexpr char kMusicValue[] = "My Music";
// The program's own settings: the wizards keep their last file type and
// folder here, which the program's Save As shares.
inline constexpr char kGeneralSettings[] = "Software\\V-EKO\\Tarnwick 5\\General";

} // namespace scenario
