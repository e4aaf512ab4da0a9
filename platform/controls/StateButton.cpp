#include "StateButton.h"

#include "classlib/gdi/GdiHandle.h"

#include <algorithm>

void DrawStateButton(HDC dc, const RECT& bounds, StateLook look, const std::string& caption, bool on, bool pressed,
                     bool enabled)
{
    RECT text = bounds;
    UINT align = DT_LEFT;
    if (look == StateLook::Toggle) {
        FillSolid(dc, bounds, GetSysColor(on ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE));
        RECT edge = bounds;
        DrawEdge(dc, &edge, on || pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        // Inside the edge, with a little air.
        InflateRect(&text, -4, -2);
        align = DT_CENTER;
    } else {
        FillSolid(dc, bounds, GetSysColor(look == StateLook::Header ? COLOR_ACTIVECAPTION : COLOR_BTNFACE));
        const int size = 13;
        const int top = (bounds.top + bounds.bottom - size) / 2;
        RECT box = {bounds.left + 2, top, bounds.left + 2 + size, top + size};
        DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | (on ? DFCS_CHECKED : 0) | (pressed ? DFCS_PUSHED : 0));
        text.left = box.right + 4;
    }
    SetBkMode(dc, TRANSPARENT);
    const int colour = !enabled ? COLOR_GRAYTEXT : look == StateLook::Header ? COLOR_CAPTIONTEXT : COLOR_BTNTEXT;
    SetTextColor(dc, GetSysColor(colour));
    const SelectedObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
    // A caption may be a sentence: it takes as many lines as it needs,
    // centred as a whole.
    RECT needed = text;
    DrawTextA(dc, caption.c_str(), -1, &needed, align | DT_WORDBREAK | DT_CALCRECT);
    text.top += std::max<LONG>(0, (text.bottom - text.top) - (needed.bottom - needed.top)) / 2;
    DrawTextA(dc, caption.c_str(), -1, &text, align | DT_WORDBREAK | DT_END_ELLIPSIS);
}
