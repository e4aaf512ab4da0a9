#include "commandbars/KeyboardManager.h"

#include <cctype>
#include <vector>

#include "classlib/docview/FrameWnd.h"

namespace {

// A copy of the entries of the table last asked about. It is copied on
// every request: a table destroyed and another one built may reuse its handle.
struct AcceleratorCache
{
    std::vector<ACCEL> entries;

    void Refresh(HACCEL table)
    {
        entries.clear();
        const int count = CopyAcceleratorTableA(table, nullptr, 0);
        if (count <= 0)
            return;
        entries.resize(static_cast<size_t>(count));
        entries.resize(static_cast<size_t>(CopyAcceleratorTableA(table, entries.data(), count)));
    }
};

AcceleratorCache& Cache(BOOL defaultFrame)
{
    static AcceleratorCache mainFrame, otherFrames;
    return defaultFrame ? mainFrame : otherFrames;
}

// Page Up to Help: the keys of the navigation and editing block, which the
// keyboard reports as extended keys.
BOOL IsExtendedKey(UINT virtualKey)
{
    return virtualKey >= 0x21 && virtualKey <= 0x2F;
}

} // namespace

void CVaroKeyHelper::FormatAccelerator(std::string& text) const
{
    text.clear();
    if (!accel)
        return;
    if (accel->fVirt & FCONTROL)
        FormatKeyName(text, VK_CONTROL);
    if (accel->fVirt & FSHIFT)
        FormatKeyName(text, VK_SHIFT);
    if (accel->fVirt & FALT)
        FormatKeyName(text, VK_MENU);
    if (accel->fVirt & FVIRTKEY)
        FormatKeyName(text, accel->key, TRUE);
    else if (const char character = static_cast<char>(accel->key & 0xFF); character != 27)
        text += character;
}

void CVaroKeyHelper::FormatKeyName(std::string& text, UINT virtualKey, BOOL last)
{
    std::string name;
    if (virtualKey == VK_PAUSE) {
        name = "Pause";
    } else {
        const UINT scanCode = MapVirtualKeyExA(virtualKey, MAPVK_VK_TO_VSC, GetKeyboardLayout(0));
        LONG request = static_cast<LONG>(scanCode << 16 | 1);
        if (IsExtendedKey(virtualKey))
            request |= 1 << 24;
        char buffer[50] = {};
        if (GetKeyNameTextA(request, buffer, sizeof buffer) > 0)
            name = buffer;
        bool capitalised = false;
        for (char& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (!capitalised && std::islower(static_cast<unsigned char>(c))) {
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                capitalised = true;
            }
        }
    }
    text += name;
    if (!last)
        text += '+';
}

BOOL CVaroKeyboardManager::FindDefaultAccelerator(UINT command, std::string& text, CFrameWnd* frame,
                                                  BOOL defaultFrame)
{
    text.clear();
    if (!frame)
        return FALSE;
    HACCEL table = frame->GetDefaultAccelerator();
    if (!table)
        return FALSE;
    AcceleratorCache& cache = Cache(defaultFrame);
    cache.Refresh(table);
    BOOL found = FALSE;
    for (const ACCEL& entry : cache.entries) {
        if (entry.cmd != command)
            continue;
        std::string keys;
        CVaroKeyHelper(&entry).FormatAccelerator(keys);
        if (found)
            text += "; ";
        text += keys;
        found = TRUE;
        if (!showAllAccelerators)
            break;
    }
    return found;
}

void CVaroKeyboardManager::FreeCachedTables()
{
    Cache(TRUE) = {};
    Cache(FALSE) = {};
}
