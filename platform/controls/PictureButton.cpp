#include "PictureButton.h"

#include "classlib/gdi/GdiHandle.h"

#include <algorithm>

CPictureButton::CPictureButton() : CControlBase(CLSID_PictureButton, DIID_IClickEvents, {80, 24}) {}

HRESULT CPictureButton::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IPictureButton)
        return Answer(static_cast<IPictureButton*>(this), object);
    return FindControlInterface(iid, object);
}

STDMETHODIMP CPictureButton::get_Caption(BSTR* caption)
{
    if (!caption)
        return E_POINTER;
    *caption = AnsiToBstr(m_caption);
    return *caption ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CPictureButton::put_Caption(BSTR caption)
{
    m_caption = BstrToAnsi(caption);
    if (Window())
        SetWindowTextA(Window(), m_caption.c_str());
    Redraw();
    return S_OK;
}

STDMETHODIMP CPictureButton::get_Align(LONG* align) { GET_VALUE(align, m_align); }

STDMETHODIMP CPictureButton::put_Align(LONG align)
{
    m_align = align;
    Redraw();
    return S_OK;
}

STDMETHODIMP CPictureButton::get_Enabled(VARIANT_BOOL* enabled) { GET_VALUE(enabled, m_enabled ? VARIANT_TRUE : VARIANT_FALSE); }

STDMETHODIMP CPictureButton::put_Enabled(VARIANT_BOOL enabled)
{
    m_enabled = enabled != VARIANT_FALSE;
    if (Window())
        EnableWindow(Window(), m_enabled);
    Redraw();
    return S_OK;
}

STDMETHODIMP CPictureButton::put_Picture(IPictureDisp* picture)
{
    m_picture.Release();
    if (picture) {
        const HRESULT result = picture->QueryInterface(IID_IPicture, reinterpret_cast<void**>(&m_picture));
        if (FAILED(result))
            return result;
    }
    Redraw();
    return S_OK;
}

STDMETHODIMP CPictureButton::get_BackColor(OLE_COLOR* color) { GET_VALUE(color, m_backColor); }

STDMETHODIMP CPictureButton::put_BackColor(OLE_COLOR color)
{
    m_backColor = color;
    Redraw();
    return S_OK;
}

STDMETHODIMP CPictureButton::get_Default(VARIANT_BOOL* on) { GET_VALUE(on, m_default ? VARIANT_TRUE : VARIANT_FALSE); }

STDMETHODIMP CPictureButton::put_Default(VARIANT_BOOL on)
{
    m_default = on != VARIANT_FALSE;
    Redraw();
    return S_OK;
}

STDMETHODIMP CPictureButton::get_HoverColor(OLE_COLOR* color) { GET_VALUE(color, m_hoverColor); }

STDMETHODIMP CPictureButton::put_HoverColor(OLE_COLOR color)
{
    m_hoverColor = color;
    Redraw();
    return S_OK;
}

void CPictureButton::OnCreated()
{
    SetWindowTextA(Window(), m_caption.c_str());
    EnableWindow(Window(), m_enabled);
}

SIZE CPictureButton::PictureSize() const
{
    OLE_HANDLE handle = 0;
    SHORT type = PICTYPE_NONE;
    BITMAP info = {};
    if (!m_picture || FAILED(m_picture->get_Type(&type)) || type != PICTYPE_BITMAP ||
        FAILED(m_picture->get_Handle(&handle)) ||
        !GetObjectA(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)), sizeof info, &info))
        return {0, 0};
    return {info.bmWidth, info.bmHeight};
}

void CPictureButton::DrawPicture(HDC dc, int x, const RECT& area) const
{
    OLE_HANDLE handle = 0;
    if (FAILED(m_picture->get_Handle(&handle)))
        return;
    HBITMAP bitmap = reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle));
    BITMAP info = {};
    if (!GetObjectA(bitmap, sizeof info, &info))
        return;
    const MemoryDcHandle source(CreateCompatibleDC(dc));
    if (!source.Get())
        return;
    const SelectedObject picture(source, bitmap);
    const int y = area.top + (area.bottom - area.top - info.bmHeight) / 2;
    // The pictures carry premultiplied alpha.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, static_cast<BYTE>(m_enabled ? 255 : 128), AC_SRC_ALPHA};
    if (info.bmBitsPixel != 32 ||
        !AlphaBlend(dc, x, y, info.bmWidth, info.bmHeight, source, 0, 0, info.bmWidth, info.bmHeight, blend))
        BitBlt(dc, x, y, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
}

void CPictureButton::OnDraw(HDC dc, const RECT& bounds)
{
    const bool hot = m_press.Hot() && m_enabled;
    FillSolid(dc, bounds, ResolveColor(hot ? m_hoverColor : m_backColor));
    RECT edge = bounds;
    DrawEdge(dc, &edge, m_press.Pressed() ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | (m_default ? BF_MONO : 0));
    // Inside the edge.
    RECT inner = bounds;
    InflateRect(&inner, -2, -2);
    if (m_press.Pressed())
        OffsetRect(&inner, 1, 1);

    // The picture and the caption stand side by side, the picture first, and
    // the pair is placed as the alignment asks; neither covers the other.
    const SelectedObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
    const SIZE picture = PictureSize();
    SIZE text = {0, 0};
    if (!m_caption.empty())
        GetTextExtentPoint32A(dc, m_caption.c_str(), static_cast<int>(m_caption.size()), &text);
    const int width = inner.right - inner.left;
    // The gap gives way before the caption is cut short.
    const int gap = picture.cx && text.cx ? std::clamp<int>(width - picture.cx - text.cx, 2, 6) : 0;
    const int pair = std::min<int>(picture.cx + gap + text.cx, width);
    const int left = m_align == 1 ? inner.left + 2 : m_align == 2 ? inner.right - 2 - pair : inner.left + (width - pair) / 2;
    if (picture.cx)
        DrawPicture(dc, std::max<int>(left, inner.left), inner);
    if (!m_caption.empty()) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(m_enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        RECT caption = inner;
        UINT align = m_align == 1 ? DT_LEFT : m_align == 2 ? DT_RIGHT : DT_CENTER;
        if (picture.cx) {
            caption.left = std::max<int>(left + picture.cx + gap, inner.left);
            align = DT_LEFT;
        }
        DrawTextA(dc, m_caption.c_str(), -1, &caption, align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
}

LRESULT CPictureButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    if (message == WM_ENABLE) {
        m_enabled = wParam != FALSE;
        Redraw();
        handled = false;
        return 0;
    }
    if (m_press.Follow(Window(), message, wParam, lParam, handled) && m_enabled)
        Fire(1);
    return 0;
}
