#include "customize/AcceleratorTargets.h"

#include <algorithm>
#include <vector>

#include "classlib/app/WinApp.h"
#include "classlib/controls/ComboBox.h"
#include "classlib/docview/DocTemplate.h"
#include "classlib/docview/FrameWnd.h"
#include "commandbars/CustomizeButton.h"
#include "commandbars/KeyboardManager.h"
#include "customize/CustomizeResource.h"
#include "customize/ToolbarCustomize.h"

namespace accelerator_targets {

void List(CComboBox& combo, CFrameWnd* frame, BOOL withTemplates)
{
    std::vector<UINT> listed;
    if (CWinApp* app = AfxGetApp(); app && withTemplates)
        for (POSITION position = app->GetFirstDocTemplatePosition(); position;) {
            auto* type = dynamic_cast<CMultiDocTemplate*>(app->GetNextDocTemplate(position));
            if (!type || !type->m_hAccelTable ||
                std::find(listed.begin(), listed.end(), type->m_nIDResource) != listed.end())
                continue;
            listed.push_back(type->m_nIDResource);
            CString name;
            type->GetDocString(name, CDocTemplate::fileNewName);
            combo.SetItemDataPtr(combo.AddString(name.GetString()), type);
        }
    if (frame && frame->m_hAccelTable) {
        const std::string name = CCustomizeButton::LibraryString(IDS_VARO_DEFAULT_ACCELERATORS);
        const int entry = combo.AddString(name.c_str());
        combo.SetItemDataPtr(entry, nullptr);
        combo.SetCurSel(entry);
    }
    if (combo.GetCurSel() < 0)
        combo.SetCurSel(0);
}

HICON Icon(CMultiDocTemplate* target, CFrameWnd* frame)
{
    HICON icon = nullptr;
    if (target)
        icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(target->m_nIDResource));
    else if (frame && frame->m_hWnd)
        icon = reinterpret_cast<HICON>(::GetClassLongPtrA(frame->m_hWnd, GCLP_HICON));
    return icon ? icon : ::LoadIconA(nullptr, MAKEINTRESOURCEA(32512));
}

HACCEL Table(CMultiDocTemplate* target, CFrameWnd* frame)
{
    return target ? target->m_hAccelTable : (frame ? frame->m_hAccelTable : nullptr);
}

bool SameKey(const ACCEL& a, const ACCEL& b)
{
    constexpr BYTE flags = FCONTROL | FSHIFT | FALT | FVIRTKEY;
    return a.key == b.key && (a.fVirt & flags) == (b.fVirt & flags);
}

const ACCEL* BoundKey(const std::vector<ACCEL>& keys, const ACCEL& typed)
{
    const auto bound = std::find_if(keys.begin(), keys.end(), [&](const ACCEL& key) { return SameKey(key, typed); });
    return bound == keys.end() ? nullptr : &*bound;
}

void Install(CMultiDocTemplate* target, std::vector<ACCEL>& keys, CFrameWnd* frame)
{
    if (CVaroKeyboardManager* manager = GetKeyboardManager())
        manager->UpdateAccelTable(target, keys.data(), static_cast<int>(keys.size()), frame);
}

bool ResetAll(HWND owner, LPCSTR caption, CFrameWnd* frame)
{
    const std::string prompt = CCustomizeButton::LibraryString(IDS_VARO_RESET_KEYBOARD_PROMPT);
    if (::MessageBoxA(owner, prompt.c_str(), caption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    if (CVaroKeyboardManager* manager = GetKeyboardManager())
        manager->ResetAll(frame);
    if (frame && frame->m_hWnd)
        frame->SendMessage(VaroToolbarResetKeyboardMessage());
    return true;
}

} // namespace accelerator_targets
