#include "commandbars/ToolBar.h"
#include "commandbars/TooltipManager.h"

#include <commctrl.h>

#include <algorithm>

#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/DC.h"
#include "frames/FrameImpl.h"
#include "theme/GlobalData.h"
#include "theme/ToolBarImages.h"

IMPLEMENT_DYNAMIC(CVaroBaseToolBar, CVaroControlBar)
// Torn-off toolbars are stored with their class.
IMPLEMENT_SERIAL(CVaroToolBar, CVaroBaseToolBar, VERSIONABLE_SCHEMA | 1)

namespace {

const UINT updateToolTipsMessage = CVaroTooltipManager::UpdateMessage();

} // namespace

BEGIN_MESSAGE_MAP(CVaroToolBar, CVaroBaseToolBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSELEAVE()
    ON_WM_CANCELMODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnNeedToolTipText)
    ON_WM_CONTEXTMENU()
    ON_WM_SETCURSOR()
    ON_WM_SHOWWINDOW()
    ON_MESSAGE(TB_BUTTONCOUNT, OnButtonCount)
    ON_MESSAGE(TB_GETITEMRECT, OnGetItemRect)
    ON_MESSAGE(TB_GETBUTTON, OnGetButton)
    ON_MESSAGE(TB_GETBUTTONTEXTA, OnGetButtonText)
    ON_REGISTERED_MESSAGE(updateToolTipsMessage, OnUpdateToolTips)
END_MESSAGE_MAP()

namespace {

std::vector<CVaroToolBar*>& ToolBars()
{
    static std::vector<CVaroToolBar*> toolBars;
    return toolBars;
}

} // namespace

void CVaroBaseToolBar::OnAfterStretch(int)
{
    Invalidate(TRUE);
    UpdateWindow();
}

CVaroToolBar::CVaroToolBar() : impl(this)
{
    ToolBars().push_back(this);
}

CVaroToolBar::~CVaroToolBar()
{
    auto& toolBars = ToolBars();
    toolBars.erase(std::remove(toolBars.begin(), toolBars.end(), this), toolBars.end());
}

const std::vector<CVaroToolBar*>& CVaroToolBar::GetAllToolbars()
{
    return ToolBars();
}

std::vector<CVaroToolbarButton*> CVaroToolBar::GetCommandButtons(UINT command)
{
    std::vector<CVaroToolbarButton*> found;
    for (CVaroToolBar* bar : ToolBars())
        for (auto& button : bar->buttons)
            if (button->id == command)
                found.push_back(button.get());
    return found;
}

COLORREF CVaroToolBar::GetTextColor()
{
    return customTextColor == static_cast<COLORREF>(-1) ? uiGlobals.colorButtonText : customTextColor;
}

BOOL CVaroToolBar::Create(CWnd* parent, DWORD style, UINT id)
{
    return CreateEx(parent, 0x800, style, {1, 1, 1, 1}, id);
}

BOOL CVaroToolBar::CreateEx(CWnd* parent, DWORD controlStyle, DWORD style, RECT borders, UINT id)
{
    style |= VARO_CBRS_GRIPPER;
    leftBorder = std::max<int>(borders.left, 1);
    topBorder = std::max<int>(borders.top, 1);
    rightBorder = borders.right;
    bottomBorder = borders.bottom;
    barStyle = style & 0x40FFFF;
    SetAlignment(style & VARO_CBRS_ALIGN_ANY);
    if (id == 0xE800)
        barStyle |= VARO_CBRS_HIDE_INPLACE;
    const std::string className = uiGlobals.RegisterWindowClass("VaroToolBar");
    const DWORD windowStyle = ((style & 0xFFBF0000) | controlStyle | 0x4C) & ~0x2u;
    return CVaroControlBar::Create(className.c_str(), windowStyle, RECT{}, parent, id, VARO_CBRS_CAN_FLOAT);
}

int CVaroToolBar::OnCreate(LPCREATESTRUCTA create)
{
    if (CVaroBaseToolBar::OnCreate(create) == -1)
        return -1;
    if (CFrameWnd* top = GetTopLevelFrame())
        CVaroToolBarImages::EnableRTL((top->GetExStyle() & WS_EX_LAYOUTRTL) != 0);
    // A bar without a tooltip control still works, only without tooltips.
    // The tips show whichever window is active: a floating bar's mini frame
    // never is, nor is the frame it belongs to a parent of the bar then.
    if (CVaroTooltipManager::CreateToolTip(tooltip, this, VARO_TOOLTIP_TYPE_TOOLBAR))
        UpdateTooltips();
    // Nor does a bar without OLE need its drop target: it only takes part in customisation.
    dropTarget.owner = this;
    dropTarget.Register(this);
    return 0;
}

void CVaroToolBar::OnDestroy()
{
    captureOwner = nullptr;
    if (selectedToolbar == this)
        selectedToolbar = nullptr;
    CVaroTooltipManager::DeleteToolTip(tooltip);
    tooltipToolCount = 0;
    Default();
}

void CVaroToolBar::EnableDocking(DWORD sides)
{
    enabledAlignment = sides;
    controlBarStyle = VARO_CBRS_CAN_FLOAT;
}

CVaroToolbarButton* CVaroToolBar::GetButton(int index) const
{
    return index >= 0 && index < GetCount() ? buttons[index].get() : nullptr;
}

int CVaroToolBar::ButtonToIndex(const CVaroToolbarButton* button) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (buttons[i].get() == button)
            return i;
    return -1;
}

int CVaroToolBar::CommandToIndex(UINT command, int start) const
{
    for (int i = std::max(start, 0); i < GetCount(); ++i)
        if (buttons[i]->id == command)
            return i;
    return -1;
}

UINT CVaroToolBar::GetItemID(int index) const
{
    const CVaroToolbarButton* button = GetButton(index);
    return button ? button->id : 0;
}

UINT CVaroToolBar::GetButtonStyle(int index) const
{
    const CVaroToolbarButton* button = GetButton(index);
    return button ? button->style : 0;
}

std::string CVaroToolBar::GetButtonText(int index) const
{
    const CVaroToolbarButton* button = GetButton(index);
    return button ? button->text : std::string();
}

BOOL CVaroToolBar::SetButtonText(int index, const std::string& text)
{
    CVaroToolbarButton* button = GetButton(index);
    if (!button)
        return FALSE;
    button->text = text;
    return TRUE;
}

int CVaroToolBar::InsertButton(std::unique_ptr<CVaroToolbarButton>& button, int index)
{
    if (!button || index < -1 || index > GetCount())
        return -1;
    if (index == -1 || index == GetCount())
        index = chevron ? GetCount() - 1 : GetCount();
    CVaroToolbarButton* inserted = button.get();
    buttons.insert(buttons.begin() + index, std::move(button));
    inserted->OnParentChanged(this);
    return index;
}

int CVaroToolBar::InsertButtonCopy(const CVaroToolbarButton& button, int index)
{
    std::unique_ptr<CVaroToolbarButton> copy = button.Clone();
    return InsertButton(copy, index);
}

int CVaroToolBar::ReplaceButton(UINT command, const CVaroToolbarButton& button, BOOL all)
{
    int replaced = 0;
    for (int index = CommandToIndex(command); index >= 0; index = CommandToIndex(command, index + 1)) {
        std::unique_ptr<CVaroToolbarButton> copy = button.Clone();
        buttons[index]->OnCancelMode();
        buttons[index] = std::move(copy);
        buttons[index]->OnParentChanged(this);
        ++replaced;
        if (!all)
            break;
    }
    if (replaced)
        RebuildMnemonics();
    return replaced;
}

int CVaroToolBar::InsertSeparator(int index)
{
    if (buttons.empty() || index == 0)
        return -1;
    auto separator = std::make_unique<CVaroToolbarButton>();
    separator->style = VARO_TBBS_SEPARATOR;
    return InsertButton(separator, index);
}

BOOL CVaroToolBar::RemoveButton(int index)
{
    CVaroToolbarButton* button = GetButton(index);
    if (!button || button == chevron)
        return FALSE;
    button->OnCancelMode();
    buttons.erase(buttons.begin() + index);
    if (pressedIndex == index)
        pressedIndex = -1;
    else if (pressedIndex > index)
        --pressedIndex;
    if (hotIndex == index)
        SetHotButton(-1);
    else if (hotIndex > index)
        SetHotButton(hotIndex - 1);
    RemoveTrailingSeparators();
    // Two separators meeting where the button was become one.
    if (CVaroToolbarButton* at = GetButton(index); at && at->IsSeparator() && index > 0 &&
                                                 GetButton(index - 1)->IsSeparator())
        buttons.erase(buttons.begin() + index);
    RebuildMnemonics();
    return TRUE;
}

void CVaroToolBar::RemoveTrailingSeparators()
{
    int last = GetCount() - 1 - (chevron ? 1 : 0);
    while (last > 0 && buttons[last]->IsSeparator())
        buttons.erase(buttons.begin() + last--);
}

void CVaroToolBar::RemoveAllButtons()
{
    pressedIndex = hotIndex = navigationIndex = -1;
    for (auto& button : buttons)
        button->OnCancelMode();
    buttons.clear();
    chevron = nullptr;
    mnemonics.clear();
}

void CVaroToolBar::RemoveAllButtonsButChevron()
{
    std::unique_ptr<CVaroToolbarButton> kept = chevron ? chevron->Clone() : nullptr;
    RemoveAllButtons();
    if (!kept)
        return;
    chevron = static_cast<CCustomizeButton*>(kept.get());
    buttons.push_back(std::move(kept));
    chevron->OnParentChanged(this);
}

void CVaroToolBar::EnableCustomizeButton(BOOL enable, UINT command, const std::string& text, BOOL quick)
{
    if (!enable) {
        if (chevron) {
            std::erase_if(buttons, [this](const auto& button) { return button.get() == chevron; });
            chevron = nullptr;
        }
    } else if (chevron) {
        chevron->customizeCommand = command;
        chevron->customizeText = text;
    } else {
        auto button = std::make_unique<CCustomizeButton>(command, text);
        CCustomizeButton* added = button.get();
        buttons.push_back(std::move(button));
        added->OnParentChanged(this);
        chevron = added;
    }
    quickCustomize = quick;
    StoreFullSizeRect();
}

void CVaroToolBar::EnableCustomizeButtonByResource(BOOL enable, UINT command, UINT textId, BOOL quick)
{
    char text[256] = {};
    LoadStringA(AfxGetResourceHandle(), textId, text, sizeof text);
    EnableCustomizeButton(enable, command, text, quick);
}

void CVaroToolBar::SetButtonStyle(int index, UINT style)
{
    CVaroToolbarButton* button = GetButton(index);
    if (!button)
        return;
    const UINT oldStyle = button->style;
    const BOOL wasPressed = (oldStyle & VARO_TBBS_PRESSED) != 0;
    if (style & VARO_TBBS_DISABLED)
        style &= ~VARO_TBBS_PRESSED;
    button->SetStyle(style);
    // The command update sets every button's style at each idle moment: an
    // unchanged button is not repainted, or the idle program never rests.
    if (button->style != oldStyle && !(wasPressed && (style & VARO_TBBS_PRESSED)))
        InvalidateButton(index);
}

int CVaroToolBar::HitTest(POINT point) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const CVaroToolbarButton* button = buttons[i].get();
        if (button->visible && !button->hidden && PtInRect(&button->rect, point))
            return button->IsSeparator() ? -1 : i;
    }
    return -1;
}

void CVaroToolBar::InvalidateButton(int index)
{
    CVaroToolbarButton* button = GetButton(index);
    if (!button || !m_hWnd)
        return;
    RECT area = button->GetInvalidateRect();
    if (button == chevron) {
        area.right += 10;
        area.bottom += 10;
    }
    InvalidateRect(&area, TRUE);
}

void CVaroToolBar::GetItemRect(int index, RECT& rect) const
{
    const CVaroToolbarButton* button = GetButton(index);
    rect = button ? button->rect : RECT{};
}

CVaroToolbarMenuButton* CVaroToolBar::GetDroppedDownMenuButton(int& index) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (auto* menuButton = dynamic_cast<CVaroToolbarMenuButton*>(buttons[i].get());
            menuButton && menuButton->IsDroppedDown()) {
            index = i;
            return menuButton;
        }
    index = -1;
    return nullptr;
}

void CVaroToolBar::OnChangeVisualManager()
{
    if (!locked && !IsTabbed())
        RecalcSizeIfChanged(TRUE);
    for (CVaroToolBarImages& strip : lockedImages)
        strip.OnSysColorChange();
}

void CVaroToolBar::OnGlobalFontsChanged()
{
    AdjustLayout();
}

// --- Command update ---------------------------------------------------------------

void COldToolCmdUI::Enable(BOOL on)
{
    m_bEnableChanged = TRUE;
    auto* toolBar = static_cast<CVaroToolBar*>(m_pOther);
    const UINT style = toolBar->GetButtonStyle(m_nIndex);
    toolBar->SetButtonStyle(m_nIndex, on ? style & ~VARO_TBBS_DISABLED : style | VARO_TBBS_DISABLED);
}

void COldToolCmdUI::SetCheck(int check)
{
    if (check > 2)
        check = 1;
    auto* toolBar = static_cast<CVaroToolBar*>(m_pOther);
    UINT style = toolBar->GetButtonStyle(m_nIndex) & ~(VARO_TBBS_CHECKED | VARO_TBBS_INDETERMINATE);
    if (check == 1)
        style |= VARO_TBBS_CHECKED;
    else if (check == 2)
        style |= VARO_TBBS_INDETERMINATE;
    toolBar->SetButtonStyle(m_nIndex, style | VARO_TBBS_CHECKBOX);
}

void COldToolCmdUI::SetRadio(BOOL on)
{
    SetCheck(on ? 1 : 0);
    if (CVaroToolbarButton* button = static_cast<CVaroToolBar*>(m_pOther)->GetButton(m_nIndex))
        button->SetRadio();
}

void COldToolCmdUI::SetText(LPCSTR text)
{
    auto* toolBar = static_cast<CVaroToolBar*>(m_pOther);
    CVaroToolbarButton* button = toolBar->GetButton(m_nIndex);
    if (!button || !text)
        return;
    const std::string wanted = std::string(text).substr(0, std::string(text).find('\t'));
    if (wanted == button->text.substr(0, button->text.find('\t')))
        return;
    button->text = wanted;
    toolBar->AdjustLayout();
}

void CVaroToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    UpdateButtonsFrom(target, disableIfNoHandler);
}

void CVaroToolBar::UpdateButtonsFrom(CCmdTarget* target, BOOL disableIfNoHandler)
{
    COldToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        const CVaroToolbarButton* button = buttons[i].get();
        const UINT id = button->id;
        if (button->IsSeparator() || id == 0 || id == static_cast<UINT>(-1) || (id >= 0xF000 && id <= 0xF1EF) ||
            id >= 0xFF00)
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = id;
        state.DoUpdate(target, disableIfNoHandler);
    }
}

void CVaroToolBar::OnParentChanged(CWnd* oldParent)
{
    floating = GetParentMiniFrame() != nullptr;
    CVaroControlBar::OnParentChanged(oldParent);
}
