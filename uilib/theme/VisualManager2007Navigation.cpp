// The bitmap look: the navigation bar's page buttons, splitter and caption,
// separator tasks of the tasks pane, and the list control's header cells.
#include "panes/Panes.h"
#include "frames/ListCtrl.h"
#include "planner/PlannerViews.h"
#include "theme/DrawManager.h"
#include "theme/GlobalData.h"
#include "theme/LookPainting.h"
#include "theme/VisualManager2007.h"

void CVaroVisualManager2007::OnFillOutlookPageButton(HDC dc, RECT rect, BOOL highlighted, BOOL pressed,
                                                     COLORREF& textColor)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnFillOutlookPageButton(dc, rect, highlighted, pressed, textColor);
        return;
    }
    if (m_ctrlOutlookPageButtonBack.IsLoaded())
        m_ctrlOutlookPageButtonBack.Draw(dc, rect, pressed ? (highlighted ? 3 : 2) : highlighted ? 1 : 0);
    else if (pressed)
        look::Gradient(dc, rect, m_clrHighlightDnGradientDark, m_clrHighlightDnGradientLight, TRUE);
    else if (highlighted)
        look::Gradient(dc, rect, m_clrHighlightGradientDark, m_clrHighlightGradientLight, TRUE);
    else
        look::Gradient(dc, rect, m_clrToolBarGradientDark, m_clrToolBarGradientLight, TRUE);
    textColor = pressed       ? m_clrOutlookPageButtonTextPressed
                : highlighted ? m_clrOutlookPageButtonTextHighlighted
                              : m_clrOutlookPageButtonTextNormal;
}

void CVaroVisualManager2007::OnDrawOutlookPageButtonBorder(HDC dc, RECT& rect, BOOL highlighted, BOOL pressed)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawOutlookPageButtonBorder(dc, rect, highlighted, pressed);
        return;
    }
    Draw3dRect(dc, rect, uiGlobals.colorButtonHighlight, m_clrToolBarBottomLine);
}

void CVaroVisualManager2007::OnDrawOutlookBarSplitter(HDC dc, RECT rect)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawOutlookBarSplitter(dc, rect);
        return;
    }
    look::Gradient(dc, rect, m_clrCaptionBarGradientDark, m_clrCaptionBarGradientLight, TRUE);
    RECT tear = rect;
    OffsetRect(&tear, 0, 1);
    m_imgToolBarTear.DrawEx(dc, tear, 0, 1, 1);
    look::PenLine(dc, m_penToolBarBottomLine, rect.left, rect.top, rect.right, rect.top);
    look::PenLine(dc, m_penToolBarBottomLine, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
}

void CVaroVisualManager2007::OnFillOutlookBarCaption(HDC dc, RECT rect, COLORREF& textColor)
{
    CVaroVisualManager2003::OnFillOutlookBarCaption(dc, rect, textColor);
    if (CanDrawImage())
        textColor = m_clrOutlookCaptionTextNormal;
}

void CVaroVisualManager2007::OnDrawTasksGroupCaption(HDC dc, CVaroTasksPaneGroup* group, BOOL highlighted,
                                                     BOOL selected, BOOL canCollapse)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawTasksGroupCaption(dc, group, highlighted, selected, canCollapse);
        return;
    }
    const RECT caption = group->captionRect;
    if (group->IsInToolBox()) {
        const RECT inner = {caption.left + 1, caption.top + 1, caption.right - 1, caption.bottom - 2};
        const COLORREF c105 = look::Scale(m_clrToolBarGradientDark, 105), c120 = look::Scale(m_clrToolBarGradientDark, 120);
        look::Gradient(dc, inner, c105, c120, TRUE);
        look::FillColor(dc, {inner.left, caption.bottom - 1, inner.right, caption.bottom}, c120);
        const auto* pane = dynamic_cast<const CVaroTasksPane*>(group->parentPane);
        int textLeft = caption.left + look::PaneValue(pane ? pane->captionTextOffsetX : -1,
                                                      m_tasksPaneMetrics[look::CaptionTextOffsetX]);
        if (canCollapse) {
            const int middle = (inner.top + inner.bottom) / 2;
            OnDrawTasksGroupCaptionButton(dc, {inner.left + 6, middle - 4, inner.left + 15, middle + 5}, !group->collapsed,
                                          uiGlobals.colorBarText);
            textLeft = inner.left + 21;
        }
        DrawTasksGroupCaptionContent(dc, group, highlighted, canCollapse, textLeft, uiGlobals.colorBarText);
        return;
    }
    const BOOL special = group->special;
    const COLORREF dark = special ? (highlighted ? m_clrTaskGroupSpecialCaptionDarkHighlighted
                                                 : m_clrTaskGroupSpecialCaptionDarkNormal)
                                  : (highlighted ? m_clrTaskGroupCaptionDarkHighlighted : m_clrTaskGroupCaptionDarkNormal);
    const COLORREF light = special ? (highlighted ? m_clrTaskGroupSpecialCaptionLightHighlighted
                                                  : m_clrTaskGroupSpecialCaptionLightNormal)
                                   : (highlighted ? m_clrTaskGroupCaptionLightHighlighted : m_clrTaskGroupCaptionLightNormal);
    if (m_nVersionType < 20)
        look::Gradient(dc, caption, light, dark, TRUE);
    else
        CVaroDrawManager(dc).FillTwoPartGradient(caption, dark, light, light, dark, FALSE, 50);
    const bool hot = canCollapse && highlighted;
    COLORREF text = hot ? group->hotTextColor : group->textColor;
    if (text == none)
        text = special ? (hot ? m_clrTaskGroupSpecialCaptionTextHighlighted : m_clrTaskGroupSpecialCaptionTextNormal)
                       : (hot ? m_clrTaskGroupCaptionTextHighlighted : m_clrTaskGroupCaptionTextNormal);
    DrawTasksGroupCaptionContent(dc, group, highlighted, canCollapse, -1, text);
}

void CVaroVisualManager2007::OnDrawTask(HDC dc, CVaroTasksPaneTask* task, HIMAGELIST icons, BOOL highlighted,
                                        BOOL selected)
{
    if (!CanDrawImage() || !task->separator) {
        CVaroVisualManager2003::OnDrawTask(dc, task, icons, highlighted, selected);
        return;
    }
    DrawStyleSeparator(dc, task->rect, TRUE);
}

void CVaroVisualManager2007::OnFillListFaceArea(HDC dc, RECT rect)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnFillListFaceArea(dc, rect);
        return;
    }
    FillRect(dc, &rect, uiGlobals.brushBarFace);
}

BOOL CVaroVisualManager2007::OnDrawListRaisedEdge(HDC dc, RECT rect)
{
    if (!CanDrawImage())
        return CVaroVisualManager2003::OnDrawListRaisedEdge(dc, rect);
    look::Gradient(dc, rect, m_clrGridHeaderNormalFinish, m_clrGridHeaderNormalStart, TRUE);
    const int fifth = RectHeight(rect) / 5;
    look::PenLine(dc, m_penGridSeparator, rect.right - 1, rect.top + fifth, rect.right - 1, rect.bottom - fifth);
    PenHandle border(CreatePen(PS_SOLID, 1, m_clrGridHeaderNormalBorder));
    look::PenLine(dc, border, rect.left, rect.top, rect.right, rect.top);
    look::PenLine(dc, border, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    return FALSE;
}

COLORREF CVaroVisualManager2007::OnFillListShadowArea(HDC dc, RECT rect)
{
    if (!CanDrawImage())
        return CVaroVisualManager2003::OnFillListShadowArea(dc, rect);
    FillRect(dc, &rect, uiGlobals.brushBarFace);
    return uiGlobals.colorBarText;
}

void CVaroVisualManager2007::OnFillListHeaderCell(CVaroListCtrl* list, HDC dc, RECT rect)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnFillListHeaderCell(list, dc, rect);
        return;
    }
    look::Gradient(dc, rect, m_clrGridHeaderNormalFinish, m_clrGridHeaderNormalStart, TRUE);
    Draw3dRect(dc, rect, m_clrGridHeaderNormalBorder, m_clrGridHeaderNormalBorder);
}

COLORREF CVaroVisualManager2007::GetListHeaderShadeColor(CVaroListCtrl* list)
{
    return CanDrawImage() ? m_clrGridLeftOffset : CVaroVisualManager2003::GetListHeaderShadeColor(list);
}

COLORREF CVaroVisualManager2007::OnFillListRowHeader(CVaroListCtrl* list, HDC dc, RECT rect, BOOL selected)
{
    const COLORREF inherited = CVaroVisualManager2003::OnFillListRowHeader(list, dc, rect, selected);
    if (!CanDrawImage())
        return inherited;
    if (!list->grayLook)
        return uiGlobals.colorWindowText;
    return list->barColors ? uiGlobals.colorBarText : uiGlobals.colorButtonShadow;
}
