#include "frames/StatusBar.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/PaintDC.h"
#include "commandbars/PopupMenu.h"
#include "docking/DockManager.h"
#include "docking/DockSite.h"
#include "frames/FrameImpl.h"
#include "theme/GlobalData.h"
#include "theme/MemDC.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNAMIC(CVaroStatusBar, CVaroControlBar)

BEGIN_MESSAGE_MAP(CVaroStatusBar, CVaroControlBar)
    ON_WM_CREATE()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnNeedToolTipText)
    AFX_WM(WM_PAINT, AFX_WM_RESULT(self->OnPaintMessage()))
    ON_WM_NCHITTEST()
    ON_WM_SYSCOMMAND()
    ON_WM_SIZE()
    AFX_WM(WM_SETFONT, AFX_WM_RESULT(self->OnSetFont(reinterpret_cast<HFONT>(a.wParam), LOWORD(a.lParam))))
    AFX_WM(WM_GETFONT, AFX_WM_RESULT(reinterpret_cast<LRESULT>(self->GetCurrentFont())))
    AFX_WM(WM_SETTEXT, AFX_WM_RESULT(self->OnSetText(reinterpret_cast<LPCSTR>(a.lParam))))
    AFX_WM(WM_GETTEXT, AFX_WM_RESULT(self->OnGetText(a.wParam, reinterpret_cast<LPSTR>(a.lParam))))
    AFX_WM(WM_GETTEXTLENGTH, AFX_WM_RESULT(self->OnGetTextLength()))
    ON_WM_SETTINGCHANGE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_STYLECHANGED()
END_MESSAGE_MAP()

namespace {

// Space between two panes, and the padding inside a pane.
constexpr int paneGap = 2;
constexpr int panePadding = 4;
constexpr DWORD barStyleBits = 0x0040FFFF;
constexpr DWORD sizeGripStyle = 0x100; // SBARS_SIZEGRIP

int ContentWidth(const CVaroStatusBarPaneInfo& pane)
{
    return pane.textWidth + pane.iconWidth + (pane.textWidth > 0 && pane.iconWidth > 0 ? panePadding : 0);
}

SIZE IconSize(HICON icon)
{
    ICONINFO info = {};
    SIZE size = {};
    if (!GetIconInfo(icon, &info))
        return size;
    BITMAP bitmap = {};
    if (GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap)) {
        size.cx = bitmap.bmWidth;
        // A monochrome icon stores its mask and image one above the other.
        size.cy = info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2;
    }
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    return size;
}

BOOL IsDialogWindow(const CWnd* window)
{
    char className[16] = {};
    return window && window->m_hWnd && GetClassNameA(window->m_hWnd, className, sizeof className) &&
           lstrcmpA(className, "#32770") == 0;
}

// One line, left aligned and vertically centred in the rectangle, clipped to
// it. Each character is placed at the advance the font reports for it: the
// glyphs a font renders may advance further than its reported extent, and the
// pane's width, which is that extent, must hold the whole text.
void DrawMeasuredText(HDC dc, const std::string& text, const RECT& rect)
{
    const int count = static_cast<int>(text.size());
    std::vector<INT> ends(text.size()), advances(text.size());
    SIZE extent = {};
    if (!GetTextExtentExPointA(dc, text.c_str(), count, 0, nullptr, ends.data(), &extent))
        return;
    for (int index = 0; index < count; ++index)
        advances[index] = ends[index] - (index > 0 ? ends[index - 1] : 0);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    const int top = rect.top + (rect.bottom - rect.top - metrics.tmHeight) / 2;
    const UINT oldAlign = SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    ExtTextOutA(dc, rect.left, top, ETO_CLIPPED, &rect, text.c_str(), static_cast<UINT>(count), advances.data());
    SetTextAlign(dc, oldAlign);
}

} // namespace

CVaroStatusBar::CVaroStatusBar()
{
    leftBorder = 4;
    topBorder = 2;
    rightBorder = 0;
    bottomBorder = 0;
}

BOOL CVaroStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    barStyle = (barStyle & ~VARO_CBRS_ALIGN_ANY) | (style & barStyleBits);
    DWORD windowStyle = (style & ~barStyleBits) | WS_CLIPSIBLINGS;
    if (parent && (parent->GetStyle() & WS_THICKFRAME))
        windowStyle |= sizeGripStyle;
    const std::string className = uiGlobals.RegisterWindowClass("VaroStatusBar");
    if (!CreateBarWindow(0, className.c_str(), nullptr, windowStyle, RECT{}, parent, id, 0))
        return FALSE;
    SetOwner(parent);
    if (auto* site = dynamic_cast<CVaroDockSite*>(parent))
        site->GetDockManager()->AddControlBar(this, TRUE);
    else if (IsDialogWindow(parent))
        // The look paints it as part of the dialog rather than as a frame's bar.
        dialogParent = TRUE;
    return TRUE;
}

BOOL CVaroStatusBar::PreCreateWindow(CREATESTRUCTA& cs)
{
    if ((barStyle & 0xFF00) == (VARO_CBRS_ALIGN_BOTTOM | VARO_CBRS_BORDER_TOP))
        barStyle &= ~0xF80u;
    return CVaroControlBar::PreCreateWindow(cs);
}

void CVaroStatusBar::DropPaneContent(int index)
{
    SetPaneText(index, nullptr, FALSE);
    SetPaneIcon(index, nullptr, FALSE);
}

BOOL CVaroStatusBar::SetIndicators(const UINT* ids, int count)
{
    for (int index = 0; index < GetCount(); ++index)
        DropPaneContent(index);
    panes.clear();
    panes.resize(std::max(count, 0));
    BOOL result = TRUE;
    if (ids) {
        HDC dc = ::GetDC(m_hWnd);
        HGDIOBJ oldFont = SelectObject(dc, GetCurrentFont());
        for (int index = 0; index < count; ++index) {
            CVaroStatusBarPaneInfo& pane = panes[index];
            pane = CVaroStatusBarPaneInfo{};
            pane.id = ids[index];
            if (pane.id == 0) {
                pane.textWidth = GetSystemMetrics(SM_CXSCREEN) / 4;
                if (index == 0)
                    pane.style |= VARO_SBPS_STRETCH | VARO_SBPS_NOBORDERS;
                continue;
            }
            char text[512] = {};
            if (LoadStringA(AfxGetResourceHandle(), pane.id, text, sizeof text) <= 0) {
                result = FALSE;
                break;
            }
            SIZE extent = {};
            GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &extent);
            pane.textWidth = extent.cx;
            pane.text = text;
        }
        SelectObject(dc, oldFont);
        ::ReleaseDC(m_hWnd, dc);
    }
    RecalcLayout();
    return result;
}

int CVaroStatusBar::CommandToIndex(UINT id) const
{
    for (int index = 0; index < GetCount(); ++index)
        if (panes[index].id == id)
            return index;
    return -1;
}

CVaroStatusBarPaneInfo* CVaroStatusBar::GetPanePtr(int index)
{
    if (index == stretchPaneIndex && GetCount() > 0 && GetCount() < stretchPaneIndex) {
        for (CVaroStatusBarPaneInfo& pane : panes)
            if (pane.style & VARO_SBPS_STRETCH)
                return &pane;
        return nullptr;
    }
    if (index < 0 || index >= GetCount())
        return nullptr;
    return &panes[index];
}

UINT CVaroStatusBar::GetPaneStyle(int index) const
{
    return index >= 0 && index < GetCount() ? panes[index].style : 0;
}

void CVaroStatusBar::SetPaneStyle(int index, UINT style)
{
    CVaroStatusBarPaneInfo* pane = GetPanePtr(index);
    if (!pane || pane->style == style)
        return;
    pane->style = style;
    InvalidateRectNow(pane->rect);
}

RECT CVaroStatusBar::GetItemRect(int index) const
{
    return index >= 0 && index < GetCount() ? panes[index].rect : RECT{};
}

std::string CVaroStatusBar::GetPaneText(int index) const
{
    return index >= 0 && index < GetCount() ? panes[index].text : std::string();
}

BOOL CVaroStatusBar::SetPaneText(int index, LPCSTR text, BOOL update)
{
    CVaroStatusBarPaneInfo* pane = GetPanePtr(index);
    if (!pane)
        return FALSE;
    const char* newText = text ? text : "";
    if (pane->text == newText)
        return TRUE;
    pane->text = newText;
    if (update)
        InvalidatePaneContent(index);
    return TRUE;
}

void CVaroStatusBar::SetTipText(int index, LPCSTR text)
{
    CVaroStatusBarPaneInfo* pane = GetPanePtr(index);
    if (!pane || pane->tipText == (text ? text : ""))
        return;
    pane->tipText = text ? text : "";
    barStyle |= 0x10; // CBRS_TOOLTIPS
    UpdateTooltips();
}

int CVaroStatusBar::OnCreate(LPCREATESTRUCTA create)
{
    if (CVaroControlBar::OnCreate(create) == -1)
        return -1;
    // A bar without a tooltip control still works, only without tooltips.
    tooltip.Create(this);
    return 0;
}

void CVaroStatusBar::UpdateTooltips()
{
    if (!tooltip.m_hWnd)
        return;
    for (int id = 1; id <= tooltipToolCount; ++id)
        tooltip.DelTool(this, id);
    tooltipToolCount = 0;
    for (int index = 0; index < GetCount(); ++index) {
        if (panes[index].tipText.empty() || IsRectEmpty(&panes[index].rect))
            continue;
        // Tool ids are index + 1, so the deletion above reaches every tool added here.
        tooltip.AddTool(this, LPSTR_TEXTCALLBACKA, &panes[index].rect, index + 1);
        tooltipToolCount = index + 1;
    }
}

BOOL CVaroStatusBar::OnNeedToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    if (!tooltip.m_hWnd || header->hwndFrom != tooltip.m_hWnd)
        return FALSE;
    // The tool of a pane is its index + 1. The tooltip copies the text before it asks again.
    static std::string text;
    const UINT_PTR tool = header->idFrom;
    text = tool >= 1 && tool <= panes.size() ? panes[tool - 1].tipText : std::string();
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
    info->lpszText = const_cast<char*>(text.c_str());
    info->hinst = nullptr;
    tooltip.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(uiGlobals.fontRegular.Get()));
    *result = 0;
    return TRUE;
}

BOOL CVaroStatusBar::PreTranslateMessage(MSG* msg)
{
    if (tooltip.m_hWnd && msg->hwnd == m_hWnd &&
        ((msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST) ||
         (msg->message >= WM_NCMOUSEMOVE && msg->message <= WM_NCMBUTTONDBLCLK)))
        tooltip.RelayEvent(msg);
    return CVaroControlBar::PreTranslateMessage(msg);
}

void CVaroStatusBar::StopAnimation(CVaroStatusBarPaneInfo& pane)
{
    if (pane.frameCount > 0 && m_hWnd)
        KillTimer(pane.id);
    pane.images.reset();
    pane.frameCount = 0;
    pane.currentFrame = 0;
}

void CVaroStatusBar::SetPaneAnimation(int index, HIMAGELIST images, UINT period, BOOL update)
{
    CVaroStatusBarPaneInfo* pane = GetPanePtr(index);
    if (!pane)
        return;
    StopAnimation(*pane);
    const int count = images ? ImageList_GetImageCount(images) : 0;
    if (count > 0) {
        int width = 0, height = 0;
        ImageList_GetIconSize(images, &width, &height);
        pane->images.reset(ImageList_Create(width, height, ILC_COLOR32 | ILC_MASK, count, 0));
        for (int image = 0; pane->images && image < count; ++image) {
            HICON icon = ImageList_GetIcon(images, image, ILD_NORMAL);
            ImageList_AddIcon(pane->images.get(), icon);
            DestroyIcon(icon);
        }
        if (pane->images) {
            pane->frameCount = count;
            pane->iconWidth = width;
            pane->iconHeight = height;
            RecalcLayout();
            if (m_hWnd)
                SetTimer(pane->id, period);
        }
    }
    if (update)
        InvalidatePaneContent(index);
}

void CVaroStatusBar::SetPaneIcon(int index, HICON icon, BOOL update)
{
    CVaroStatusBarPaneInfo* pane = GetPanePtr(index);
    if (!pane)
        return;
    if (pane->frameCount > 0)
        StopAnimation(*pane);
    if (icon) {
        if (pane->images) {
            ImageList_ReplaceIcon(pane->images.get(), 0, icon);
        } else {
            const SIZE size = IconSize(icon);
            pane->images.reset(ImageList_Create(size.cx, size.cy, ILC_COLOR32 | ILC_MASK, 1, 0));
            if (pane->images) {
                ImageList_AddIcon(pane->images.get(), icon);
                pane->iconWidth = size.cx;
                pane->iconHeight = size.cy;
                RecalcLayout();
            }
        }
    } else {
        pane->images.reset();
    }
    if (update)
        InvalidatePaneContent(index);
}

void CVaroStatusBar::SetPaneTextColor(int index, COLORREF color, BOOL update)
{
    if (CVaroStatusBarPaneInfo* pane = GetPanePtr(index)) {
        pane->textColor = color;
        if (update)
            InvalidatePaneContent(index);
    }
}

void CVaroStatusBar::SetPaneBackgroundColor(int index, COLORREF color, BOOL update)
{
    if (CVaroStatusBarPaneInfo* pane = GetPanePtr(index)) {
        pane->backgroundColor = color;
        if (update)
            InvalidatePaneContent(index);
    }
}

void CVaroStatusBar::SetPaneProgress(int index, long value, long total, BOOL percent, BOOL update)
{
    if (CVaroStatusBarPaneInfo* pane = GetPanePtr(index)) {
        pane->progressTotal = total;
        pane->progressValue = std::clamp(value, 0L, std::max(total, 0L));
        pane->percent = percent;
        if (update)
            InvalidatePaneContent(index);
    }
}

void CVaroStatusBar::SetPaneProgressColors(int index, COLORREF color, COLORREF endColor, COLORREF textColor)
{
    if (CVaroStatusBarPaneInfo* pane = GetPanePtr(index)) {
        pane->progressColor = color;
        pane->progressEndColor = endColor;
        pane->progressTextColor = textColor;
    }
}

void CVaroStatusBar::InvalidateRectNow(const RECT& rect, BOOL erase)
{
    if (!m_hWnd)
        return;
    ::InvalidateRect(m_hWnd, &rect, erase);
    ::UpdateWindow(m_hWnd);
}

RECT CVaroStatusBar::ContentRect(const CVaroStatusBarPaneInfo& pane) const
{
    RECT rect = pane.rect;
    if (pane.style & VARO_SBPS_NOBORDERS)
        --rect.top;
    else
        InflateRect(&rect, -1, -1);
    return rect;
}

void CVaroStatusBar::InvalidatePaneContent(int index)
{
    if (const CVaroStatusBarPaneInfo* pane = GetPanePtr(index))
        InvalidateRectNow(ContentRect(*pane));
}

const RECT* CVaroStatusBar::PaneFromPoint(POINT point) const
{
    for (const CVaroStatusBarPaneInfo& pane : panes)
        if (PtInRect(&pane.rect, point))
            return &pane.rect;
    return nullptr;
}

HFONT CVaroStatusBar::GetCurrentFont() const
{
    return font ? font : uiGlobals.fontRegular.Get();
}

BOOL CVaroStatusBar::GetExtendedArea(RECT& area) const
{
    if (!extendedArea)
        return FALSE;
    for (auto pane = panes.rbegin(); pane != panes.rend(); ++pane)
        if (pane->style & VARO_SBPS_STRETCH) {
            GetClientRect(&area);
            area.left = pane->rect.right;
            return TRUE;
        }
    return FALSE;
}

RECT CVaroStatusBar::InnerRect() const
{
    RECT inner = {};
    if (m_hWnd)
        GetClientRect(&inner);
    DeflateForBorders(inner, TRUE);
    return inner;
}

int CVaroStatusBar::GripWidth(const RECT& inner) const
{
    if (!m_hWnd || !(GetStyle() & sizeGripStyle))
        return 0;
    CWnd* frame = VaroGetParentFrame(const_cast<CVaroStatusBar*>(this));
    if (frame && frame->IsZoomed())
        return 0;
    return std::min<int>(GetSystemMetrics(SM_CXVSCROLL) + 1, inner.bottom - inner.top);
}

void CVaroStatusBar::RecalcLayout()
{
    const RECT inner = InnerRect();
    gripWidth = GripWidth(inner);
    const int rightLimit = gripWidth > 0 ? inner.right - gripWidth : inner.right + rightBorder + 1;
    int spare = paneGap + (inner.right - gripWidth - inner.left);
    for (const CVaroStatusBarPaneInfo& pane : panes)
        spare -= ContentWidth(pane) + paneGap + panePadding;

    int x = inner.left;
    int lastRight = inner.left;
    BOOL stretched = FALSE;
    for (CVaroStatusBarPaneInfo& pane : panes) {
        if (x >= rightLimit) {
            SetRectEmpty(&pane.rect);
            continue;
        }
        int width = ContentWidth(pane);
        if ((pane.style & VARO_SBPS_STRETCH) && spare > 0 && !stretched) {
            width += spare;
            stretched = TRUE;
        }
        const int right = std::min(x + width + panePadding, rightLimit);
        pane.rect = {x, inner.top, right, inner.bottom};
        lastRight = right;
        x = right + paneGap;
    }
    if (gripWidth > 0)
        gripRect = {lastRight, inner.top,
                    lastRight + std::min<int>(gripWidth, topBorder + inner.bottom - inner.top), inner.bottom};
    else
        SetRectEmpty(&gripRect);
    UpdateTooltips();
    if (m_hWnd)
        Invalidate(FALSE);
}

SIZE CVaroStatusBar::CalcFixedLayout(BOOL, BOOL)
{
    int height = 0;
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ oldFont = SelectObject(dc, GetCurrentFont());
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);
    height = metrics.tmHeight;
    for (const CVaroStatusBarPaneInfo& pane : panes)
        height = std::max(height, pane.iconHeight);
    RECT insets = {};
    DeflateForBorders(insets, TRUE);
    return {32767, height + insets.top - insets.bottom + panePadding};
}

LRESULT CVaroStatusBar::OnPaintMessage()
{
    CPaintDC dc(this);
    CVaroMemDC buffer(dc.GetSafeHdc(), m_hWnd);
    DoPaint(buffer.GetDC());
    return 0;
}

void CVaroStatusBar::DoPaint(HDC dc)
{
    CVaroControlBar::DoPaint(dc);
    HGDIOBJ oldFont = SelectObject(dc, GetCurrentFont());
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldText = SetTextColor(dc, uiGlobals.colorButtonText);
    const COLORREF oldBack = SetBkColor(dc, uiGlobals.colorButtonFace);
    for (CVaroStatusBarPaneInfo& pane : panes)
        DrawPane(dc, pane);
    if (!IsRectEmpty(&gripRect))
        GetVisualManager()->OnDrawStatusBarSizeBox(dc, this, gripRect);
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldText);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
}

void CVaroStatusBar::DrawPane(HDC dc, CVaroStatusBarPaneInfo& pane)
{
    if (IsRectEmpty(&pane.rect) || !RectVisible(dc, &pane.rect))
        return;
    RECT rect = pane.rect;
    if (pane.backgroundColor != (COLORREF)-1) {
        SetBkColor(dc, pane.backgroundColor);
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    }
    GetVisualManager()->OnDrawStatusBarPaneBorder(dc, this, rect, pane.id, pane.style);
    if (!(pane.style & VARO_SBPS_NOBORDERS))
        InflateRect(&rect, -2, -1);
    if (pane.images && pane.iconWidth > 0) {
        const int top = std::max<int>(rect.top, (rect.top + rect.bottom - pane.iconHeight) / 2);
        ImageList_DrawEx(pane.images.get(), pane.currentFrame, dc, rect.left, top, pane.iconWidth, pane.iconHeight,
                         CLR_NONE, CLR_NONE, ILD_NORMAL);
    }
    if (pane.iconWidth > 0)
        rect.left += pane.iconWidth + panePadding;
    if (pane.progressTotal > 0) {
        InflateRect(&rect, -1, -1);
        const COLORREF color = pane.progressColor == (COLORREF)-1 ? uiGlobals.colorHighlight : pane.progressColor;
        GetVisualManager()->OnDrawStatusBarProgress(dc, this, rect, pane.progressTotal, pane.progressValue, color,
                                                    pane.progressEndColor, pane.progressTextColor, pane.percent);
        return;
    }
    if (!pane.text.empty() && pane.textWidth > 0) {
        SetTextColor(dc, GetVisualManager()->GetStatusBarPaneTextColor(this, &pane));
        DrawMeasuredText(dc, pane.text, rect);
    }
}

void CVaroStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    CVornStatusCmdUI update;
    update.bar = this;
    update.m_pOther = this;
    update.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int index = 0; index < GetCount(); ++index) {
        update.m_nID = panes[index].id;
        update.m_nIndex = static_cast<UINT>(index);
        update.DoUpdate(target, disableIfNoHandler);
    }
    CVaroControlBar::OnUpdateCmdUI(target, disableIfNoHandler);
}

INT_PTR CVaroStatusBar::OnToolHitTest(CPoint point, tagTOOLINFOA* info) const
{
    const INT_PTR hit = CVaroControlBar::OnToolHitTest(point, info);
    if (hit != -1)
        return hit;
    for (const CVaroStatusBarPaneInfo& pane : panes) {
        if (pane.tipText.empty() || !PtInRect(&pane.rect, point))
            continue;
        if (info) {
            info->hwnd = m_hWnd;
            info->uId = pane.id;
            info->rect = pane.rect;
            // The tooltip's owner frees the copy with free().
            info->lpszText = static_cast<LPSTR>(std::malloc(pane.tipText.size() + 1));
            if (info->lpszText)
                std::memcpy(info->lpszText, pane.tipText.c_str(), pane.tipText.size() + 1);
        }
        return pane.id;
    }
    return -1;
}

void CVaroStatusBar::OnDestroy()
{
    if (tooltip.m_hWnd)
        tooltip.DestroyWindow();
    tooltipToolCount = 0;
    for (int index = 0; index < GetCount(); ++index) {
        DropPaneContent(index);
        panes[index].tipText.clear();
    }
    CVaroControlBar::OnDestroy();
}

void CVaroStatusBar::OnSize(UINT type, int cx, int cy)
{
    CVaroControlBar::OnSize(type, cx, cy);
    RecalcLayout();
}

void CVaroStatusBar::OnSettingChange(UINT flags, LPCSTR section)
{
    CVaroBaseControlBar::OnSettingChange(flags, section);
    RecalcLayout();
}

LRESULT CVaroStatusBar::OnSetFont(HFONT newFont, BOOL redraw)
{
    font = newFont;
    RecalcLayout();
    if (redraw)
        InvalidateRectNow(InnerRect(), TRUE);
    return 0;
}

void CVaroStatusBar::OnTimer(UINT_PTR id)
{
    for (int index = 0; index < GetCount(); ++index) {
        CVaroStatusBarPaneInfo& pane = panes[index];
        if (pane.id != id || pane.frameCount <= 0)
            continue;
        pane.currentFrame = (pane.currentFrame + 1) % pane.frameCount;
        RECT icon = ContentRect(pane);
        icon.right = std::min<LONG>(icon.right, icon.left + pane.iconWidth);
        InvalidateRectNow(icon);
        // An open menu's shadow over the icon shows the new frame through it.
        if (CVaroPopupMenu::GetActivePopup()) {
            ClientToScreen(&icon);
            CVaroPopupMenu::UpdateAllShadows(&icon);
        }
        return;
    }
    CVaroControlBar::OnTimer(id);
}

void CVaroStatusBar::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (doubleClick) {
        for (const CVaroStatusBarPaneInfo& pane : panes) {
            if (!PtInRect(&pane.rect, point))
                continue;
            CWnd* target = GetOwner() ? GetOwner() : GetParent();
            if (target)
                target->PostMessage(WM_COMMAND, pane.id, 0);
            break;
        }
    }
    CVaroControlBar::OnLButtonDblClk(flags, point);
}

LRESULT CVaroStatusBar::OnNcHitTest(CPoint point)
{
    if (gripWidth > 0) {
        const RECT inner = InnerRect();
        RECT grip = inner;
        grip.left = inner.right - std::min<int>(gripWidth - 1, inner.bottom - inner.top);
        POINT client = point;
        ScreenToClient(&client);
        if (PtInRect(&grip, client))
            return (GetExStyle() & WS_EX_LAYOUTRTL) ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
    }
    return Default();
}

void CVaroStatusBar::OnSysCommand(UINT command, LPARAM lParam)
{
    if (gripWidth == 0 && (command & 0xFFF0) == SC_SIZE) {
        if (CFrameWnd* frame = VaroGetParentFrame(this)) {
            frame->SendMessage(WM_SYSCOMMAND, command, lParam);
            return;
        }
    }
    Default();
}

void CVaroStatusBar::OnStyleChanged(int which, LPSTYLESTRUCT styles)
{
    Default();
    if (which == GWL_STYLE && (styles->styleNew & sizeGripStyle) && !(styles->styleOld & sizeGripStyle))
        RecalcLayout();
}

LRESULT CVaroStatusBar::OnSetText(LPCSTR text)
{
    const int index = CommandToIndex(0);
    if (index < 0 || !SetPaneText(index, text, TRUE))
        return -1;
    return 0;
}

LRESULT CVaroStatusBar::OnGetText(WPARAM size, LPSTR buffer) const
{
    if (size == 0 || !buffer)
        return 0;
    const int index = CommandToIndex(0);
    const std::string text = index >= 0 ? panes[index].text : std::string();
    const size_t copied = std::min<size_t>(size - 1, text.size());
    std::memcpy(buffer, text.c_str(), copied);
    buffer[copied] = '\0';
    return static_cast<LRESULT>(copied + 1);
}

LRESULT CVaroStatusBar::OnGetTextLength() const
{
    const int index = CommandToIndex(0);
    return index >= 0 ? static_cast<LRESULT>(panes[index].text.size()) : 0;
}

void CVornStatusCmdUI::Enable(BOOL on)
{
    m_bEnableChanged = TRUE;
    const UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex));
    bar->SetPaneStyle(static_cast<int>(m_nIndex), on ? style & ~VARO_SBPS_DISABLED : style | VARO_SBPS_DISABLED);
}

void CVornStatusCmdUI::SetCheck(int check)
{
    const UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex));
    bar->SetPaneStyle(static_cast<int>(m_nIndex), check ? style | VARO_SBPS_POPOUT : style & ~VARO_SBPS_POPOUT);
}

void CVornStatusCmdUI::SetText(LPCSTR text)
{
    bar->SetPaneText(static_cast<int>(m_nIndex), text, TRUE);
}
