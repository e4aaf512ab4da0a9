#include "commandbars/ToolbarHostedButton.h"

#include "commandbars/ToolBar.h"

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
