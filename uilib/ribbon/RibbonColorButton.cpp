#include "ribbon/RibbonColorButton.h"

#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/GdiHandle.h"
#include "frames/FrameImpl.h"
#include "panes/ColorBar.h"
#include "panes/ColorMenuButton.h"
#include "panes/ColorPopup.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonCategory.h"
#include "ribbon/RibbonPanelMenuBar.h"
#include "ribbon/RibbonScale.h"
#include "theme/DrawManager.h"
#include "theme/GlobalData.h"

IMPLEMENT_DYNCREATE(CVaroRibbonColorButton, CVaroRibbonButton)

CVaroRibbonColorButton::CVaroRibbonColorButton()
{
    split = TRUE;
    CVaroColorBar::InitColors(nullptr, colors);
}

CVaroRibbonColorButton::CVaroRibbonColorButton(UINT command, const char* text, int smallImage, int largeImage,
                                               COLORREF colour)
    : CVaroRibbonButton(command, text, smallImage, largeImage), color(colour)
{
    split = TRUE;
    CVaroColorBar::InitColors(nullptr, colors);
}

CVaroRibbonColorButton::~CVaroRibbonColorButton() = default;

int CVaroRibbonColorButton::StripHeight()
{
    return RibbonScaled(4);
}

void CVaroRibbonColorButton::DrawImage(HDC dc, int type, RECT where)
{
    RECT raised = where;
    OffsetRect(&raised, 0, -1);
    CVaroRibbonButton::DrawImage(dc, type, raised);
    const RECT strip = {where.left, where.bottom - StripHeight(), where.right, where.bottom};
    const COLORREF shown = disabled ? uiGlobals.colorButtonShadow : color == (COLORREF)-1 ? automaticColor : color;
    if (uiGlobals.drawOnGlass) {
        RECT inner = strip;
        InflateRect(&inner, -1, -1);
        CVaroDrawManager(dc).DrawRect(inner, shown, (COLORREF)-1);
        return;
    }
    BrushHandle brush(CreateSolidBrush(0x02000000 | shown));
    const SelectedObject selectedBrush(dc, brush), pen(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, strip.left, strip.top, strip.right + 1, strip.bottom + 1);
}

void CVaroRibbonColorButton::OpenPopup()
{
    CVaroRibbonBar* bar = FindOwningRibbonBar();
    CWnd* host = parentMenuBar ? static_cast<CWnd*>(parentMenuBar) : bar;
    if (disabled || !bar || !bar->GetSafeHwnd() || !host || !host->GetSafeHwnd())
        return;
    std::vector<COLORREF> documentColors;
    if (showDocumentColors)
        if (CFrameWnd* frame = VaroGetParentFrame(bar); frame && frame->GetSafeHwnd())
            frame->GetTopLevelFrame()->SendMessage(CVaroColorMenuButton::GetDocumentColorsMessage(), id,
                                                   reinterpret_cast<LPARAM>(&documentColors));
    RECT screen = rect;
    host->ClientToScreen(&screen);
    auto* popup = new CColorPopup(this, colors, color, showAutomatic ? automaticLabel.c_str() : nullptr,
                                  showOther ? otherLabel.c_str() : nullptr,
                                  showDocumentColors ? documentLabel.c_str() : nullptr, documentColors, columns,
                                  automaticColor, id);
    const BOOL rightToLeft = (bar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (!popup->Create(bar, rightToLeft ? screen.right : screen.left, screen.bottom, nullptr, FALSE, TRUE))
        return;
    if (parentCategory)
        parentCategory->SetHighlightedPanel(nullptr, {-1, -1});
    SetDroppedDown(popup);
}

void CVaroRibbonColorButton::UpdateColor(COLORREF chosen)
{
    if (chosen == color)
        return;
    color = chosen;
    if (CVaroRibbonBar* bar = FindOwningRibbonBar()) {
        std::vector<CVaroBaseRibbonElement*> twins;
        bar->CollectByID(id, twins);
        for (CVaroBaseRibbonElement* element : twins)
            if (auto* twin = dynamic_cast<CVaroRibbonColorButton*>(element); twin && twin != this) {
                twin->color = chosen;
                twin->Redraw();
            }
    }
    RaiseCommand(FALSE);
    if (parentMenuBar) {
        if (CWnd* popup = parentMenuBar->GetParent(); popup && popup->GetSafeHwnd())
            popup->PostMessage(WM_CLOSE);
    } else {
        Redraw();
    }
}

BOOL CVaroRibbonColorButton::OnKey(BOOL menuKey)
{
    if (!IsOnScreen())
        return CVaroRibbonButton::OnKey(menuKey);
    if (CVaroRibbonBar* bar = FindOwningRibbonBar())
        bar->HideKeyTips();
    OpenPopup();
    return TRUE;
}

void CVaroRibbonColorButton::CopyFrom(const CVaroBaseRibbonElement& from)
{
    CVaroRibbonButton::CopyFrom(from);
    const auto* other = dynamic_cast<const CVaroRibbonColorButton*>(&from);
    if (!other)
        return;
    color = other->color;
    automaticColor = other->automaticColor;
    colors = other->colors;
    columns = other->columns;
    showAutomatic = other->showAutomatic;
    showOther = other->showOther;
    showDocumentColors = other->showDocumentColors;
    automaticLabel = other->automaticLabel;
    otherLabel = other->otherLabel;
    documentLabel = other->documentLabel;
}
