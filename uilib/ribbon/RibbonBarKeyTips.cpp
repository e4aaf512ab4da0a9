// The ribbon bar's keyboard mode: Alt and F10 from the frame, the key tips of
// each level and the keys typed while they show.
#include <cctype>

#include "classlib/docview/FrameWnd.h"
#include "frames/FrameImpl.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonPanel.h"
#include "ribbon/RibbonPanelMenu.h"

namespace {

constexpr UINT_PTR altTimer = 2;
constexpr UINT altDelay = 200;

BOOL KeyDown(int key)
{
    return GetKeyState(key) < 0;
}

BOOL PopupOpen()
{
    CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup();
    return popup && popup->GetSafeHwnd();
}

std::string TipText(const CVaroRibbonKeyTip& tip)
{
    const CVaroBaseRibbonElement* element = tip.GetElement();
    std::string text = tip.IsMenuKey() ? element->menuKeys : element->keys;
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

BOOL CVaroRibbonBar::OnSysKeyDown(CFrameWnd* frame, WPARAM key, LPARAM flags)
{
    const BOOL altOrF10 = key == VK_MENU || key == VK_F10;
    if (!keyTipsEnabled)
        return altOrF10;
    if (!altOrF10) {
        KillTimer(altTimer);
        return FALSE;
    }
    if (PopupOpen() || keyTipsSuspended || (key == VK_F10 && (KeyDown(VK_CONTROL) || KeyDown(VK_SHIFT))))
        return FALSE;
    const BOOL repeat = (flags & (1L << 30)) != 0;
    CWnd* target = ::GetFocus() == GetSafeHwnd() && !repeat ? static_cast<CWnd*>(frame) : static_cast<CWnd*>(this);
    if (key == VK_F10) {
        if (target)
            target->SetFocus();
        if (target == this)
            ShowTopLevelKeyTips();
        else
            DeactivateKeyboardFocus(FALSE);
        return TRUE;
    }
    if (keyTipLevel < 0)
        SetTimer(altTimer, altDelay, nullptr);
    return TRUE;
}

BOOL CVaroRibbonBar::OnSysKeyUp(CFrameWnd* frame, WPARAM key)
{
    const BOOL altOrF10 = key == VK_MENU || key == VK_F10;
    if (!keyTipsEnabled)
        return altOrF10;
    KillTimer(altTimer);
    if (key != VK_MENU)
        return FALSE;
    if (::GetFocus() != GetSafeHwnd()) {
        SetFocus();
        ShowTopLevelKeyTips();
    } else if (!PopupOpen()) {
        DeactivateKeyboardFocus(FALSE);
        if (frame)
            frame->SetFocus();
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

void CVaroRibbonBar::ShowTopLevelKeyTips()
{
    if (keyTipLevel < 0 || keyTipContent)
        ShowKeyTips(nullptr, FALSE);
}

void CVaroRibbonBar::OnTimer(UINT_PTR timer)
{
    if (timer == altTimer) {
        KillTimer(altTimer);
        if (KeyDown(VK_MENU) && keyTipLevel < 0)
            ShowKeyTips(nullptr, TRUE);
        return;
    }
    CVaroControlBar::OnTimer(timer);
}

void CVaroRibbonBar::ShowKeyTips(void* content, BOOL setFocus)
{
    if (!keyTipsEnabled || keyTipsSuspended)
        return;
    if (setFocus)
        SetFocus();
    RemoveAllKeyTips();
    typedPrefix = 0;
    keyboardParent = nullptr;
    keyTipContent = content;
    const HWND focus = ::GetFocus();
    CWnd* frame = GetParent();
    if (!frame || !focus || (focus != frame->GetSafeHwnd() && !::IsChild(frame->GetSafeHwnd(), focus) &&
                             !PopupOpen()))
        return;
    if (!content) {
        keyTipLevel = 0;
        if (applicationButton)
            applicationButton->CreateKeyTips(keyTips);
        for (auto& category : categories)
            if (category->visible)
                category->tab.CreateKeyTips(keyTips);
        quickAccessToolbar.CreateKeyTips(keyTips);
        tabRowGroup.CreateKeyTips(keyTips);
    } else {
        std::vector<CVaroBaseRibbonElement*> elements;
        auto* category = static_cast<CObject*>(content)->IsKindOf(RUNTIME_CLASS(CVaroRibbonCategory))
                             ? static_cast<CVaroRibbonCategory*>(content)
                             : nullptr;
        if (category) {
            if (!IsMinimized() || category->menuBar)
                category->CollectElements(elements);
        } else {
            auto* panel = static_cast<CVaroRibbonPanel*>(content);
            panel->CollectElements(elements);
            if (!panel->IsMainPanel()) {
                CVaroBaseRibbonElement* owner = panel->GetParentMenuOwner();
                if (panel->parentMenuBar && panel->parentMenuBar->category)
                    keyboardParent = panel->parentMenuBar->category;
                else if (owner && !owner->quickAccess)
                    keyboardParent = owner->parentCategory ? owner->parentCategory : panel->category;
                else if (!owner)
                    keyboardParent = panel->category;
                if (keyboardParent && IsRectEmpty(&keyboardParent->rect) && !keyboardParent->menuBar)
                    keyboardParent = nullptr;
            }
        }
        for (CVaroBaseRibbonElement* element : elements)
            element->CreateKeyTips(keyTips);
        keyTipLevel = 1;
    }
    UpdateKeyTips();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVaroRibbonBar::UpdateKeyTips()
{
    for (CVaroRibbonKeyTip* tip : keyTips) {
        if (!typedPrefix) {
            tip->Show();
            continue;
        }
        const std::string text = TipText(*tip);
        if (text.size() >= 2 && text[0] == typedPrefix)
            tip->Show();
        else
            tip->Hide();
    }
}

BOOL CVaroRibbonBar::HandleKeyTipKey(UINT character)
{
    const char key = static_cast<char>(std::toupper(static_cast<int>(character)));
    for (CVaroRibbonKeyTip* tip : std::vector<CVaroRibbonKeyTip*>(keyTips)) {
        const std::string text = TipText(*tip);
        if (text.empty())
            continue;
        BOOL use = FALSE;
        if (!typedPrefix) {
            if (text[0] != key)
                continue;
            if (text.size() > 1) {
                typedPrefix = key;
                UpdateKeyTips();
                return TRUE;
            }
            use = TRUE;
        } else {
            use = text.size() >= 2 && text[0] == typedPrefix && text[1] == key;
        }
        if (!use)
            continue;
        if (::GetFocus() != GetSafeHwnd() && !PopupOpen())
            SetFocus();
        CVaroBaseRibbonElement* element = tip->GetElement();
        if (element->OnKey(tip->IsMenuKey()))
            DeactivateKeyboardFocus(TRUE);
        return TRUE;
    }
    return FALSE;
}

void CVaroRibbonBar::HideKeyTips()
{
    for (CVaroRibbonKeyTip* tip : keyTips)
        tip->Hide();
}

void CVaroRibbonBar::RemoveAllKeyTips()
{
    std::vector<CVaroRibbonKeyTip*> tips;
    tips.swap(keyTips);
    for (CVaroRibbonKeyTip* tip : tips) {
        if (tip->GetSafeHwnd())
            tip->DestroyWindow();
        delete tip;
    }
}

void CVaroRibbonBar::DeactivateKeyboardFocus(BOOL setFocus)
{
    RemoveAllKeyTips();
    typedPrefix = 0;
    if (keyTipLevel < 0)
        return;
    keyTipLevel = -1;
    keyboardParent = nullptr;
    keyTipContent = nullptr;
    if (setFocus)
        if (CWnd* frame = GetParent(); frame && frame->GetSafeHwnd())
            frame->SetFocus();
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVaroRibbonBar::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (keyTipLevel < 0) {
        CVaroControlBar::OnKeyDown(key, repeat, flags);
        return;
    }
    if (key == VK_ESCAPE) {
        if (keyTipLevel > 0 || typedPrefix)
            ShowKeyTips(nullptr, FALSE);
        else
            DeactivateKeyboardFocus(TRUE);
    }
}

void CVaroRibbonBar::OnChar(UINT character, UINT, UINT)
{
    if (keyTipLevel >= 0 && character > ' ')
        HandleKeyTipKey(character);
}

void CVaroRibbonBar::OnKillFocus(CWnd* newWindow)
{
    CVaroControlBar::OnKillFocus(newWindow);
    // A popup opened from a key tip goes on in key-tip mode.
    if (keyTipLevel >= 0 && !PopupOpen())
        DeactivateKeyboardFocus(FALSE);
}
