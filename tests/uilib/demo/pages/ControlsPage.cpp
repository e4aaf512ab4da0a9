#include "ControlsPage.h"

#include <ctime>

#include "DemoPages.h"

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
    BarListId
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

BOOL CControlsPage::CreatePage(const RECT& rect)
{
    if (!Create(nullptr, DemoPageTitle("controls").c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rect))
        return FALSE;
    if (!EnableDocking(VARO_CBRS_ALIGN_ANY) || !panel.CreatePanel(this))
        return FALSE;
    ShowWindow(SW_SHOW);
    RecalcLayout();
    UpdateWindow();
    return TRUE;
}

CWnd* OpenControlsPage()
{
    auto* page = new CControlsPage; // deletes itself with its window
    if (!page->CreatePage(CRect(40, 40, 940, 640))) {
        if (page->GetSafeHwnd())
            page->DestroyWindow();
        else
            delete page;
        return nullptr;
    }
    return page;
}
