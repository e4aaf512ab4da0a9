#include "docking/CaptionButton.h"

#include "theme/MenuImages.h"
#include "theme/VisualManager.h"

namespace {

// Margins of the glyph inside a caption button.
constexpr int imageMarginX = 3;
constexpr int imageMarginY = 4;

} // namespace

CVaroCaptionButton::CVaroCaptionButton(int code, BOOL left) : leftAlign(left), hitCode(code)
{
    switch (code) {
    case VARO_HTAUTOHIDE:
        // Upright while the pane is pinned in place; laid down while it hides on its strip.
        imageHorizontal = imageVertical = CVaroMenuImages::PinVert;
        imageMaximized = CVaroMenuImages::PinHorz;
        break;
    case VARO_HTMENU:
    case VARO_HTCAPTIONMENU:
        imageHorizontal = imageVertical = imageMaximized = CVaroMenuImages::ArrowDown;
        break;
    default:
        imageHorizontal = imageVertical = imageMaximized = CVaroMenuImages::Close;
        break;
    }
}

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

void CVaroCaptionButton::OnDraw(HDC dc, BOOL active, BOOL horizontal, BOOL checked, BOOL disabled)
{
    if (hidden)
        return;
    GetVisualManager()->OnDrawCaptionButton(dc, this, active, horizontal, checked, disabled);
}
