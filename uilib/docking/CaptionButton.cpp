#include "docking/CaptionButton.h"

#include "theme/MenuImages.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNAMIC(CVaroCaptionButton, CObject)

namespace {

// Margins of the glyph inside a caption button.
constexpr int imageMarginX = 3;
constexpr int imageMarginY = 4;

} // namespace

CVaroCaptionButton::CVaroCaptionButton(int code, BOOL left) : leftAlign(left), hitCode(code) {}

SIZE CVaroCaptionButton::GetImageSize()
{
    CVaroMenuImages::Initialize();
    return CVaroMenuImages::Size();
}

SIZE CVaroCaptionButton::GetSize()
{
    const SIZE image = GetImageSize();
    const SIZE extra = GetVisualManager()->GetCaptionButtonExtraBorder();
    return {image.cx + 2 * imageMarginX + extra.cx, image.cy + 2 * imageMarginY + extra.cy};
}

void CVaroCaptionButton::Move(POINT topLeft, BOOL hide)
{
    const SIZE size = GetSize();
    rect = {topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy};
    hidden = hide;
}

RECT CVaroCaptionButton::GetRect() const
{
    if (hidden)
        return {rect.left, rect.top, rect.left, rect.top};
    return rect;
}

int CVaroCaptionButton::GetIconID(BOOL horizontal, BOOL maximized) const
{
    switch (hitCode) {
    case VARO_HTMENU:
        if (horizontal)
            return maximized ? CVaroMenuImages::ArrowLeft : CVaroMenuImages::ArrowRight;
        return maximized ? CVaroMenuImages::ArrowDownLarge : CVaroMenuImages::ArrowUp;
    case VARO_HTAUTOHIDE:
        return maximized ? CVaroMenuImages::PinHorz : CVaroMenuImages::PinVert;
    case VARO_HTCLOSE:
    case VARO_HTCLOSE_MINIFRAME:
        return CVaroMenuImages::Close;
    case VARO_HTTASKS_BACK:
        return CVaroMenuImages::Left;
    case VARO_HTTASKS_FORWARD:
        return CVaroMenuImages::Right;
    case VARO_HTCAPTIONMENU:
        return CVaroMenuImages::ArrowDownLarge;
    default:
        // Frame buttons are drawn by the look in its own way.
        return -1;
    }
}

void CVaroCaptionButton::OnDraw(HDC dc, BOOL active, BOOL, BOOL maximized, BOOL disabled)
{
    if (hidden)
        return;
    GetVisualManager()->OnDrawCaptionButton(dc, this, active, FALSE, maximized, disabled || !enabled, -1);
}
