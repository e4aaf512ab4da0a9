#include "ControlsPage.h"

#include <cstdio>
#include <ctime>
#include <memory>

#include "DemoPages.h"
#include "classlib/windows/CmdUI.h"
#include "docking/DockBar.h"
#include "panes/CalendarMenuButton.h"
#include "panes/ColorDialog.h"
#include "panes/ColorMenuButton.h"

namespace {

constexpr UINT panelId = AFX_IDW_PANE_FIRST;
constexpr int labelWidth = 80, fieldWidth = 260, rowHeight = 24, gap = 10;

enum ControlId : UINT
{
    CustomEditId = 100,
    FileEditId,
    FolderEditId,
    CalculatorEditId,
    FolderListId,
    GainEditId,
    GainSpinId,
    PassesEditId,
    PassesSpinId,
    NormalizeId,
    FadeId,
    BarListId,
    ColourDialogId,
    ChosenColourId,
    ChosenDateId
};

struct TipText
{
    UINT id;
    const char* label;
    const char* description;
};

constexpr TipText tipTexts[] = {
    {NormalizeId, "Normalize\tCtrl+N", "Raises the level until the loudest peak reaches the target level."},
    {FadeId, "Fade In", "Raises the level of the selection from silence to full over its length."},
};

} // namespace

void CTimeStampEdit::RunBrowseAction()
{
    char text[64] = {};
    const std::time_t now = std::time(nullptr);
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    SetWindowText(text);
    SetModify(TRUE);
    NotifyOwnerOfChange();
    SetFocus();
}

BOOL CControlsPanel::AddLabel(const char* text, const RECT& rect)
{
    auto label = std::make_unique<CStatic>();
    if (!label->Create(text, WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE, rect, this))
        return FALSE;
    label->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)));
    labels.push_back(std::move(label));
    return TRUE;
}

BOOL CControlsPanel::CreatePanel(CWnd* frame)
{
    const LPCSTR windowClass = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
    if (!Create(windowClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), frame, panelId))
        return FALSE;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)));

    // The edit fields, one mode a row.
    struct Field
    {
        const char* label;
        CVaroEdit& edit;
        UINT id;
    };
    const Field fields[] = {{"Custom:", customEdit, CustomEditId},
                            {"File:", fileEdit, FileEditId},
                            {"Folder:", folderEdit, FolderEditId},
                            {"Calculator:", calculatorEdit, CalculatorEditId}};
    int y = gap;
    for (const Field& field : fields) {
        if (!AddLabel(field.label, CRect(gap, y, gap + labelWidth, y + rowHeight)) ||
            !field.edit.CreateEx(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                                 CRect(gap + labelWidth, y, gap + labelWidth + fieldWidth, y + rowHeight), this,
                                 field.id))
            return FALSE;
        field.edit.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)));
        y += rowHeight + gap;
    }
    customEdit.SetCustomBrowseButton(TRUE, "...");
    fileEdit.EnableFileBrowseButton("wav", "Sound files (*.wav)|*.wav|All files (*.*)|*.*||");
    folderEdit.EnableFolderBrowseButton();
    calculatorEdit.EnableCalculatorButton();
    calculatorEdit.SetWindowText("12.5");

    // The editable list beside the fields.
    const int listLeft = gap + labelWidth + fieldWidth + 2 * gap;
    if (!folderList.Create("Folders", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(listLeft, gap, listLeft + 300, 220),
                           this, FolderListId) ||
        !folderList.SetStandardButtons())
        return FALSE;
    folderList.SetEditorBrowseButton();
    for (const char* folder : {"C:\\Recordings", "C:\\Restored", "C:\\Exports"})
        folderList.AddItem(folder);

    // Spins below the fields.
    y += gap;
    if (!AddLabel("Gain (dB):", CRect(gap, y, gap + labelWidth, y + rowHeight)) ||
        !CreateSpin(gainEdit, gainSpin, CRect(gap + labelWidth, y, gap + labelWidth + 80, y + rowHeight), GainEditId,
                    -24, 24, 0))
        return FALSE;
    y += rowHeight + gap;
    if (!AddLabel("Passes:", CRect(gap, y, gap + labelWidth, y + rowHeight)) ||
        !CreateSpin(passesEdit, passesSpin, CRect(gap + labelWidth, y, gap + labelWidth + 80, y + rowHeight),
                    PassesEditId, 1, 9, 2))
        return FALSE;
    y += rowHeight + 2 * gap;

    // Buttons with owner-painted tips.
    CVaroToolTipParams rounded;
    rounded.roundedCorners = TRUE;
    rounded.fillColor = RGB(255, 255, 255);
    rounded.fillGradientColor = RGB(214, 226, 247);
    rounded.borderColor = RGB(118, 118, 118);
    roundedTips.SetParams(&rounded);
    for (CVaroToolTipCtrl* tips : {&squareTips, &roundedTips}) {
        if (!tips->Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX))
            return FALSE;
        tips->SetMaxTipWidth(400);
    }
    if (!CreateTipButton(normalizeButton, "Normalize", CRect(gap, y, gap + 110, y + 28), NormalizeId, squareTips) ||
        !CreateTipButton(fadeButton, "Fade In", CRect(gap + 120, y, gap + 230, y + 28), FadeId, roundedTips))
        return FALSE;
    y += 28 + 2 * gap;

    // The colour dialog, and what it and the toolbar's pickers chose.
    if (!colourDialogButton.Create("Colour Dialog...", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                   CRect(gap, y, gap + 110, y + 28), this, ColourDialogId) ||
        !chosenColour.Create("Colour: none", WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE,
                             CRect(gap + 120, y, gap + 340, y + 28), this, ChosenColourId) ||
        !chosenDate.Create("Date: none", WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE,
                           CRect(gap + 120, y + 28, gap + 340, y + 56), this, ChosenDateId))
        return FALSE;
    for (CWnd* control : {static_cast<CWnd*>(&colourDialogButton), static_cast<CWnd*>(&chosenColour),
                          static_cast<CWnd*>(&chosenDate)})
        control->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)));

    // A check list whose first check is fixed.
    const int checkTop = 220 + gap;
    if (!AddLabel("Bars:", CRect(listLeft, checkTop, listLeft + 300, checkTop + rowHeight)) ||
        !barList.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY,
                        CRect(listLeft, checkTop + rowHeight, listLeft + 300, checkTop + rowHeight + 110), this,
                        BarListId))
        return FALSE;
    barList.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)));
    for (const char* bar : {"Menu bar", "Transport", "Effects", "Markers"})
        barList.SetCheck(barList.AddString(bar), 1);
    barList.SetCheckAllowed(0, FALSE);
    return TRUE;
}

BOOL CControlsPanel::CreateSpin(CEdit& field, CVaroSpinButtonCtrl& spin, const RECT& rect, UINT id, int low, int high,
                                int position)
{
    if (!field.CreateEx(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_NUMBER, rect, this, id))
        return FALSE;
    field.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)));
    constexpr DWORD spinStyle = WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS;
    if (!spin.Create(spinStyle, CRect(0, 0, 0, 0), this, id + 1))
        return FALSE;
    spin.SetBuddy(&field);
    spin.SetRange32(low, high);
    spin.SetPos32(position);
    return TRUE;
}

BOOL CControlsPanel::CreateTipButton(CButton& button, const char* text, const RECT& rect, UINT id,
                                     CVaroToolTipCtrl& tips)
{
    if (!button.Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, rect, this, id))
        return FALSE;
    button.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)));
    TOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = m_hWnd;
    tool.uId = reinterpret_cast<UINT_PTR>(button.m_hWnd);
    tool.lpszText = LPSTR_TEXTCALLBACKA;
    return static_cast<BOOL>(tips.SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)));
}

BOOL CControlsPanel::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code == TTN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        const UINT id = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
        for (const TipText& tip : tipTexts) {
            if (tip.id != id)
                continue;
            info->lpszText = const_cast<LPSTR>(tip.label);
            auto* tips = static_cast<CVaroToolTipCtrl*>(CWnd::FromHandlePermanent(header->hwndFrom));
            if (tips)
                tips->SetTipDescription(tip.description);
            return TRUE;
        }
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

void CControlsPanel::ShowColour(COLORREF colour)
{
    char text[32];
    std::snprintf(text, sizeof text, "Colour: #%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    chosenColour.SetWindowText(text);
}

BOOL CControlsPanel::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) != ColourDialogId || HIWORD(wParam) != BN_CLICKED)
        return CWnd::OnCommand(wParam, lParam);
    CVaroColorDialog dialog(RGB(255, 128, 0), 0, GetParent());
    if (dialog.DoModal() == IDOK)
        ShowColour(dialog.GetChosenColor());
    return TRUE;
}

BOOL CControlsPage::CreatePickersBar()
{
    if (!pickersBar.Create(this, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP, AFX_IDW_TOOLBAR))
        return FALSE;
    pickersBar.SetWindowText("Pickers");
    pickersBar.EnableDocking(VARO_CBRS_ALIGN_ANY);
    // The ids of the bars they tear off into are set here, as no tear-off manager hands them out.
    auto colour = std::make_unique<CVaroColorMenuButton>(TextColourCommand, "Text Colour");
    colour->showAutomatic = colour->showOther = TRUE;
    colour->automaticLabel = "Automatic";
    colour->otherLabel = "More Colours...";
    colour->SetTearOffId(TextColourBarId);
    auto date = std::make_unique<CVaroCalendarMenuButton>(DateCommand, "Date");
    date->SetTearOffId(DateBarId);
    std::unique_ptr<CVaroToolbarButton> buttons[] = {std::move(colour), std::move(date)};
    for (std::unique_ptr<CVaroToolbarButton>& button : buttons) {
        button->showText = TRUE;
        if (pickersBar.InsertButton(button) < 0)
            return FALSE;
    }
    return DockControlBar(&pickersBar, VARO_DOCKBAR_TOP);
}

template <class Button>
Button* CControlsPage::Picker(UINT command)
{
    for (int index = 0; index < pickersBar.GetCount(); ++index)
        if (auto* button = dynamic_cast<Button*>(pickersBar.GetButton(index)); button && button->id == command)
            return button;
    return nullptr;
}

BOOL CControlsPage::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (id != TextColourCommand && id != DateCommand)
        return CVaroFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
    if (code == CN_UPDATE_COMMAND_UI && !handlerInfo) {
        static_cast<CCmdUI*>(extra)->Enable(TRUE);
    } else if (code == CN_COMMAND && !handlerInfo) {
        if (auto* colour = Picker<CVaroColorMenuButton>(TextColourCommand); colour && id == TextColourCommand)
            panel.ShowColour(colour->ShownColour());
        if (auto* date = Picker<CVaroCalendarMenuButton>(DateCommand); date && id == DateCommand) {
            const COleDateTime& day = date->GetDate();
            char text[32];
            std::snprintf(text, sizeof text, "Date: %04d-%02d-%02d", day.GetYear(), day.GetMonth(), day.GetDay());
            panel.chosenDate.SetWindowText(text);
        }
    }
    return TRUE;
}

BOOL CControlsPage::CreatePage(const RECT& rect)
{
    if (!Create(nullptr, DemoPageTitle("controls").c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rect))
        return FALSE;
    if (!EnableDocking(VARO_CBRS_ALIGN_ANY) || !CreatePickersBar() || !panel.CreatePanel(this))
        return FALSE;
    ShowWindow(SW_SHOW);
    RecalcLayout();
    UpdateWindow();
    return TRUE;
}

CWnd* OpenControlsPage()
{
    return OpenSelfDeletingPage<CControlsPage>(CRect(40, 40, 940, 640));
}
