#include "frames/HeaderCtrl.h"

#include <algorithm>

#include "classlib/dialogs/Dialog.h"
#include "classlib/gdi/PaintDC.h"
#include "commandbars/MouseLeave.h"
#include "theme/GlobalData.h"
#include "theme/MemDC.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNAMIC(CVaroHeaderCtrl, CHeaderCtrl)

BEGIN_MESSAGE_MAP(CVaroHeaderCtrl, CHeaderCtrl)
    AFX_WM(WM_ERASEBKGND, AFX_WM_RESULT(TRUE))
    AFX_WM(WM_PAINT, AFX_WM_RESULT(self->OnPaintMessage()))
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_WM_CREATE()
    ON_WM_MOUSELEAVE()
    AFX_WM(WM_SETFONT, AFX_WM_RESULT(self->OnSetFont(reinterpret_cast<HFONT>(a.wParam), LOWORD(a.lParam))))
END_MESSAGE_MAP()

namespace {

constexpr int textInset = 5;
constexpr int arrowInset = 5;
// The arrow is shortened by this share of its box's width at top and bottom.
constexpr double arrowShrink = 0.134;

} // namespace

int CVaroHeaderCtrl::GetColumnState(int column) const
{
    const auto found = sortStates.find(column);
    return found == sortStates.end() ? 0 : found->second;
}

void CVaroHeaderCtrl::SetSortColumn(int column, BOOL ascending, BOOL add)
{
    if (column < 0) {
        sortStates.clear();
        return;
    }
    if (!(add && multipleSort))
        sortStates.clear();
    sortStates[column] = ascending ? 1 : -1;
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CVaroHeaderCtrl::PreSubclassWindow()
{
    CHeaderCtrl::PreSubclassWindow();
    CheckDialogParent();
}

int CVaroHeaderCtrl::OnCreate(LPCREATESTRUCTA create)
{
    const int result = CHeaderCtrl::OnCreate(create);
    CheckDialogParent();
    return result;
}

void CVaroHeaderCtrl::CheckDialogParent()
{
    inDialog = FALSE;
    for (CWnd* parent = GetParent(); parent && parent->m_hWnd; parent = parent->GetParent())
        if (parent->IsKindOf(RUNTIME_CLASS(CDialog))) {
            inDialog = TRUE;
            return;
        }
}

HFONT CVaroHeaderCtrl::SelectFont(HDC dc) const
{
    HFONT chosen = font ? font
                   : inDialog ? static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))
                              : uiGlobals.fontRegular.Get();
    return static_cast<HFONT>(SelectObject(dc, chosen));
}

LRESULT CVaroHeaderCtrl::OnPaintMessage()
{
    CPaintDC dc(this);
    CVaroMemDC buffer(dc.GetSafeHdc(), m_hWnd);
    DoPaint(buffer.GetDC());
    return 0;
}

void CVaroHeaderCtrl::DoPaint(HDC dc)
{
    RECT client;
    GetClientRect(&client);
    OnFillBackground(dc);
    HFONT oldFont = SelectFont(dc);
    SetTextColor(dc, uiGlobals.colorButtonText);
    SetBkMode(dc, TRANSPARENT);

    int pressedItem = -1;
    if (pressedDown) {
        HDHITTESTINFO hit = {};
        GetCursorPos(&hit.pt);
        ScreenToClient(&hit.pt);
        pressedItem = HitTest(&hit);
    }
    RECT item = {client.left, client.top, client.left, client.bottom};
    const int count = GetItemCount();
    for (int index = 0; index < count; ++index) {
        GetItemRect(index, &item);
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, item.left, item.top, item.right, item.bottom);
        OnDrawItem(dc, index, item, index == pressedItem, index == hotItem);
        RestoreDC(dc, saved);
    }
    const RECT rest = {count > 0 ? item.right : client.left, client.top, client.right + 1, client.bottom};
    OnDrawItem(dc, -1, rest, FALSE, FALSE);
    SelectObject(dc, oldFont);
}

void CVaroHeaderCtrl::OnFillBackground(HDC dc)
{
    RECT client;
    GetClientRect(&client);
    GetVisualManager()->OnFillHeaderCtrlBackground(this, dc, client);
}

void CVaroHeaderCtrl::OnDrawSortArrow(HDC dc, RECT rect)
{
    GetVisualManager()->OnDrawHeaderCtrlSortArrow(this, dc, rect, drawAscending);
}

RECT CVaroHeaderCtrl::SortArrowBox(RECT& rect, BOOL pressed) const
{
    RECT box = rect;
    InflateRect(&box, -arrowInset, -arrowInset);
    box.left = box.right - (box.bottom - box.top);
    if (pressed) {
        ++box.right;
        ++box.bottom;
    }
    const int shrink = static_cast<int>((box.right - box.left) * arrowShrink);
    box.top += shrink;
    box.bottom -= shrink;
    rect.right = box.left - 1;
    return box;
}

void CVaroHeaderCtrl::OnDrawItem(HDC dc, int item, RECT rect, BOOL pressed, BOOL hot)
{
    GetVisualManager()->OnDrawHeaderCtrlBorder(this, dc, rect, pressed, hot);
    if (item < 0)
        return;
    if (const int state = GetColumnState(item)) {
        const RECT box = SortArrowBox(rect, pressed);
        drawAscending = state > 0;
        OnDrawSortArrow(dc, box);
    }

    char text[256] = {};
    HDITEMA info = {};
    info.mask = HDI_TEXT | HDI_FORMAT | HDI_BITMAP | HDI_IMAGE;
    info.pszText = text;
    info.cchTextMax = 255;
    if (!GetItem(item, &info))
        return;
    const int height = rect.bottom - rect.top;
    HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessage(HDM_GETIMAGELIST));
    if ((info.fmt & HDF_IMAGE) && info.iImage >= 0 && images) {
        int width = 0, imageHeight = 0;
        ImageList_GetIconSize(images, &width, &imageHeight);
        ImageList_Draw(images, info.iImage, dc, rect.left + 1, rect.top + (height - imageHeight) / 2, ILD_NORMAL);
        rect.left += width + 1;
    }
    if ((info.fmt & (HDF_BITMAP | HDF_BITMAP_ON_RIGHT)) && info.hbm) {
        BITMAP bitmap = {};
        GetObjectA(info.hbm, sizeof bitmap, &bitmap);
        const int top = rect.top + std::max<int>(0, (height - bitmap.bmHeight) / 2);
        const BOOL onRight = (info.fmt & HDF_BITMAP_ON_RIGHT) != 0;
        const int left = onRight ? rect.right - 1 - bitmap.bmWidth : rect.left + 1;
        DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(info.hbm), 0, left, top, bitmap.bmWidth,
                   bitmap.bmHeight, DST_BITMAP | DSS_NORMAL);
        if (onRight)
            rect.right -= bitmap.bmWidth + 1;
        else
            rect.left += bitmap.bmWidth + 1;
    }
    if (info.fmt & HDF_STRING) {
        InflateRect(&rect, -textInset, 0);
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
        if ((info.fmt & HDF_JUSTIFYMASK) == HDF_CENTER)
            format |= DT_CENTER;
        else if ((info.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT)
            format |= DT_RIGHT;
        DrawTextA(dc, text, -1, &rect, format);
    }
}

void CVaroHeaderCtrl::SetHotItem(int item)
{
    if (item == hotItem)
        return;
    hotItem = item;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CVaroHeaderCtrl::OnMouseMove(UINT flags, CPoint point)
{
    if (!(flags & MK_LBUTTON)) {
        HDHITTESTINFO hit = {};
        hit.pt = point;
        const int item = HitTest(&hit);
        if (!tracking) {
            TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, m_hWnd, 0};
            tracking = TrackMouseLeave(track);
        }
        SetHotItem((hit.flags & HHT_ONHEADER) ? item : -1);
    }
    Default();
}

void CVaroHeaderCtrl::OnMouseLeave()
{
    tracking = FALSE;
    SetHotItem(-1);
}

void CVaroHeaderCtrl::OnCancelMode()
{
    Default();
    SetHotItem(-1);
}

void CVaroHeaderCtrl::OnLButtonDown(UINT, CPoint)
{
    pressedDown = TRUE;
    Default();
}

void CVaroHeaderCtrl::OnLButtonUp(UINT, CPoint)
{
    pressedDown = FALSE;
    Default();
}

LRESULT CVaroHeaderCtrl::OnSetFont(HFONT newFont, BOOL redraw)
{
    font = newFont;
    const LRESULT result = Default();
    if (redraw) {
        Invalidate();
        UpdateWindow();
    }
    return result;
}
