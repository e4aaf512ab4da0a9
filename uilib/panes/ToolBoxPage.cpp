#include "panes/ToolBoxPage.h"

#include <algorithm>

#include "classlib/gdi/DC.h"
#include "classlib/windows/WindowMessageMap.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/TooltipManager.h"
#include "panes/ToolBox.h"
#include "panes/ToolBoxEx.h"
#include "theme/GlobalData.h"
#include "theme/MemDC.h"
#include "theme/PaintHelpers.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroToolBoxPage, CVaroControlBar)
IMPLEMENT_DYNAMIC(CVaroToolBoxButton, CObject)

namespace {

const UINT updateToolTipsMessage = CVaroTooltipManager::UpdateMessage();
// Space a grid cell keeps around its icon, and the list rows' padding.
constexpr int gridPadding = 12;
constexpr int listPadding = 4;
constexpr int topMargin = 4;

} // namespace

BEGIN_MESSAGE_MAP(CVaroToolBoxPage, CVaroControlBar)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CONTEXTMENU()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_REGISTERED_MESSAGE(updateToolTipsMessage, OnUpdateToolTips)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnNeedTipText)
END_MESSAGE_MAP()

// --- A tool --------------------------------------------------------------------------

CVaroToolBoxButton::CVaroToolBoxButton(CVaroToolBoxPage* page, int image, const std::string& caption, UINT command)
    : caption(caption), command(command), image(image), page(page)
{
}

void CVaroToolBoxButton::OnDraw(HDC dc)
{
    if (IsRectEmpty(&rect) || !page)
        return;
    RECT area = rect;
    if (selected || highlighted) {
        FillRect(dc, &area, selected ? uiGlobals.brushHighlight : uiGlobals.brushBarFace);
        FrameWithColor(dc, area, uiGlobals.colorHighlight);
    }
    const SIZE imageSize = page->GetImageSize();
    const BOOL grid = page->GetMode() == CVaroToolBoxPage::ModeGrid;
    const int x = grid ? (area.left + area.right - imageSize.cx) / 2 : area.left + listPadding;
    const int y = (area.top + area.bottom - imageSize.cy) / 2;
    if (image >= 0)
        page->Images().Draw(dc, x, y, image);
    if (grid)
        return;
    RECT text = area;
    text.left = x + imageSize.cx + listPadding;
    SetTextColor(dc, selected ? uiGlobals.colorHighlightText : uiGlobals.colorBarText);
    DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

// --- The page --------------------------------------------------------------------------

CVaroToolBoxPage::CVaroToolBoxPage() = default;

CVaroToolBoxPage::~CVaroToolBoxPage() = default;

BOOL CVaroToolBoxPage::Create(CWnd* parent, UINT id, Mode pageMode)
{
    mode = pageMode;
    const std::string className = uiGlobals.RegisterWindowClass("VaroToolBoxPage");
    return CVaroControlBar::Create(className.c_str(), WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP, RECT{}, parent, id,
                                   0);
}

BOOL CVaroToolBoxPage::SetImages(UINT bitmapId, int imageWidth, COLORREF transparent)
{
    images.Clear();
    images.SetTransparentColor(transparent);
    if (!images.Load(bitmapId))
        return FALSE;
    BITMAP info = {};
    if (HBITMAP strip = images.GetImageWell())
        GetObject(strip, sizeof info, &info);
    imageSize = {imageWidth, info.bmHeight};
    images.SetImageSize(imageSize);
    return TRUE;
}

int CVaroToolBoxPage::AddTool(int image, const std::string& caption, UINT command)
{
    tools.push_back(std::make_unique<CVaroToolBoxButton>(this, image, caption, command));
    if (m_hWnd)
        AdjustLayout();
    return GetToolCount() - 1;
}

CVaroToolBoxButton* CVaroToolBoxPage::GetTool(int index) const
{
    return index >= 0 && index < GetToolCount() ? tools[index].get() : nullptr;
}

int CVaroToolBoxPage::GetRequiredHeight() const
{
    const int count = GetToolCount();
    if (mode == ModeGrid) {
        RECT client = {};
        if (m_hWnd)
            GetClientRect(&client);
        const int columns = (client.right - client.left) / (imageSize.cx + gridPadding);
        const int rows = columns == 0 ? 0 : (count + columns - 1) / columns;
        return (imageSize.cy + gridPadding) * rows + 2 * topMargin;
    }
    return count * std::max<int>(imageSize.cy, uiGlobals.textHeight + listPadding) + 2 * topMargin;
}

void CVaroToolBoxPage::Layout()
{
    if (!m_hWnd)
        return;
    RECT client;
    GetClientRect(&client);
    const BOOL grid = mode == ModeGrid;
    const int cellWidth = grid ? imageSize.cx + gridPadding : client.right - client.left;
    const int cellHeight = grid ? imageSize.cy + gridPadding : std::max<int>(imageSize.cy, uiGlobals.textHeight + listPadding);
    int x = client.left;
    int y = client.top - cellHeight * rowsScrolled + topMargin;
    rowsHidden = 0;
    for (size_t i = 0; i < tools.size(); ++i) {
        CVaroToolBoxButton& tool = *tools[i];
        const RECT cell = {x, y, x + cellWidth, y + cellHeight};
        if (cell.top >= client.top && cell.bottom <= client.bottom)
            tool.rect = cell;
        else
            SetRectEmpty(&tool.rect);
        if (tooltip && tooltip->m_hWnd) {
            TOOLINFOA info = {sizeof info};
            info.hwnd = m_hWnd;
            info.uId = tool.command;
            info.rect = tool.rect;
            tooltip->SendMessage(TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&info));
        }
        x += cellWidth;
        if (x + cellWidth > client.right && i + 1 < tools.size()) {
            x = client.left;
            y += cellHeight;
            if (y >= client.bottom)
                ++rowsHidden;
        }
    }
    Invalidate();
}

void CVaroToolBoxPage::AdjustLayout()
{
    rowsScrolled = rowsHidden = 0;
    Layout();
    UpdateHostScrollButtons();
}

void CVaroToolBoxPage::SetRowsScrolled(int rows)
{
    rowsScrolled = std::max(0, rows);
    Layout();
}

int CVaroToolBoxPage::IndexInHost() const
{
    if (toolBox)
        return toolBox->GetPageIndex(this);
    if (toolBoxEx)
        return toolBoxEx->GetPageIndex(this);
    return -1;
}

void CVaroToolBoxPage::UpdateHostScrollButtons()
{
    if (toolBox)
        toolBox->UpdateScrollButtons(IndexInHost());
}

void CVaroToolBoxPage::OnSize(UINT type, int cx, int cy)
{
    CVaroControlBar::OnSize(type, cx, cy);
    Layout();
}

// --- Selection and the mouse ----------------------------------------------------------------

int CVaroToolBoxPage::HitTest(POINT point) const
{
    POINT screen = point;
    ::ClientToScreen(m_hWnd, &screen);
    if (::WindowFromPoint(screen) != m_hWnd)
        return -1;
    for (int i = 0; i < GetToolCount(); ++i)
        if (PtInRect(&tools[i]->rect, point))
            return i;
    return -1;
}

void CVaroToolBoxPage::SetSelected(int tool)
{
    if (tool == selectedTool)
        return;
    if (CVaroToolBoxButton* old = GetTool(selectedTool)) {
        old->selected = FALSE;
        InvalidateRect(&old->rect);
    }
    selectedTool = tool;
    if (CVaroToolBoxButton* now = GetTool(tool)) {
        now->selected = TRUE;
        InvalidateRect(&now->rect);
    }
    UpdateWindow();
}

void CVaroToolBoxPage::SetHotTool(int tool)
{
    if (tool == hotTool)
        return;
    if (CVaroToolBoxButton* old = GetTool(hotTool)) {
        old->highlighted = FALSE;
        InvalidateRect(&old->rect);
    }
    hotTool = tool;
    if (CVaroToolBoxButton* now = GetTool(tool)) {
        now->highlighted = TRUE;
        InvalidateRect(&now->rect);
    }
    UpdateWindow();
}

void CVaroToolBoxPage::OnLButtonDown(UINT, CPoint point)
{
    Default();
    SetFocus();
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    SetHotTool(-1);
    const int tool = HitTest(point);
    if (tool < 0)
        return;
    SetSelected(tool);
    if (toolBox)
        toolBox->OnClickTool(IndexInHost(), tool);
    else if (toolBoxEx)
        toolBoxEx->OnClickTool(IndexInHost(), tool);
}

void CVaroToolBoxPage::OnMouseMove(UINT, CPoint point)
{
    Default();
    const int tool = HitTest(point);
    if (tool == hotTool)
        return;
    SetHotTool(tool);
    if (tool >= 0 && ::GetCapture() != m_hWnd)
        SetCapture();
    else if (tool < 0 && ::GetCapture() == m_hWnd)
        ReleaseCapture();
}

void CVaroToolBoxPage::OnContextMenu(CWnd*, CPoint point)
{
    POINT client = point;
    ScreenToClient(&client);
    const int tool = HitTest(client);
    SetSelected(tool);
    BOOL handled = FALSE;
    if (toolBox)
        handled = toolBox->OnToolContextMenu(point.x, point.y, this, tool);
    else if (toolBoxEx)
        handled = toolBoxEx->OnToolContextMenu(point.x, point.y, this, tool);
    if (!handled)
        Default();
}

// --- Painting and tooltips -----------------------------------------------------------------

void CVaroToolBoxPage::DoPaint(HDC paintDc)
{
    RECT client;
    GetClientRect(&client);
    CVaroMemDC memory(paintDc, m_hWnd);
    HDC dc = memory.GetDC();
    GetVisualManager()->OnFillBarBackground(dc, this, client, client, FALSE);
    lastFace = uiGlobals.colorBarFace;
    SetBkMode(dc, TRANSPARENT);
    const HGDIOBJ oldFont = SelectObject(dc, uiGlobals.fontRegular);
    CVaroDrawState state;
    const BOOL prepared = images.GetCount() > 0 && images.PrepareDraw(state);
    for (auto& tool : tools)
        tool->OnDraw(dc);
    if (prepared)
        images.EndDraw(state);
    SelectObject(dc, oldFont);
}

LRESULT CVaroToolBoxPage::OnUpdateToolTips(WPARAM kinds, LPARAM)
{
    if (!(kinds & VARO_TOOLTIP_TYPE_TOOLBOX))
        return 0;
    CVaroTooltipManager::DeleteToolTip(tooltip);
    if (!CVaroTooltipManager::CreateToolTip(tooltip, this, VARO_TOOLTIP_TYPE_TOOLBOX) || !tooltip)
        return 0;
    for (auto& tool : tools)
        tooltip->AddTool(this, LPSTR_TEXTCALLBACKA, &tool->rect, tool->command);
    Layout();
    return 0;
}

BOOL CVaroToolBoxPage::OnNeedTipText(UINT, NMHDR* header, LRESULT*)
{
    if (mode != ModeGrid || !tooltip || header->hwndFrom != tooltip->m_hWnd || CVaroPopupMenu::GetActivePopup())
        return FALSE;
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
    for (auto& tool : tools)
        if (tool->command == header->idFrom) {
            static std::string text;
            text = tool->caption;
            info->lpszText = const_cast<char*>(text.c_str());
            return TRUE;
        }
    return FALSE;
}

BOOL CVaroToolBoxPage::PreTranslateMessage(MSG* msg)
{
    if (tooltip && tooltip->m_hWnd) {
        switch (msg->message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
        case WM_MOUSEMOVE:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN:
        case WM_NCLBUTTONUP:
        case WM_NCRBUTTONUP:
        case WM_NCMBUTTONUP:
            tooltip->RelayEvent(msg);
            break;
        default:
            break;
        }
    }
    return CVaroControlBar::PreTranslateMessage(msg);
}

void CVaroToolBoxPage::OnDestroy()
{
    CVaroTooltipManager::DeleteToolTip(tooltip);
    CVaroControlBar::OnDestroy();
}

void CVaroToolBoxPage::PostNcDestroy()
{
    CVaroControlBar::PostNcDestroy();
    delete this;
}
