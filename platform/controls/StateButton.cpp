#include "StateButton.h"

#include "classlib/gdi/GdiHandle.h"

void DrawStateButton(HDC dc, const RECT& bounds, StateLook look, const std::string& caption, bool on, bool pressed,
                     bool enabled)
{
    RECT text = bounds;
    if (look == StateLook::Toggle) {
        FillSolid(dc, bounds, GetSysColor(on ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE));
        RECT edge = bounds;
        DrawEdge(dc, &edge, on || pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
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
    DrawTextA(dc, caption.c_str(), -1, &text,
              (look == StateLook::Toggle ? DT_CENTER : DT_LEFT) | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}
