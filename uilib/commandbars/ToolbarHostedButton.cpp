#include "commandbars/ToolbarHostedButton.h"

#include <algorithm>

#include "classlib/controls/ToolTipCtrl.h"
#include "commandbars/ToolBar.h"
#include "theme/GlobalData.h"
#include "theme/PaintHelpers.h"

IMPLEMENT_DYNAMIC(CVaroToolbarHostedButton, CVaroToolbarButton)

CVaroToolbarHostedButton::CVaroToolbarHostedButton(UINT command, int imageIndex, int buttonWidth)
    : CVaroToolbarButton(command, imageIndex), width(buttonWidth == 0 ? 150 : buttonWidth)
{
}

void CVaroToolbarHostedButton::OnSize(int newWidth)
{
    width = newWidth;
    rect.right = rect.left + width;
    PlaceWindows();
}

BOOL CVaroToolbarHostedButton::IsDisabledNow() const
{
    return CVaroToolBar::IsCustomizeMode() ? !IsEditable() : (style & VARO_TBBS_DISABLED) != 0;
}

void CVaroToolbarHostedButton::MeasureTextBelow(HDC dc, SIZE defaultSize)
{
    textBoxSize = {};
    if (!textBelow || text.empty())
        return;
    RECT box = {0, 0, width, defaultSize.cy};
    DrawTextA(dc, text.c_str(), -1, &box, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    textBoxSize = {box.right - box.left, box.bottom - box.top};
}

void CVaroToolbarHostedButton::DrawTextBelow(HDC dc, const RECT& area, int windowBottom, BOOL highlighted,
                                             COLORREF normalColor) const
{
    if (!ShowsTextBelow())
        return;
    const COLORREF color = IsDisabledNow() ? uiGlobals.colorGrayText
                           : highlighted   ? CVaroToolBar::GetTextColor()
                                           : normalColor;
    RECT box = area;
    box.top = (windowBottom + area.bottom - textBoxSize.cy) / 2;
    SetTextColor(dc, color);
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text.c_str(), -1, &box, DT_SINGLELINE | DT_CENTER);
}

void CVaroToolbarHostedButton::CopyFrom(const CVaroToolbarButton& other)
{
    CVaroToolbarButton::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CVaroToolbarHostedButton*>(&other)) {
        width = source->width;
        contextMenuId = source->contextMenuId;
    }
}

ArchiveButton CVaroToolbarHostedButton::ToArchive() const
{
    ArchiveButton archived = CVaroToolbarButton::ToArchive();
    archived.width = width;
    archived.contextMenuId = contextMenuId;
    return archived;
}

void CVaroToolbarHostedButton::FromArchive(const ArchiveButton& archived)
{
    CVaroToolbarButton::FromArchive(archived);
    width = archived.width;
    rect.right = rect.left + width;
    contextMenuId = archived.contextMenuId;
}

void CVaroToolbarHostedButton::AddWindowTool(CToolTipCtrl& tooltip, CWnd* window, const std::string& tip) const
{
    if (!window || !window->GetSafeHwnd())
        return;
    tooltip.DelTool(window);
    tooltip.AddTool(window, tip.c_str());
}

std::string CVaroToolbarHostedButton::ToolTipText(const std::string& given) const
{
    std::string custom;
    return GetCustomToolTipText(custom) ? custom : given;
}

RECT CVaroToolbarHostedButton::DrawFaceInCustomizeList(HDC dc, RECT row, BOOL selected, int minWidth, int inset)
{
    const int used = CVaroToolbarButton::DrawInCustomizeList(dc, row, selected);
    RECT face = row;
    face.left = row.right - std::max<int>(minWidth, row.right - row.left - used - 10);
    InflateRect(&face, -inset, -inset);
    FillRect(dc, &face, uiGlobals.brushWindow);
    FrameWithColor(dc, face, uiGlobals.colorBarShadow);
    return face;
}
