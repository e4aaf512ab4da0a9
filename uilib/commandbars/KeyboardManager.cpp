#include "commandbars/KeyboardManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "classlib/app/WinApp.h"
#include "classlib/app/WinThread.h"
#include "classlib/core/ModuleState.h"
#include "classlib/docview/DocTemplate.h"
#include "classlib/docview/Document.h"
#include "classlib/docview/View.h"
#include "commandbars/ManagerArchive.h"
#include "classlib/docview/FrameWnd.h"
#include "frames/FrameImpl.h"
#include "frames/VaroRegistry.h"

namespace {

CVaroKeyboardManager* keyboardManager = nullptr;

// A copy of the entries of the table last asked about. It is copied on
// every request: a table destroyed and another one built may reuse its handle.
struct AcceleratorCache
{
    std::vector<ACCEL> entries;

    void Refresh(HACCEL table) { entries = CopyAccelerators(table); }
};

AcceleratorCache& Cache(BOOL defaultFrame)
{
    static AcceleratorCache mainFrame, otherFrames;
    return defaultFrame ? mainFrame : otherFrames;
}

// The frame's default table copied into its cache, or null without a frame or table.
const std::vector<ACCEL>* CachedTable(CFrameWnd* frame, BOOL defaultFrame)
{
    if (!frame)
        return nullptr;
    HACCEL table = frame->GetDefaultAccelerator();
    if (!table)
        return nullptr;
    AcceleratorCache& cache = Cache(defaultFrame);
    cache.Refresh(table);
    return &cache.entries;
}

// Page Up to Help: the keys of the navigation and editing block, which the
// keyboard reports as extended keys.
BOOL IsExtendedKey(UINT virtualKey)
{
    return virtualKey >= 0x21 && virtualKey <= 0x2F;
}

std::string TableKey(const std::string& path, UINT number)
{
    char key[MAX_PATH + 40];
    std::snprintf(key, sizeof key, "%sVornKeyboard-%u", path.c_str(), number);
    return key;
}

std::string StatePath(const char* profile)
{
    return BuildRegistryPath("VaroKeyboardManager", profile);
}

// The multi-document templates that have an accelerator table, in the
// document manager's order.
std::vector<CMultiDocTemplate*> TemplatesWithTables()
{
    std::vector<CMultiDocTemplate*> templates;
    CWinApp* app = AfxGetApp();
    if (!app)
        return templates;
    for (POSITION position = app->GetFirstDocTemplatePosition(); position;) {
        auto* docTemplate = dynamic_cast<CMultiDocTemplate*>(app->GetNextDocTemplate(position));
        if (docTemplate && docTemplate->m_hAccelTable)
            templates.push_back(docTemplate);
    }
    return templates;
}

CFrameWnd* FrameOrMainWindow(CFrameWnd* frame)
{
    return frame ? frame : dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
}

// The resource a library frame was loaded from; 0 for other frames.
UINT FrameResourceId(CFrameWnd* frame)
{
    if (VaroGetFrameImpl(frame))
        return frame->m_nIDHelp;
    return 0;
}

HACCEL LoadResourceTable(UINT id)
{
    const LPCSTR name = MAKEINTRESOURCEA(id);
    return LoadAcceleratorsA(AfxFindResourceHandle(name, reinterpret_cast<LPCSTR>(RT_ACCELERATOR)), name);
}

} // namespace

std::vector<ACCEL> CopyAccelerators(HACCEL table)
{
    std::vector<ACCEL> entries;
    const int count = table ? CopyAcceleratorTableA(table, nullptr, 0) : 0;
    if (count <= 0)
        return entries;
    entries.resize(static_cast<size_t>(count));
    entries.resize(static_cast<size_t>(std::max(0, CopyAcceleratorTableA(table, entries.data(), count))));
    return entries;
}

CVaroKeyboardManager* GetKeyboardManager()
{
    return keyboardManager;
}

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

CVaroKeyboardManager::CVaroKeyboardManager()
{
    keyboardManager = this;
}

CVaroKeyboardManager::~CVaroKeyboardManager()
{
    if (keyboardManager == this)
        keyboardManager = nullptr;
}

BOOL CVaroKeyboardManager::LoadState(const char* profile, CFrameWnd* frame)
{
    const std::string path = StatePath(profile);
    for (CMultiDocTemplate* docTemplate : TemplatesWithTables()) {
        HACCEL table = nullptr;
        if (LoadAccelTable(path, docTemplate->m_nIDResource, table))
            Install(docTemplate, table, nullptr);
    }
    frame = FrameOrMainWindow(frame);
    if (frame && frame->m_hAccelTable) {
        HACCEL table = nullptr;
        if (LoadAccelTable(path, 0, table))
            Install(nullptr, table, frame);
    }
    return TRUE;
}

BOOL CVaroKeyboardManager::SaveState(const char* profile, CFrameWnd* frame)
{
    const std::string path = StatePath(profile);
    BOOL saved = TRUE;
    for (CMultiDocTemplate* docTemplate : TemplatesWithTables())
        saved &= SaveAccelTable(path, docTemplate->m_nIDResource, docTemplate->m_hAccelTable);
    frame = FrameOrMainWindow(frame);
    if (frame && frame->m_hAccelTable)
        saved &= SaveAccelTable(path, 0, frame->m_hAccelTable);
    return saved;
}

void CVaroKeyboardManager::ResetAll(CFrameWnd* frame)
{
    for (CMultiDocTemplate* docTemplate : TemplatesWithTables())
        if (HACCEL table = LoadResourceTable(docTemplate->m_nIDResource))
            Install(docTemplate, table, nullptr);
    frame = FrameOrMainWindow(frame);
    if (!frame || !frame->m_hAccelTable)
        return;
    if (const UINT id = FrameResourceId(frame))
        if (HACCEL table = LoadResourceTable(id))
            Install(nullptr, table, frame);
}

BOOL CVaroKeyboardManager::UpdateAccelTable(CMultiDocTemplate* docTemplate, const ACCEL* entries, int count,
                                            CFrameWnd* frame)
{
    if (!entries || count <= 0)
        return FALSE;
    HACCEL table = CreateAcceleratorTableA(const_cast<ACCEL*>(entries), count);
    if (!table)
        return FALSE;
    if (Install(docTemplate, table, frame))
        return TRUE;
    DestroyAcceleratorTable(table);
    return FALSE;
}

BOOL CVaroKeyboardManager::Install(CMultiDocTemplate* docTemplate, HACCEL table, CFrameWnd* frame)
{
    HACCEL old = nullptr;
    if (docTemplate) {
        old = docTemplate->m_hAccelTable;
        docTemplate->m_hAccelTable = table;
        // The frames of the template's documents that use its table follow it.
        for (POSITION docPosition = docTemplate->GetFirstDocPosition(); docPosition;) {
            CDocument* document = docTemplate->GetNextDoc(docPosition);
            for (POSITION viewPosition = document->GetFirstViewPosition(); viewPosition;) {
                CFrameWnd* viewFrame = document->GetNextView(viewPosition)->GetParentFrame();
                if (viewFrame && viewFrame->m_hAccelTable == old)
                    viewFrame->m_hAccelTable = table;
            }
        }
    } else {
        frame = FrameOrMainWindow(frame);
        if (!frame)
            return FALSE;
        old = frame->m_hAccelTable;
        frame->m_hAccelTable = table;
    }
    if (old && old != table)
        DestroyAcceleratorTable(old);
    return TRUE;
}

BOOL CVaroKeyboardManager::LoadAccelTable(const std::string& path, UINT number, HACCEL& table)
{
    CVaroRegistry registry(TRUE);
    std::vector<BYTE> bytes;
    if (!registry.Open(TableKey(path, number)) || !registry.Read("Accelerators", bytes))
        return FALSE;
    const auto saved = ReadAcceleratorTable(bytes);
    if (!saved)
        return FALSE;
    std::vector<ACCEL> entries;
    for (const SavedAccelerator& entry : *saved)
        entries.push_back({entry.flags, entry.key, entry.command});
    table = CreateAcceleratorTableA(entries.data(), static_cast<int>(entries.size()));
    return table != nullptr;
}

BOOL CVaroKeyboardManager::SaveAccelTable(const std::string& path, UINT number, HACCEL table)
{
    const std::vector<ACCEL> entries = CopyAccelerators(table);
    if (entries.empty())
        return FALSE;
    CVaroRegistry registry(FALSE);
    if (!registry.CreateKey(TableKey(path, number)))
        return FALSE;
    std::vector<SavedAccelerator> saved;
    for (const ACCEL& entry : entries)
        saved.push_back({static_cast<std::uint8_t>(entry.fVirt & savedAcceleratorFlags), entry.key, entry.cmd});
    const std::vector<std::uint8_t> bytes = WriteAcceleratorTable(saved);
    return registry.Write("Accelerators", bytes.data(), static_cast<DWORD>(bytes.size()));
}

BOOL CVaroKeyboardManager::FindDefaultAccelerator(UINT command, std::string& text, CFrameWnd* frame,
                                                  BOOL defaultFrame)
{
    text.clear();
    const std::vector<ACCEL>* entries = CachedTable(frame, defaultFrame);
    if (!entries)
        return FALSE;
    BOOL found = FALSE;
    for (const ACCEL& entry : *entries) {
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

BOOL CVaroKeyboardManager::IsKeyHandled(WORD key, BYTE flags, CFrameWnd* frame, BOOL defaultFrame)
{
    const std::vector<ACCEL>* entries = CachedTable(frame, defaultFrame);
    if (!entries)
        return FALSE;
    for (const ACCEL& entry : *entries)
        if (entry.key == key && entry.fVirt == flags)
            return TRUE;
    return FALSE;
}

BOOL CVaroKeyboardManager::IsKeyPrintable(UINT virtualKey)
{
    BYTE keyState[256] = {};
    if (!GetKeyboardState(keyState))
        return FALSE;
    WORD characters[2] = {};
    return ToAsciiEx(virtualKey, MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC), keyState, characters, 0,
                     GetKeyboardLayout(0)) > 0;
}

UINT CVaroKeyboardManager::TranslateCharToUpper(UINT virtualKey)
{
    const BOOL altHeld = GetKeyState(VK_MENU) < 0;
    const BOOL keypadDigit = virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9;
    if ((keypadDigit && !altHeld) || allKeysThroughLayout) {
        BYTE keyState[256] = {};
        WORD characters[2] = {};
        if (GetKeyboardState(keyState) &&
            ToAsciiEx(virtualKey, MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC), keyState, characters, 1,
                      GetKeyboardLayout(0)) > 0) {
            char text[2] = {static_cast<char>(characters[0] & 0xFF), 0};
            CharUpperA(text);
            return static_cast<unsigned char>(text[0]);
        }
        return virtualKey;
    }
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || altHeld)
        return virtualKey;
    return static_cast<UINT>(std::toupper(static_cast<int>(virtualKey)));
}

void CVaroKeyboardManager::FreeCachedTables()
{
    Cache(TRUE) = {};
    Cache(FALSE) = {};
}
