#include "CaptionControl.h"

#include "classlib/gdi/GdiHandle.h"

#include <algorithm>
#include <cstdlib>
#include <windowsx.h>

CCaptionControl::CCaptionControl() : CControlBase(CLSID_CaptionControl, DIID_ICaptionControlEvents, {300, 40}) {}

HRESULT CCaptionControl::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_ICaptionControl)
        return Answer(static_cast<ICaptionControl*>(this), object);
    return FindControlInterface(iid, object);
}

STDMETHODIMP CCaptionControl::AddItem(BSTR caption)
{
    m_items.push_back(BstrToAnsi(caption));
    Redraw();
    return S_OK;
}

STDMETHODIMP CCaptionControl::get_Selection(LONG* index) { GET_VALUE(index, m_selection); }

STDMETHODIMP CCaptionControl::put_Selection(LONG index)
{
    if (index < -1 || index >= static_cast<LONG>(m_items.size()))
        return E_INVALIDARG;
    m_selection = index;
    Redraw();
    return S_OK;
}

STDMETHODIMP CCaptionControl::get_BackColor(OLE_COLOR* color) { GET_VALUE(color, m_backColor); }

STDMETHODIMP CCaptionControl::put_BackColor(OLE_COLOR color)
{
    m_backColor = color;
    Redraw();
    return S_OK;
}

namespace {

// The line the steps stand on: the text with some air, at the top.
LONG BandHeight(const RECT& bounds)
{
    LOGFONTA font = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    return std::min<LONG>(bounds.bottom - bounds.top, std::abs(font.lfHeight) + 8);
}

} // namespace

RECT CCaptionControl::ItemRect(size_t index, const RECT& bounds) const
{
    const LONG count = static_cast<LONG>(m_items.size());
    const LONG width = bounds.right - bounds.left;
    return {bounds.left + static_cast<LONG>(index) * width / count, bounds.top,
            bounds.left + static_cast<LONG>(index + 1) * width / count, bounds.top + BandHeight(bounds)};
}

void CCaptionControl::OnDraw(HDC dc, const RECT& bounds)
{
    const COLORREF back = ResolveColor(m_backColor);
    FillSolid(dc, bounds, back);
    SetBkMode(dc, TRANSPARENT);
    const SelectedObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
    // Light text on a dark band; on a light one (a dialog's face) dark text.
    const bool lightBack = GetRValue(back) * 299 + GetGValue(back) * 587 + GetBValue(back) * 114 > 160 * 1000;
    const COLORREF strong = lightBack ? GetSysColor(COLOR_BTNTEXT) : RGB(255, 255, 255);
    const COLORREF weak = lightBack ? GetSysColor(COLOR_GRAYTEXT) : RGB(180, 200, 225);
    for (size_t i = 0; i < m_items.size(); ++i) {
        RECT item = ItemRect(i, bounds);
        const bool selected = static_cast<LONG>(i) == m_selection;
        if (selected) {
            RECT band = {item.left, item.bottom - 4, item.right, item.bottom};
            FillSolid(dc, band, strong);
        }
        SetTextColor(dc, selected ? strong : weak);
        DrawTextA(dc, m_items[i].c_str(), -1, &item, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
}

LRESULT CCaptionControl::OnMessage(UINT message, WPARAM, LPARAM lParam, bool& handled)
{
    if (message != WM_LBUTTONUP || m_items.empty()) {
        handled = false;
        return 0;
    }
    const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const RECT client = ClientRect();
    for (size_t i = 0; i < m_items.size(); ++i) {
        RECT item = ItemRect(i, client);
        if (PtInRect(&item, point)) {
            Fire(1, {VariantShort(static_cast<SHORT>(i))});
            break;
        }
    }
    return 0;
}
