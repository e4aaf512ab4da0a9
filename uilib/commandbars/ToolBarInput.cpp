// Toolbar input outside customise mode: hot tracking, pressing and releasing
// buttons, their commands, menu buttons and moving between them, mnemonics,
// focus and status prompts.
#include <algorithm>
#include <cctype>
#include <optional>

#include "classlib/docview/FrameWnd.h"
#include "classlib/res/FrameworkResource.h"
#include "commandbars/MenuSound.h"
#include "commandbars/MouseLeave.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/ToolBar.h"
#include "commandbars/TooltipManager.h"
#include "theme/UiLibResources.h"
#include "commandbars/ToolbarSystemMenuButton.h"
#include "commandbars/UserToolsManager.h"
#include "frames/FrameImpl.h"
#include "frames/FrameWnd.h"
#include "frames/MDIChildWnd.h"
#include "frames/MDIFrameWnd.h"
#include "theme/GlobalData.h"

namespace {

constexpr UINT idleMessage = AFX_IDS_IDLEMESSAGE;

BOOL IsRealCommand(UINT id)
{
    return id != 0 && id != static_cast<UINT>(-1);
}

// Popup animation is off for the duration of a switch between menus.
class NoMenuAnimation
{
public:
    NoMenuAnimation() : m_saved(CVaroPopupMenu::animationType) { CVaroPopupMenu::animationType = 0; }
    ~NoMenuAnimation() { CVaroPopupMenu::animationType = m_saved; }
    NoMenuAnimation(const NoMenuAnimation&) = delete;
    NoMenuAnimation& operator=(const NoMenuAnimation&) = delete;

private:
    int m_saved;
};

// The keys bound to the command in the bar's top-level frame, else in that
// frame's active frame (the active document's table).
BOOL FindCommandKeys(CWnd* bar, UINT command, std::string& keys)
{
    CFrameWnd* frame = VaroGetParentFrame(bar);
    CFrameWnd* top = frame ? frame->GetTopLevelFrame() : nullptr;
    if (!top)
        top = frame;
    if (!top)
        return FALSE;
    if (CVaroKeyboardManager::FindDefaultAccelerator(command, keys, top, TRUE))
        return TRUE;
    CFrameWnd* active = top->GetActiveFrame();
    return active && active != top && CVaroKeyboardManager::FindDefaultAccelerator(command, keys, active, FALSE);
}

} // namespace

BOOL CVaroToolBar::HasDroppedDownButton() const
{
    return std::any_of(buttons.begin(), buttons.end(), [](const auto& button) { return button->IsDroppedDown(); });
}

void CVaroToolBar::RelayToTooltip(MSG* msg)
{
    switch (msg->message) {
    case WM_NCLBUTTONDOWN: case WM_NCLBUTTONUP: case WM_NCRBUTTONDOWN: case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN: case WM_NCMBUTTONUP: case WM_KEYDOWN: case WM_SYSKEYDOWN: case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        if (!tooltip || !tooltip->m_hWnd)
            break;
        // A button's tip would cover the palette, calendar or list it just opened.
        if (HasDroppedDownButton()) {
            tooltip->SendMessage(TTM_POP);
            break;
        }
        tooltip->RelayEvent(msg);
        break;
    default:
        break;
    }
}

CWnd* CVaroToolBar::GetCommandTarget() const
{
    CWnd* owner = GetOwner();
    if (!owner || (routeToFrame && !owner->IsFrameWnd()))
        return VaroGetParentFrame(const_cast<CVaroToolBar*>(this));
    return owner;
}

BOOL CVaroToolBar::SendCommand(CVaroToolbarButton* button)
{
    CWnd* owner = GetOwner();
    if (!owner || !IsRealCommand(button->id))
        return FALSE;
    owner->PostMessage(WM_COMMAND, MAKEWPARAM(button->id, 0), 0);
    return TRUE;
}

BOOL CVaroToolBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDCANCEL && !lParam) {
        RestoreFocus();
        return TRUE;
    }
    if (lParam && NotifyHostedButton(reinterpret_cast<HWND>(lParam), HIWORD(wParam)))
        return TRUE;
    // The commands of a button's customise menu, also when sent to the bar.
    if (!lParam && HandlesCustomizeInput() && LOWORD(wParam) >= VARO_ID_CUSTOMIZE_FIRST &&
        LOWORD(wParam) <= VARO_ID_CUSTOMIZE_LAST) {
        OnCustomizeCommand(LOWORD(wParam));
        return TRUE;
    }
    return CVaroBaseToolBar::OnCommand(wParam, lParam);
}

BOOL CVaroToolBar::NotifyHostedButton(HWND window, int code)
{
    for (auto& button : buttons) {
        if (!button->GetHwnd() || button->GetHwnd() != window)
            continue;
        // Hosted windows' commands are posted: the window is still in its own handler.
        if (button->NotifyCommand(code))
            if (CWnd* target = GetCommandTarget())
                target->PostMessage(WM_COMMAND, MAKEWPARAM(button->id, 0), 0);
        return TRUE;
    }
    return FALSE;
}

void CVaroToolBar::ShowCommandMessageString(UINT command)
{
    CWnd* owner = GetOwner();
    if (!owner || !owner->m_hWnd)
        return;
    UINT prompt = command;
    if (command == static_cast<UINT>(-1) || command == static_cast<UINT>(-20))
        prompt = idleMessage;
    else if (command >= 0xF000 && command <= 0xF1EF)
        prompt = 0xEF00 + ((command - 0xF000) >> 4);
    else if (command >= 0xFF00)
        prompt = 0xEF1F;
    owner->SendMessage(WM_SETMESSAGESTRING, prompt);
}

BOOL CVaroToolBar::LoadButtonTextFromCommand(CVaroToolbarButton* button)
{
    if (!IsRealCommand(button->id))
        return FALSE;
    const std::string tip = CVaroToolbarButton::CommandTooltip(button->id);
    if (tip.empty())
        return FALSE;
    button->text = tip;
    return TRUE;
}

INT_PTR CVaroToolBar::OnToolHitTest(CPoint point, tagTOOLINFOA*) const
{
    const int index = HitTest(point);
    // The items of a popup menu show no tooltip.
    if (index < 0 || !showTooltips || menuMode || GetButtonTooltip(index).empty())
        return -1;
    const UINT command = buttons[index]->id;
    return command == static_cast<UINT>(-1) ? 0 : static_cast<INT_PTR>(command);
}

BOOL CVaroToolBar::GetButtonTooltipFromFrame(CVaroToolbarButton* button, std::string& text) const
{
    CFrameWnd* frame = VaroGetParentFrame(const_cast<CVaroToolBar*>(this));
    if (auto* single = DYNAMIC_DOWNCAST(CVaroFrameWnd, frame))
        return single->GetToolbarButtonToolTipText(button, text);
    if (auto* multiple = DYNAMIC_DOWNCAST(CVaroMDIFrameWnd, frame))
        return multiple->GetToolbarButtonToolTipText(button, text);
    if (auto* child = DYNAMIC_DOWNCAST(CVaroMDIChildWnd, frame))
        return child->GetToolbarButtonToolTipText(button, text);
    return FALSE;
}

std::string CVaroToolBar::GetButtonTooltip(int index) const
{
    CVaroToolbarButton* button = GetButton(index);
    if (!button)
        return {};
    std::string text;
    // A button that names its own tip (a colour cell) answers alone.
    if (button->GetCustomToolTipText(text))
        return text;
    if (!GetButtonTooltipFromFrame(button, text)) {
        if (IsRealCommand(button->id) && (!button->userImage || button->text.empty()))
            text = CVaroToolbarButton::CommandTooltip(button->id);
        if (text.empty()) {
            text = button->text;
            text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
        }
    }
    if (!text.empty() && showShortcutKeys && IsRealCommand(button->id)) {
        std::string keys;
        if (FindCommandKeys(const_cast<CVaroToolBar*>(this), button->id, keys))
            text += " (" + keys + ")";
    }
    return text;
}

void CVaroToolBar::UpdateTooltips()
{
    if (!tooltip || !tooltip->m_hWnd)
        return;
    for (int id = 1; id <= tooltipToolCount; ++id)
        tooltip->DelTool(this, id);
    tooltipToolCount = 0;
    for (int i = 0; i < GetCount(); ++i) {
        if (buttons[i]->style == VARO_TBBS_SEPARATOR)
            continue;
        // Tool ids are index + 1, so the deletion above reaches every tool added here.
        tooltipToolCount = i + 1;
        if (buttons[i]->OnUpdateToolTip(this, i, *tooltip, CVaroToolbarButton::CommandTooltip(buttons[i]->id)))
            continue;
        tooltip->AddTool(this, LPSTR_TEXTCALLBACKA, &buttons[i]->rect, i + 1);
    }
}

LRESULT CVaroToolBar::OnUpdateToolTips(WPARAM kinds, LPARAM)
{
    // The tips take the look the application gave toolbars since.
    if ((kinds & VARO_TOOLTIP_TYPE_TOOLBAR) && CVaroTooltipManager::CreateToolTip(tooltip, this, VARO_TOOLTIP_TYPE_TOOLBAR))
        UpdateTooltips();
    return 0;
}

BOOL CVaroToolBar::OnNeedToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    if (!tooltip || !tooltip->m_hWnd || header->hwndFrom != tooltip->m_hWnd)
        return FALSE;
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // One buffer for all bars: the tooltip copies the text before the next request.
    static std::string text;
    text.clear();
    // The tip's delay may end after a press began or a click opened a popup:
    // without a text the tip stays hidden.
    const BOOL pressed = ::GetKeyState(VK_LBUTTON) < 0;
    if (!pressed && !HasDroppedDownButton() && OnToolHitTest(cursor, nullptr) >= 0)
        text = GetButtonTooltip(HitTest(cursor));
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
    info->lpszText = const_cast<char*>(text.c_str());
    info->hinst = nullptr;
    tooltip->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(uiGlobals.fontRegular.Get()));
    *result = 0;
    return TRUE;
}

void CVaroToolBar::OnLButtonDown(UINT flags, CPoint point)
{
    if (HandlesCustomizeInput()) {
        OnCustomizeLButtonDown(flags, point);
        return;
    }
    const int index = HitTest(point);
    if (index < 0) {
        pressedIndex = -1;
        CVaroControlBar::OnLButtonDown(flags, point);
        return;
    }
    CVaroToolbarButton* button = buttons[index].get();
    if (button->IsDisabled())
        return;
    pressedIndex = index;
    SetButtonStyle(index, button->style | VARO_TBBS_PRESSED);
    UpdateWindow();
    ShowCommandMessageString(button->id);
    if (button->OnClick(this, FALSE)) {
        if (ButtonToIndex(button) >= 0)
            button->style &= ~VARO_TBBS_PRESSED;
        pressedIndex = hotIndex = -1;
        if (!dynamic_cast<CVaroToolbarMenuButton*>(button) || !button->IsDroppedDown())
            SetHotButton(-1);
        InvalidateButton(ButtonToIndex(button));
        return;
    }
    captureOwner = GetCapture();
    SetCapture();
}

void CVaroToolBar::OnMouseMove(UINT flags, CPoint point)
{
    if (GetDragMode()) {
        CVaroControlBar::OnMouseMove(flags, point);
        return;
    }
    if (HandlesCustomizeInput()) {
        OnCustomizeMouseMove(point);
        return;
    }
    if (point.x == lastMousePoint.x && point.y == lastMousePoint.y)
        return;
    lastMousePoint = point;
    int index = -1;
    CVaroToolbarMenuButton* open = GetDroppedDownMenuButton(index);
    int hot = HitTest(point);
    if (open && open->IsPopupExclusive())
        return;
    if (CVaroToolbarButton* button = GetButton(hot); button && button->IsDisabled() && !HighlightDisabledItems())
        hot = -1;
    if (!trackingMouseLeave) {
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        trackingMouseLeave = TrackMouseLeave(track);
    }
    if (hot != hotIndex) {
        if (hot < 0 || (pressedIndex >= 0 && !menuMode))
            ShowCommandMessageString(static_cast<UINT>(-1));
        else
            ShowCommandMessageString(buttons[hot]->id);
        if (pressedIndex >= 0) {
            CVaroToolbarButton* pressed = buttons[pressedIndex].get();
            SetButtonStyle(pressedIndex, hot == pressedIndex ? pressed->style | VARO_TBBS_PRESSED
                                                             : pressed->style & ~VARO_TBBS_PRESSED);
        }
        const int old = hotIndex;
        SetHotButton(hot);
        hotIndex = hot;
        InvalidateButton(old);
        InvalidateButton(hot);
        UpdateWindow();
    }
    CVaroControlBar::OnMouseMove(flags, point);
}

void CVaroToolBar::OnLButtonUp(UINT flags, CPoint point)
{
    if (HandlesCustomizeInput() && stretching) {
        OnCustomizeLButtonUp(point);
        return;
    }
    if (GetDragMode() || pressedIndex < 0) {
        CVaroControlBar::OnLButtonUp(flags, point);
        return;
    }
    ReleaseCapture();
    if (captureOwner && captureOwner->m_hWnd && ::IsWindow(captureOwner->m_hWnd))
        captureOwner->SetCapture();
    captureOwner = nullptr;
    const int hot = HitTest(point);
    const int pressed = pressedIndex;
    CVaroToolbarButton* button = buttons[pressed].get();
    UINT style = button->style & ~VARO_TBBS_PRESSED;
    UINT command = 0;
    if (hot == pressed && !button->IsDisabled()) {
        command = button->id;
        if (button->style & VARO_TBBS_CHECKBOX) {
            if (style & VARO_TBBS_INDETERMINATE)
                style &= ~(VARO_TBBS_INDETERMINATE | VARO_TBBS_CHECKED);
            style ^= VARO_TBBS_CHECKED;
        }
    }
    ShowCommandMessageString(static_cast<UINT>(-1));
    pressedIndex = hotIndex = -1;
    RestoreFocus();
    const HWND window = m_hWnd;
    if (hot == pressed && !button->IsDisabled() && OnSendCommand(button))
        command = 0;
    if (command && !ActivateMenuItem(button) && IsRealCommand(command)) {
        InvalidateButton(pressed);
        UpdateWindow();
        PlayMenuSound(MenuSoundCommand);
        AddCommandUsage(command);
        CVaroUserToolsManager* tools = GetUserToolsManager();
        if (!button->OnClickUp() && !(tools && tools->InvokeTool(command)))
            if (CWnd* owner = GetOwner())
                owner->SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
    }
    // The command may have destroyed the bar or removed the button.
    if (!::IsWindow(window) || CWnd::FromHandlePermanent(window) != this || GetButton(pressed) != button)
        return;
    SetButtonStyle(pressed, style);
    lastMousePoint = {-1, -1};
    OnMouseMove(flags, point);
}

void CVaroToolBar::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (HitTest(point) < 0) {
        Default();
        return;
    }
    CVaroToolbarButton* button = GetButton(HitTest(point));
    // The system-menu icon of a maximised child closes it and nothing more.
    const BOOL systemMenu = dynamic_cast<CVaroToolbarSystemMenuButton*>(button) != nullptr;
    button->OnDblClick(this);
    if (!systemMenu)
        OnLButtonDown(flags, point);
}

void CVaroToolBar::OnMouseLeave()
{
    trackingMouseLeave = FALSE;
    lastMousePoint = {-1, -1};
    int index = -1;
    if (menuMode && GetDroppedDownMenuButton(index) && !IsCustomizeMode())
        return;
    if (hotIndex < 0) {
        ShowCommandMessageString(static_cast<UINT>(-1));
        return;
    }
    if (::GetFocus() == m_hWnd || KeepHighlightOnMouseLeave())
        return;
    const int old = hotIndex;
    CVaroToolbarButton* button = GetButton(old);
    SetHotButton(-1);
    hotIndex = -1;
    InvalidateButton(old);
    UpdateWindow();
    if (!button || !button->IsDroppedDown())
        ShowCommandMessageString(static_cast<UINT>(-1));
}

void CVaroToolBar::OnCancelMode()
{
    CVaroControlBar::OnCancelMode();
    if (CVaroToolbarButton* pressed = GetButton(pressedIndex)) {
        pressed->style &= ~VARO_TBBS_PRESSED;
        if (GetCapture() == this)
            ReleaseCapture();
    }
    pressedIndex = hotIndex = -1;
    SetHotButton(-1);
    for (auto& button : buttons)
        button->OnCancelMode();
    if (m_hWnd)
        RedrawWindow();
}

int CVaroToolBar::SetHotButton(int index)
{
    if (index >= 0 && index == navigationIndex)
        index = -1;
    navigationIndex = index;
    const BOOL customizing = IsCustomizeMode();
    int openIndex = -1;
    CVaroToolbarMenuButton* open = GetDroppedDownMenuButton(openIndex);
    if (!open && !customizing)
        return navigationIndex;
    if (open && open->IsPopupExclusive())
        return navigationIndex;
    CVaroToolbarButton* button = GetButton(index);
    if (!button) {
        navigationIndex = -1;
        // While customising, leaving the items (or giving the open one again) closes its menu.
        if (customizing && open)
            open->OnCancelMode();
        return navigationIndex;
    }
    auto* menuButton = dynamic_cast<CVaroToolbarMenuButton*>(button);
    if (menuButton && menuButton != open) {
        // One menu replaces another at once, without the opening animation.
        std::optional<NoMenuAnimation> quiet;
        if (open) {
            quiet.emplace();
            if (!customizing)
                hotIndex = -1;
            open->OnCancelMode();
        }
        // A child's system menu holds no items to customise.
        if (!(customizing && dynamic_cast<CVaroToolbarSystemMenuButton*>(menuButton)))
            menuButton->OnClick(this, TRUE);
    } else if (menuButton && customizing) {
        open->OnCancelMode();
    }
    if (customizing && !locked && IsRectEmpty(&dropMarker)) {
        SelectButton(button->IsSeparator() ? -1 : navigationIndex);
        InvalidateButton(hotIndex);
    }
    if (navigationIndex >= 0 && navigationIndex != hotIndex) {
        const int old = hotIndex;
        hotIndex = navigationIndex;
        InvalidateButton(old);
        InvalidateButton(hotIndex);
        UpdateWindow();
    }
    return navigationIndex;
}

void CVaroToolBar::SetHotButtonByPointer(CVaroToolbarButton* button)
{
    int index = -1;
    if (CVaroToolbarMenuButton* open = GetDroppedDownMenuButton(index); open && open->IsPopupExclusive())
        return;
    if (!button) {
        navigationIndex = -1;
        return;
    }
    const int wanted = ButtonToIndex(button);
    if (wanted != navigationIndex)
        SetHotButton(wanted);
    if (hotIndex != wanted) {
        const int old = hotIndex;
        hotIndex = wanted;
        InvalidateButton(old);
        InvalidateButton(wanted);
    }
}

BOOL CVaroToolBar::OpenNeighbourMenu(BOOL forward)
{
    int openIndex = -1;
    CVaroToolbarMenuButton* open = GetDroppedDownMenuButton(openIndex);
    if (!open || open->IsPopupExclusive())
        return FALSE;
    const int count = GetCount();
    for (int step = 1; step < count; ++step) {
        const int index = ((openIndex + (forward ? step : -step)) % count + count) % count;
        auto* candidate = dynamic_cast<CVaroToolbarMenuButton*>(buttons[index].get());
        if (!candidate || candidate->IsDisabled() || candidate == chevron)
            continue;
        NoMenuAnimation quiet;
        open->OnCancelMode();
        navigationIndex = -1;
        if (candidate->OnClick(this, TRUE) && candidate->popupMenu)
            candidate->popupMenu->SendMessage(WM_KEYDOWN, VK_HOME);
        SetHotButtonByPointer(candidate);
        return TRUE;
    }
    return TRUE;
}

void CVaroToolBar::RebuildMnemonics()
{
    mnemonics.clear();
    for (auto& button : buttons) {
        if (button->IsSeparator() || !(button->showText || IsTextOnlyButton(button.get())))
            continue;
        const size_t amp = button->text.find('&');
        if (amp != std::string::npos && amp + 1 < button->text.size())
            mnemonics[static_cast<char>(toupper(static_cast<unsigned char>(button->text[amp + 1])))] =
                button.get();
    }
}

BOOL CVaroToolBar::TranslateChar(UINT key)
{
    BYTE state[256] = {};
    WORD character = 0;
    if (ToAscii(key, MapVirtualKeyA(key, MAPVK_VK_TO_VSC), state, &character, 0) != 1 || !isprint(character & 0xFF))
        return FALSE;
    auto found = mnemonics.find(static_cast<char>(toupper(character & 0xFF)));
    if (found == mnemonics.end())
        return FALSE;
    NoMenuAnimation quiet;
    return DropDownMenu(found->second) || ProcessCommand(found->second);
}

BOOL CVaroToolBar::DropDownMenu(CVaroToolbarButton* button)
{
    auto* menuButton = dynamic_cast<CVaroToolbarMenuButton*>(button);
    if (!menuButton || !menuButton->OnClick(this, TRUE))
        return FALSE;
    if (menuButton->popupMenu)
        menuButton->popupMenu->SendMessage(WM_KEYDOWN, VK_HOME);
    SetHotButtonByPointer(button);
    return TRUE;
}

BOOL CVaroToolBar::ProcessCommand(CVaroToolbarButton* button)
{
    if (!IsRealCommand(button->id))
        return FALSE;
    CWnd* owner = GetOwner();
    if (!owner)
        return FALSE;
    AddCommandUsage(button->id);
    owner->PostMessage(WM_COMMAND, MAKEWPARAM(button->id, 0), 0);
    return TRUE;
}

void CVaroToolBar::AddBasicCommand(UINT command)
{
    if (!IsBasicCommand(command))
        basicCommands.push_back(command);
}

BOOL CVaroToolBar::IsDynamicCommand(UINT command)
{
    const CVaroUserToolsManager* tools = GetUserToolsManager();
    return (command >= ID_FILE_MRU_FIRST && command <= ID_FILE_MRU_LAST) ||
           (command >= ID_OLE_VERB_FIRST && command <= ID_OLE_VERB_LAST) || (command >= 0xF000 && command < 0xF1F0) ||
           command > 0xFEFF || (tools && tools->IsUserToolCmd(command));
}

BOOL CVaroToolBar::IsBasicCommand(UINT command)
{
    return std::find(basicCommands.begin(), basicCommands.end(), command) != basicCommands.end();
}

BOOL CVaroToolBar::IsCommandRarelyUsed(UINT command)
{
    // The task pane's Back, Forward and Other Task Panes are never hidden.
    constexpr UINT taskPaneCommands[] = {17020, 17021, 17024};
    if (IsCustomizeMode() || command == 0 || command == (UINT)-1 || CVaroToolbarButton::IsDynamicCommand(command) ||
        basicCommands.empty() || IsBasicCommand(command) ||
        std::find(std::begin(taskPaneCommands), std::end(taskPaneCommands), command) != std::end(taskPaneCommands))
        return FALSE;
    return usageCount.HasEnoughInformation() && !usageCount.IsFrequentlyUsedCmd(command);
}

void CVaroToolBar::Deactivate()
{
    if (CVaroToolbarButton* hot = GetButton(hotIndex)) {
        const int old = hotIndex;
        navigationIndex = hotIndex = -1;
        InvalidateButton(old);
        (void)hot;
        ShowCommandMessageString(static_cast<UINT>(-1));
    }
    RestoreFocus();
}

void CVaroToolBar::RestoreFocus()
{
    if (focusToRestore && ::IsWindow(focusToRestore))
        ::SetFocus(focusToRestore);
    focusToRestore = nullptr;
}

void CVaroToolBar::OnSetFocus(CWnd* oldWindow)
{
    Default();
    if (remembersFocus && oldWindow && oldWindow->m_hWnd && ::IsWindow(oldWindow->m_hWnd) &&
        !dynamic_cast<CVaroToolBar*>(CWnd::FromHandlePermanent(oldWindow->m_hWnd)))
        focusToRestore = oldWindow->m_hWnd;
}

void CVaroToolBar::OnKillFocus(CWnd* newWindow)
{
    Default();
    auto* popup = newWindow ? dynamic_cast<CVaroPopupMenu*>(CWnd::FromHandlePermanent(newWindow->m_hWnd)) : nullptr;
    if (!IsCustomizeMode() && !(popup && popup->parentButton && popup->parentButton->parentBar == this))
        Deactivate();
}

BOOL CVaroToolBar::PreTranslateMessage(MSG* msg)
{
    if (msg->message == ResetPromptMessage() && msg->hwnd == m_hWnd) {
        ConfirmRestoreOriginalState();
        return TRUE;
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        int index = -1;
        if (!GetDroppedDownMenuButton(index)) {
            Deactivate();
            RestoreFocus();
        }
        return TRUE;
    }
    RelayToTooltip(msg);
    return CVaroBaseToolBar::PreTranslateMessage(msg);
}
