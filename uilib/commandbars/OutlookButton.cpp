#include "commandbars/OutlookButton.h"

#include <algorithm>

#include "commandbars/ToolBar.h"
#include "panes/OutlookBarPane.h"
#include "theme/DrawManager.h"
#include "theme/GlobalData.h"
#include "theme/ToolBarImages.h"
#include "theme/VisualManager.h"

IMPLEMENT_SERIAL(CVaroOutlookButton, CVaroToolbarButton, 1)

namespace {

constexpr UINT measureFlags = DT_CALCRECT | DT_WORDBREAK;

SIZE MeasureText(HDC dc, const std::string& label, RECT box)
{
    DrawTextA(dc, label.c_str(), -1, &box, measureFlags);
    return {box.right - box.left, box.bottom - box.top};
}

} // namespace

BOOL CVaroOutlookButton::CanBeDropped(CVaroToolBar* bar) const
{
    return bar && bar->IsKindOf(RUNTIME_CLASS(CVaroOutlookBarPane));
}

ArchiveButton CVaroOutlookButton::ToArchive() const
{
    ArchiveButton archived = CVaroToolbarButton::ToArchive();
    archived.kind = ArchiveButtonKind::Outlook;
    return archived;
}

void CVaroOutlookButton::OnParentChanged(CWnd* parent)
{
    CVaroToolbarButton::OnParentChanged(parent);
    pane = parent && parent->IsKindOf(RUNTIME_CLASS(CVaroOutlookBarPane)) ? static_cast<CVaroOutlookBarPane*>(parent)
                                                                          : nullptr;
}

BOOL CVaroOutlookButton::HighlightsWithPainter() const
{
    return pane && pane->highlightWithPainter;
}

COLORREF CVaroOutlookButton::TextColor(BOOL highlighted)
{
    const BOOL systemColors = pane && pane->systemColors;
    if (IsDisabled() && systemColors)
        return GetSysColor(COLOR_GRAYTEXT);
    if (!IsDisabled() && pane && pane->textColor != static_cast<COLORREF>(-1))
        return pane->textColor;
    if (!IsDisabled() && systemColors)
        return GetSysColor(COLOR_WINDOWTEXT);
    return GetVisualManager()->GetToolbarButtonTextColor(this, highlighted ? ButtonsIsHighlighted : ButtonsIsRegular);
}

void CVaroOutlookButton::SetImage(int index)
{
    image = index;
}

SIZE CVaroOutlookButton::CalculateSize(HDC dc, SIZE defaultSize, BOOL onHorizontalPage)
{
    horizontal = onHorizontalPage;
    const std::string label = DisplayText(text);
    if (!onHorizontalPage) {
        SIZE spaces = {};
        GetTextExtentPoint32A(dc, "   ", 3, &spaces);
        const int available = defaultSize.cx - spaces.cx;
        SIZE measured = {available, 0};
        if (textBelow && !label.empty())
            measured = MeasureText(dc, label, {0, 0, available, 1});
        wrapText = measured.cx <= defaultSize.cx;
        return {std::max<int>(minWidth + 4, std::min<int>(defaultSize.cx, measured.cx)),
                defaultSize.cy + measured.cy + 10};
    }
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    RECT box = {0, 0, 0, defaultSize.cy};
    SIZE measured = {0, defaultSize.cy};
    if (textBelow && !label.empty()) {
        // Widen the box until the text fits on one line or no longer needs the height.
        do {
            ++box.right;
            measured = MeasureText(dc, label, box);
        } while (measured.cy > metrics.tmHeight && measured.cy > defaultSize.cy);
    }
    wrapText = TRUE;
    return {measured.cx + defaultSize.cx + 10, std::max<int>(minHeight, std::min<int>(defaultSize.cy, measured.cy))};
}

void CVaroOutlookButton::OnDraw(HDC dc, RECT area, CVaroToolBarImages* images, BOOL onHorizontalPage,
                                BOOL customizeMode, BOOL highlighted, BOOL, BOOL)
{
    CVaroVisualManager* look = GetVisualManager();
    const BOOL pressed = (style & VARO_TBBS_PRESSED) && highlighted && !customizeMode;
    RECT textBox = area;
    if (extraSize) {
        const SIZE extra = look->GetButtonExtraBorder();
        InflateRect(&area, -(extra.cx / 2 + 1), -(extra.cy / 2 + 1));
        OffsetRect(&textBox, onHorizontalPage ? extra.cx : 0, onHorizontalPage ? 0 : extra.cy);
    }
    textBox.top = area.top + 5;
    const std::string label = DisplayText(text);
    RECT frame = {};
    if (images && GetImage() >= 0) {
        const SIZE imageSize = images->GetImageSize();
        POINT at;
        if (onHorizontalPage) {
            textBox.left = area.left + imageSize.cx + 10;
            const SIZE measured = MeasureText(dc, label, {0, 0, textBox.right - textBox.left, 1});
            textBox.top = (area.top + area.bottom - measured.cy) / 2;
            at = {area.left + 5, (area.top + area.bottom - imageSize.cy) / 2};
        } else {
            textBox.top = area.top + imageSize.cy + 7;
            at = {(area.left + area.right - imageSize.cx) / 2, area.top + 5};
        }
        frame = {at.x - 2, at.y - 2, at.x + imageSize.cx + 2, at.y + imageSize.cy + 2};
        if (HighlightsWithPainter()) {
            if (highlighted && !customizeMode)
                CVaroDrawManager(dc).HighlightRect(frame, 85);
        } else {
            RECT fill = frame;
            if (extraSize) {
                const SIZE extra = look->GetButtonExtraBorder();
                InflateRect(&fill, -(extra.cx / 2 - 1), -(extra.cy / 2 - 1));
            }
            FillInterior(dc, fill, highlighted && !customizeMode);
        }
        images->Draw(dc, at.x + (pressed ? 1 : 0), at.y + (pressed ? 1 : 0), GetImage(), FALSE, IsDisabled());
    } else if (highlighted && !customizeMode && HighlightsWithPainter()) {
        CVaroDrawManager(dc).HighlightRect(area, 85);
    }
    if (!customizeMode && !IsRectEmpty(&frame) &&
        (highlighted || (style & (VARO_TBBS_CHECKED | VARO_TBBS_PRESSED)))) {
        const BOOL down = (style & VARO_TBBS_CHECKED) || ((style & VARO_TBBS_PRESSED) && highlighted);
        look->OnDrawButtonBorder(dc, this, frame, down ? ButtonsIsPressed : ButtonsIsHighlighted);
    }
    if (!textBelow || label.empty())
        return;
    SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, TextColor(highlighted));
    RECT shown = textBox;
    DrawTextA(dc, label.c_str(), -1, &shown, wrapText ? DT_CENTER | DT_WORDBREAK : DT_WORDBREAK | DT_END_ELLIPSIS);
}
