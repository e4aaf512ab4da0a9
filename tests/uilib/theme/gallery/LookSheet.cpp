#include "LookSheet.h"

#include <functional>
#include <string>

#include "commandbars/Button.h"
#include "commandbars/ToolBar.h"
#include "docking/ControlBar.h"
#include "docking/MiniFrameWnd.h"
#include "frames/StatusBar.h"
#include "frames/TabWnd.h"
#include "panes/Panes.h"
#include "planner/PlannerViews.h"
#include "ribbon/RibbonElements.h"
#include "theme/GlobalData.h"
#include "theme/MenuImages.h"
#include "theme/PaintHelpers.h"
#include "theme/VisualManager.h"
#include "theme/VisualManager2007.h"

namespace look_gallery {

namespace {

constexpr int columns = 6;
constexpr int cellWidth = 150, cellHeight = 66, labelHeight = 16, headingHeight = 22, margin = 10;
constexpr int sectionCount = 10;
// Cells per section, for the sheet's height.
constexpr int sectionCells[sectionCount] = {14, 15, 16, 14, 12, 19, 3, 25, 21, 4};

const COLORREF paper = RGB(255, 255, 255), ink = RGB(0, 0, 0), rule = RGB(200, 200, 200);

class Sheet
{
public:
    Sheet(HDC dc, CVaroVisualManager* look) : m_dc(dc), m_look(look) {}

    CVaroVisualManager* Look() const { return m_look; }

    void Heading(const char* text)
    {
        if (m_column != 0)
            NextRow();
        RECT line = {margin, m_y + 4, SheetSize().cx - margin, m_y + headingHeight};
        Text(text, line, uiGlobals.fontBold, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        FillSolidRect(m_dc, RECT{margin, m_y + headingHeight - 2, SheetSize().cx - margin, m_y + headingHeight - 1}, rule);
        m_y += headingHeight;
    }

    // One labelled cell; the drawing gets the cell's drawing area.
    void Cell(const std::string& label, const std::function<void(HDC, RECT)>& draw)
    {
        const int x = margin + m_column * cellWidth;
        RECT labelRect = {x + 2, m_y + 2, x + cellWidth - 4, m_y + labelHeight};
        Text(label.c_str(), labelRect, uiGlobals.fontRegular, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS);
        const RECT area = {x + 4, m_y + labelHeight + 2, x + cellWidth - 10, m_y + cellHeight - 6};
        FillSolidRect(m_dc, Inflated(area, 1, 1), rule);
        FillSolidRect(m_dc, area, paper);
        const int saved = SaveDC(m_dc);
        IntersectClipRect(m_dc, area.left, area.top, area.right, area.bottom);
        SetTextColor(m_dc, ink);
        SelectObject(m_dc, uiGlobals.fontRegular);
        draw(m_dc, area);
        RestoreDC(m_dc, saved);
        if (++m_column == columns)
            NextRow();
    }

    void Title(const char* title)
    {
        RECT line = {margin, margin, SheetSize().cx - margin, margin + 24};
        Text(title, line, uiGlobals.fontBold, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        m_y = margin + 28;
    }

private:
    void NextRow()
    {
        m_column = 0;
        m_y += cellHeight;
    }

    void Text(const char* text, RECT rect, HFONT font, UINT format)
    {
        HGDIOBJ oldFont = SelectObject(m_dc, font);
        const int oldMode = SetBkMode(m_dc, TRANSPARENT);
        const COLORREF oldColor = SetTextColor(m_dc, ink);
        DrawTextA(m_dc, text, -1, &rect, format);
        SetTextColor(m_dc, oldColor);
        SetBkMode(m_dc, oldMode);
        SelectObject(m_dc, oldFont);
    }

    HDC m_dc;
    CVaroVisualManager* m_look;
    int m_y = 0;
    int m_column = 0;
};

struct State
{
    const char* name;
    VaroButtonState state;
    UINT style;
};

const State buttonStates[] = {
    {"normal", ButtonsIsRegular, 0},
    {"hot", ButtonsIsHighlighted, 0},
    {"pressed", ButtonsIsPressed, VARO_TBBS_PRESSED},
    {"checked", ButtonsIsPressed, VARO_TBBS_CHECKED},
    {"checked hot", ButtonsIsHighlighted, VARO_TBBS_CHECKED},
    {"disabled", ButtonsIsRegular, VARO_TBBS_DISABLED},
};

RECT Shrunk(RECT rect, int dx, int dy) { return Inflated(rect, -dx, -dy); }

// A rectangle of a size centred in an area.
RECT Centered(RECT area, int width, int height)
{
    const int x = area.left + (RectWidth(area) - width) / 2, y = area.top + (RectHeight(area) - height) / 2;
    return {x, y, x + width, y + height};
}

void DrawBars(Sheet& sheet)
{
    CVaroVisualManager* look = sheet.Look();
    sheet.Heading("Bars");
    static CVaroDockBar dockBar;
    dockBar.barStyle = VARO_CBRS_ALIGN_TOP;
    for (BOOL horizontal : {TRUE, FALSE}) {
        const char* side = horizontal ? " (horizontal)" : " (vertical)";
        sheet.Cell(std::string("toolbar") + side, [&](HDC dc, RECT area) {
            CVaroToolBar bar;
            bar.barStyle = horizontal ? VARO_CBRS_ALIGN_TOP : VARO_CBRS_ALIGN_LEFT;
            bar.parentDockBar = &dockBar;
            const RECT rect = horizontal ? Shrunk(area, 4, 8) : Centered(area, 30, RectHeight(area) - 4);
            look->OnFillBarBackground(dc, &bar, rect, rect, TRUE);
        });
        sheet.Cell(std::string("gripper") + side, [&](HDC dc, RECT area) {
            CVaroToolBar bar;
            bar.barStyle = horizontal ? VARO_CBRS_ALIGN_TOP : VARO_CBRS_ALIGN_LEFT;
            look->OnFillBarBackground(dc, &bar, area, area, FALSE);
            look->OnDrawBarGripper(dc, horizontal ? Centered(area, 10, 28) : Centered(area, 28, 10), horizontal, &bar);
        });
        sheet.Cell(std::string("separator") + side, [&](HDC dc, RECT area) {
            CVaroToolBar bar;
            bar.barStyle = horizontal ? VARO_CBRS_ALIGN_TOP : VARO_CBRS_ALIGN_LEFT;
            look->OnFillBarBackground(dc, &bar, area, area, FALSE);
            look->OnDrawSeparator(dc, &bar, horizontal ? Centered(area, 8, 26) : Centered(area, 26, 8), horizontal);
        });
        sheet.Cell(std::string("pane gripper") + side, [&](HDC dc, RECT area) {
            CVaroDockingControlBar bar;
            look->OnDrawBarGripper(dc, horizontal ? Shrunk(area, 4, 14) : Centered(area, 20, RectHeight(area) - 4),
                                   horizontal, &bar);
        });
    }
    sheet.Cell("menu bar", [&](HDC dc, RECT area) {
        CVaroMenuBar bar;
        bar.barStyle = VARO_CBRS_ALIGN_TOP;
        look->OnFillBarBackground(dc, &bar, Shrunk(area, 2, 8), Shrunk(area, 2, 8), FALSE);
    });
    sheet.Cell("dock bar", [&](HDC dc, RECT area) { look->OnFillBarBackground(dc, &dockBar, area, area, FALSE); });
    sheet.Cell("caption bar", [&](HDC dc, RECT area) {
        CVaroCaptionBar bar;
        look->OnFillBarBackground(dc, &bar, Shrunk(area, 4, 8), Shrunk(area, 4, 8), FALSE);
    });
    sheet.Cell("bar border", [&](HDC dc, RECT area) {
        CVaroToolBar bar;
        bar.barStyle = VARO_CBRS_BORDER_ANY | VARO_CBRS_ALIGN_TOP;
        RECT rect = Shrunk(area, 6, 6);
        look->OnDrawBarBorder(dc, &bar, rect);
    });
    sheet.Cell("customise area", [&](HDC dc, RECT area) {
        CVaroToolBar bar;
        bar.barStyle = VARO_CBRS_ALIGN_TOP;
        CCustomizeButton chevron;
        chevron.customizeCommand = 1;
        CVaroToolbarButton hidden;
        chevron.hiddenButtons.push_back(&hidden);
        chevron.parentBar = &bar;
        const RECT rect = Shrunk(area, 4, 6);
        look->OnFillBarBackground(dc, &bar, rect, rect, FALSE);
        const RECT button = {rect.right - 14, rect.top, rect.right, rect.bottom};
        look->OnFillButtonInterior(dc, &chevron, button, ButtonsIsRegular);
        look->OnDrawButtonBorder(dc, &chevron, button, ButtonsIsRegular);
    });
    sheet.Cell("slider", [&](HDC dc, RECT area) {
        CVaroSlider slider;
        look->OnDrawSlider(dc, &slider, Centered(area, RectWidth(area), 6), FALSE);
    });
}

void DrawButtons(Sheet& sheet)
{
    CVaroVisualManager* look = sheet.Look();
    sheet.Heading("Buttons");
    for (const State& state : buttonStates) {
        sheet.Cell(std::string("toolbar button, ") + state.name, [&](HDC dc, RECT area) {
            CVaroToolBar bar;
            bar.barStyle = VARO_CBRS_ALIGN_TOP;
            look->OnFillBarBackground(dc, &bar, area, area, FALSE);
            CVaroToolbarButton button;
            button.style = state.style;
            button.parentBar = &bar;
            const RECT rect = Centered(area, 24, 23);
            look->OnFillButtonInterior(dc, &button, rect, state.state);
            look->OnDrawButtonBorder(dc, &button, rect, state.state);
            CVaroMenuImages::DrawCentered(dc, CVaroMenuImages::Check, rect,
                                          state.style & VARO_TBBS_DISABLED ? CVaroMenuImages::Gray
                                                                           : CVaroMenuImages::Black);
        });
    }
    for (const State& state : buttonStates) {
        if (state.style & (VARO_TBBS_CHECKED | VARO_TBBS_DISABLED))
            continue;
        sheet.Cell(std::string("split button, ") + state.name, [&](HDC dc, RECT area) {
            CVaroToolBar bar;
            bar.barStyle = VARO_CBRS_ALIGN_TOP;
            look->OnFillBarBackground(dc, &bar, area, area, FALSE);
            CVaroToolbarMenuButton button;
            button.style = state.style;
            button.parentBar = &bar;
            const RECT rect = Centered(area, 36, 23);
            look->OnFillButtonInterior(dc, &button, rect, state.state);
            look->OnDrawButtonBorder(dc, &button, rect, state.state);
            const RECT drop = {rect.right - 12, rect.top, rect.right, rect.bottom};
            if (state.state != ButtonsIsRegular)
                look->OnDrawDropDownButtonSeparator(dc, &button, drop, state.state, TRUE);
            CVaroMenuImages::DrawCentered(dc, CVaroMenuImages::ArrowDown, drop);
        });
    }
    struct ComboState
    {
        const char* name;
        BOOL disabled, dropped, hot;
    };
    for (const ComboState& combo : {ComboState{"normal", FALSE, FALSE, FALSE}, ComboState{"hot", FALSE, FALSE, TRUE},
                                    ComboState{"dropped", FALSE, TRUE, TRUE}, ComboState{"disabled", TRUE, FALSE, FALSE}}) {
        sheet.Cell(std::string("combo box, ") + combo.name, [&](HDC dc, RECT area) {
            CVaroToolBar bar;
            bar.barStyle = VARO_CBRS_ALIGN_TOP;
            look->OnFillBarBackground(dc, &bar, area, area, FALSE);
            const RECT rect = Centered(area, 90, 20);
            FillSolidRect(dc, Shrunk(rect, 1, 1), uiGlobals.colorWindow);
            look->OnDrawComboBorder(dc, rect, combo.disabled, combo.dropped, combo.hot, nullptr);
            look->OnDrawComboDropButton(dc, {rect.right - 14, rect.top + 2, rect.right - 2, rect.bottom - 2},
                                        combo.disabled, combo.dropped, combo.hot, nullptr);
        });
    }
    for (BOOL hot : {FALSE, TRUE}) {
        sheet.Cell(hot ? "edit box, hot" : "edit box, normal", [&](HDC dc, RECT area) {
            const RECT rect = Centered(area, 90, 20);
            FillSolidRect(dc, rect, uiGlobals.colorWindow);
            look->OnDrawEditBorder(dc, rect, FALSE, hot, nullptr);
        });
    }
}

void DrawMenus(Sheet& sheet)
{
    CVaroVisualManager* look = sheet.Look();
    sheet.Heading("Menus");
    sheet.Cell("popup menu", [&](HDC dc, RECT area) {
        CVaroPopupMenuBar menuBar;
        CVaroPopupMenu menu;
        const RECT rect = Shrunk(area, 20, 2);
        look->OnFillBarBackground(dc, &menuBar, Shrunk(rect, 1, 1), Shrunk(rect, 1, 1), FALSE);
        look->OnDrawMenuBorder(dc, &menu, rect);
        look->OnDrawSeparator(dc, &menuBar, {rect.left + 2, rect.top + 16, rect.right - 2, rect.top + 22}, FALSE);
    });
    sheet.Cell("menu shadow", [&](HDC dc, RECT area) {
        FillSolidRect(dc, area, uiGlobals.colorWindow);
        const RECT rect = Shrunk(area, 30, 8);
        FillSolidRect(dc, rect, uiGlobals.colorBarFace);
        look->OnDrawMenuShadow(dc, rect, {}, look->GetMenuShadowDepth(), 75, 100, nullptr, nullptr, FALSE);
    });
    const State itemStates[] = {{"normal", ButtonsIsRegular, 0},
                                {"highlighted", ButtonsIsHighlighted, 0},
                                {"highlighted, disabled", ButtonsIsHighlighted, VARO_TBBS_DISABLED},
                                {"checked", ButtonsIsRegular, VARO_TBBS_CHECKED},
                                {"checked, highlighted", ButtonsIsHighlighted, VARO_TBBS_CHECKED}};
    for (const State& state : itemStates) {
        sheet.Cell(std::string("menu item, ") + state.name, [&](HDC dc, RECT area) {
            CVaroPopupMenuBar menuBar;
            look->OnFillBarBackground(dc, &menuBar, area, area, FALSE);
            CVaroToolbarMenuButton item;
            item.style = state.style;
            item.parentBar = &menuBar;
            const RECT rect = {area.left + 1, area.top + 10, area.right - 1, area.top + 32};
            COLORREF text = uiGlobals.colorBarText;
            if (state.state == ButtonsIsHighlighted)
                look->OnHighlightMenuItem(dc, &item, rect, text);
            else
                text = look->GetMenuItemTextColor(&item, FALSE, (state.style & VARO_TBBS_DISABLED) != 0);
            const int image = CVaroToolBar::GetMenuImageSize().cx + 2 * look->GetMenuImageMargin();
            const RECT check = {rect.left + 1, rect.top + 1, rect.left + image, rect.bottom - 1};
            if (state.style & VARO_TBBS_CHECKED) {
                look->OnFillButtonInterior(dc, &item, check, state.state == ButtonsIsHighlighted ? ButtonsIsHighlighted
                                                                                                  : ButtonsIsPressed);
                look->OnDrawButtonBorder(dc, &item, check, ButtonsIsPressed);
                look->OnDrawMenuCheck(dc, &item, check, state.state == ButtonsIsHighlighted, FALSE);
            }
            RECT label = {rect.left + image + 6, rect.top, rect.right, rect.bottom};
            const COLORREF old = SetTextColor(dc, text);
            SetBkMode(dc, TRANSPARENT);
            DrawTextA(dc, "Item", -1, &label, DT_SINGLELINE | DT_VCENTER);
            SetTextColor(dc, old);
        });
    }
    sheet.Cell("rarely used items", [&](HDC dc, RECT area) {
        CVaroPopupMenuBar menuBar;
        look->OnFillBarBackground(dc, &menuBar, area, area, FALSE);
        look->OnHighlightRarelyUsedMenuItems(dc, {area.left + 1, area.top + 8, area.right - 1, area.bottom - 8});
    });
    sheet.Cell("menu label", [&](HDC dc, RECT area) {
        RECT rect = Shrunk(area, 2, 10);
        const COLORREF text = look->OnDrawMenuLabel(dc, rect);
        const COLORREF old = SetTextColor(dc, text);
        SetBkMode(dc, TRANSPARENT);
        DrawTextA(dc, "Label", -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        SetTextColor(dc, old);
    });
    for (BOOL active : {FALSE, TRUE})
        sheet.Cell(active ? "tear-off strip, hot" : "tear-off strip", [&](HDC dc, RECT area) {
            look->OnDrawTearOffCaption(dc, Centered(area, RectWidth(area) - 4, 10), active);
        });
    sheet.Cell("menu resize bar", [&](HDC dc, RECT area) {
        look->OnDrawMenuResizeBar(dc, Centered(area, RectWidth(area) - 4, 12), 1);
    });
    sheet.Cell("system buttons", [&](HDC dc, RECT area) {
        const UINT commands[] = {SC_MINIMIZE, SC_RESTORE, SC_CLOSE};
        for (int i = 0; i < 3; ++i) {
            const RECT rect = {area.left + 10 + i * 22, area.top + 10, area.left + 28 + i * 22, area.top + 28};
            look->OnDrawMenuSystemButton(dc, rect, commands[i], i == 1 ? UINT{VARO_TBBS_PRESSED} : 0u, i > 0);
        }
    });
    for (BOOL selected : {FALSE, TRUE})
        sheet.Cell(selected ? "command list, selected" : "command list", [&](HDC dc, RECT area) {
            RECT rect = {area.left, area.top + 8, area.right, area.top + 30};
            const COLORREF text = look->OnFillCommandsListBackground(dc, rect, selected);
            look->OnDrawMenuArrowOnCustomizeList(dc, rect, selected);
            const COLORREF old = SetTextColor(dc, text);
            SetBkMode(dc, TRANSPARENT);
            rect.left += 30;
            DrawTextA(dc, "Command", -1, &rect, DT_SINGLELINE | DT_VCENTER);
            SetTextColor(dc, old);
        });
    sheet.Cell("show all items", [&](HDC dc, RECT area) {
        CVaroPopupMenuBar menuBar;
        look->OnFillBarBackground(dc, &menuBar, area, area, FALSE);
        look->OnDrawShowAllMenuItems(dc, Centered(area, 30, look->GetShowAllMenuItemsHeight(dc, {0, 0})),
                                     ButtonsIsRegular);
    });
}

void DrawCaptions(Sheet& sheet)
{
    CVaroVisualManager* look = sheet.Look();
    sheet.Heading("Captions and floating frames");
    for (BOOL active : {TRUE, FALSE})
        sheet.Cell(active ? "docking caption, active" : "docking caption", [&](HDC dc, RECT area) {
            CVaroDockingControlBar bar;
            RECT caption = {area.left + 2, area.top + 8, area.right - 2, area.top + 26};
            const COLORREF text = look->OnDrawControlBarCaption(dc, &bar, active, caption, {});
            const COLORREF old = SetTextColor(dc, text);
            SetBkMode(dc, TRANSPARENT);
            caption.left += 4;
            DrawTextA(dc, "Pane", -1, &caption, DT_SINGLELINE | DT_VCENTER);
            SetTextColor(dc, old);
            CVaroCaptionButton close;
            close.rect = {caption.right - 18, caption.top + 2, caption.right - 4, caption.bottom - 2};
            close.imageHorizontal = CVaroMenuImages::Close;
            look->OnDrawCaptionButton(dc, &close, active, TRUE, FALSE, FALSE);
        });
    struct ButtonState
    {
        const char* name;
        BOOL pushed, highlighted, disabled;
    };
    for (const ButtonState& state : {ButtonState{"normal", FALSE, FALSE, FALSE}, ButtonState{"hot", FALSE, TRUE, FALSE},
                                     ButtonState{"pressed", TRUE, TRUE, FALSE}, ButtonState{"disabled", FALSE, FALSE, TRUE}})
        sheet.Cell(std::string("caption button, ") + state.name, [&](HDC dc, RECT area) {
            CVaroDockingControlBar bar;
            const RECT caption = {area.left + 2, area.top + 8, area.right - 2, area.top + 28};
            look->OnDrawControlBarCaption(dc, &bar, FALSE, caption, {});
            CVaroCaptionButton button;
            button.pushed = state.pushed;
            button.highlighted = state.highlighted;
            button.rect = Centered(caption, 16, 16);
            button.imageHorizontal = CVaroMenuImages::PinHorz;
            look->OnDrawCaptionButton(dc, &button, FALSE, TRUE, FALSE, state.disabled);
        });
    for (BOOL active : {TRUE, FALSE})
        sheet.Cell(active ? "mini frame caption, active" : "mini frame caption", [&](HDC dc, RECT area) {
            CVaroMiniFrameWnd frame;
            RECT caption = {area.left + 2, area.top + 8, area.right - 2, area.top + 26};
            const COLORREF text = look->OnFillMiniFrameCaption(dc, caption, &frame, active);
            const COLORREF old = SetTextColor(dc, text);
            SetBkMode(dc, TRANSPARENT);
            caption.left += 4;
            DrawTextA(dc, "Floating", -1, &caption, DT_SINGLELINE | DT_VCENTER);
            SetTextColor(dc, old);
        });
    sheet.Cell("mini frame border", [&](HDC dc, RECT area) {
        CVaroMiniFrameWnd frame;
        look->OnDrawMiniFrameBorder(dc, &frame, Shrunk(area, 20, 4), {4, 4, 4, 4});
    });
    sheet.Cell("tasks pane frame border", [&](HDC dc, RECT area) {
        CVaroTasksPaneMiniFrameWnd frame;
        look->OnDrawMiniFrameBorder(dc, &frame, Shrunk(area, 20, 4), {4, 4, 4, 4});
    });
    sheet.Cell("floating toolbar border", [&](HDC dc, RECT area) {
        CVaroToolBar bar;
        look->OnDrawFloatingToolbarBorder(dc, &bar, Shrunk(area, 20, 4), {4, 4, 4, 4});
    });
    sheet.Cell("toolbar frame caption", [&](HDC dc, RECT area) {
        CVaroMiniFrameWnd frame;
        CVaroToolBar bar;
        frame.controlBar = &bar;
        look->OnFillMiniFrameCaption(dc, {area.left + 2, area.top + 8, area.right - 2, area.top + 26}, &frame, FALSE);
    });
    sheet.Cell("active caption area", [&](HDC dc, RECT area) {
        look->OnFillActiveCaptionArea(dc, Shrunk(area, 4, 8));
    });
    sheet.Cell("app bar border", [&](HDC dc, RECT area) {
        CVaroAppBarWnd bar;
        look->OnDrawAppBarBorder(dc, &bar, Shrunk(area, 20, 4), {4, 4, 4, 4});
    });
}

void DrawTabs(Sheet& sheet)
{
    CVaroVisualManager* look = sheet.Look();
    sheet.Heading("Tabs");
    struct TabStyle
    {
        const char* name;
        int style;
        int location;
    };
    for (const TabStyle& style : {TabStyle{"3D tabs, bottom", 0, CVaroBaseTabWnd::LocationBottom},
                                  TabStyle{"3D tabs, top", 0, CVaroBaseTabWnd::LocationTop},
                                  TabStyle{"flat tabs", 1, CVaroBaseTabWnd::LocationBottom},
                                  TabStyle{"slanted tabs, bottom", 4, CVaroBaseTabWnd::LocationBottom},
                                  TabStyle{"slanted tabs, top", 4, CVaroBaseTabWnd::LocationTop},
                                  TabStyle{"slanted foot tabs", 5, CVaroBaseTabWnd::LocationTop},
                                  TabStyle{"stepped tabs", 6, CVaroBaseTabWnd::LocationTop},
                                  TabStyle{"coloured tabs", 0, CVaroBaseTabWnd::LocationBottom}}) {
        sheet.Cell(style.name, [&](HDC dc, RECT area) {
            CVaroTabWnd tabs;
            tabs.styleValue = style.style;
            tabs.location = style.location;
            tabs.tabsHeight = 20;
            const bool top = style.location == CVaroBaseTabWnd::LocationTop;
            tabs.tabsArea = top ? RECT{area.left, area.top + 4, area.right, area.top + 24}
                                : RECT{area.left, area.bottom - 24, area.right, area.bottom - 4};
            for (const char* label : {"One", "Two", "Three"}) {
                CVaroTabInfo info;
                info.label = label;
                tabs.tabs.push_back(info);
            }
            if (std::string(style.name) == "coloured tabs") {
                tabs.tabs[0].backColor = RGB(255, 200, 200);
                tabs.tabs[2].backColor = RGB(200, 220, 255);
            }
            tabs.activeTab = 1;
            tabs.highlightedTab = 2;
            RECT frame = area;
            if (top)
                frame.top = tabs.tabsArea.bottom;
            else
                frame.bottom = tabs.tabsArea.top;
            if (!look->OnEraseTabsFrame(dc, frame, &tabs))
                FillSolidRect(dc, frame, uiGlobals.colorBarFace);
            look->OnEraseTabsArea(dc, tabs.tabsArea, &tabs);
            const int width = tabs.IsSlantedTab() ? 52 : 42;
            for (int i = 2; i >= 0; --i) {
                if (i == tabs.activeTab)
                    continue;
                const int left = area.left + 4 + i * (tabs.IsSlantedTab() ? 38 : width);
                look->OnDrawTab(dc, {left, tabs.tabsArea.top, left + width, tabs.tabsArea.bottom - 1}, i, FALSE, &tabs);
            }
            const int left = area.left + 4 + tabs.activeTab * (tabs.IsSlantedTab() ? 38 : width);
            look->OnDrawTab(dc, {left, tabs.tabsArea.top, left + width, tabs.tabsArea.bottom - 1}, tabs.activeTab, TRUE,
                            &tabs);
        });
    }
    for (BOOL flat : {FALSE, TRUE})
        for (BOOL hot : {FALSE, TRUE})
            sheet.Cell(std::string(flat ? "flat " : "") + (hot ? "tab scroll button, hot" : "tab scroll button"),
                       [&](HDC dc, RECT area) {
                           CVaroTabWnd tabs;
                           tabs.styleValue = flat ? 1 : 0;
                           CVaroButton button;
                           button.highlighted = hot;
                           RECT rect = Centered(area, 16, 16);
                           look->OnEraseTabsButton(dc, rect, &button, &tabs);
                           look->OnDrawTabsButtonBorder(dc, rect, &button, 0, &tabs);
                           CVaroMenuImages::DrawCentered(dc, CVaroMenuImages::ArrowRight, Centered(area, 16, 16));
                       });
}

void DrawPanes(Sheet& sheet)
{
    CVaroVisualManager* look = sheet.Look();
    sheet.Heading("Panes");
    sheet.Cell("tasks pane", [&](HDC dc, RECT area) { look->OnFillTasksPaneBackground(dc, area); });
    CVaroTasksPane pane;
    for (BOOL special : {FALSE, TRUE})
        for (BOOL hot : {FALSE, TRUE})
            sheet.Cell(std::string(special ? "special group" : "group") + (hot ? ", hot" : ""), [&](HDC dc, RECT area) {
                look->OnFillTasksPaneBackground(dc, area);
                CVaroTasksPaneGroup group;
                group.name = "Tasks";
                group.special = special;
                group.parentPane = &pane;
                group.captionRect = {area.left + 4, area.top + 2, area.right - 4, area.top + 22};
                look->OnDrawTasksGroupCaption(dc, &group, hot, FALSE, TRUE);
                const RECT interior = {area.left + 4, area.top + 22, area.right - 4, area.bottom - 2};
                look->OnFillTasksGroupInterior(dc, interior, special);
                look->OnDrawTasksGroupAreaBorder(dc, interior, special, FALSE);
            });
    for (BOOL hot : {FALSE, TRUE})
        sheet.Cell(hot ? "task, hot" : "task", [&](HDC dc, RECT area) {
            CVaroTasksPaneTask task;
            task.name = "Open a recording";
            task.pane = &pane;
            task.rect = Shrunk(area, 4, 12);
            look->OnDrawTask(dc, &task, nullptr, hot);
        });
    sheet.Cell("separator task", [&](HDC dc, RECT area) {
        CVaroTasksPaneTask task;
        task.separator = TRUE;
        task.rect = Shrunk(area, 4, 12);
        look->OnDrawTask(dc, &task, nullptr, FALSE);
    });
    for (BOOL hot : {FALSE, TRUE})
        sheet.Cell(hot ? "scroll button, hot" : "scroll button", [&](HDC dc, RECT area) {
            look->OnDrawScrollButtons(dc, Centered(area, 40, 14), 2, CVaroMenuImages::ArrowDown, hot);
        });
    sheet.Cell("tasks pane border", [&](HDC dc, RECT area) { look->OnDrawTasksPaneBorder(dc, Shrunk(area, 6, 6)); });
    struct PageState
    {
        const char* name;
        BOOL hot, pressed;
    };
    for (const PageState& state : {PageState{"page button", FALSE, FALSE}, PageState{"page button, hot", TRUE, FALSE},
                                   PageState{"page button, pressed", TRUE, TRUE}})
        sheet.Cell(state.name, [&](HDC dc, RECT area) {
            RECT rect = Shrunk(area, 4, 10);
            COLORREF text = uiGlobals.colorBarText;
            look->OnFillOutlookPageButton(dc, rect, state.hot, state.pressed, text);
            look->OnDrawOutlookPageButtonBorder(dc, rect, state.hot, state.pressed);
            const COLORREF old = SetTextColor(dc, text);
            SetBkMode(dc, TRANSPARENT);
            DrawTextA(dc, "Page", -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
            SetTextColor(dc, old);
        });
    sheet.Cell("navigation caption", [&](HDC dc, RECT area) {
        RECT rect = Shrunk(area, 4, 8);
        COLORREF text = 0;
        look->OnFillOutlookBarCaption(dc, rect, text);
    });
    sheet.Cell("navigation splitter", [&](HDC dc, RECT area) { look->OnDrawOutlookBarSplitter(dc, Centered(area, RectWidth(area), 8)); });
    sheet.Cell("caption bar border", [&](HDC dc, RECT area) {
        CVaroCaptionBar bar;
        look->OnDrawCaptionBarBorder(dc, &bar, Shrunk(area, 4, 8), (COLORREF)-1, FALSE);
    });
    sheet.Cell("planner caption, selected", [&](HDC dc, RECT area) {
        CVaroPlannerViewDay view;
        look->OnFillPlannerCaption(dc, &view, Shrunk(area, 4, 10), FALSE, TRUE, FALSE);
    });
    sheet.Cell("planner header", [&](HDC dc, RECT area) {
        CVaroPlannerViewDay view;
        look->OnDrawPlannerHeader(dc, &view, Shrunk(area, 4, 10));
    });
}

void DrawStatusBar(Sheet& sheet)
{
    CVaroVisualManager* look = sheet.Look();
    sheet.Heading("Status bar");
    CVaroStatusBar bar;
    sheet.Cell("status bar", [&](HDC dc, RECT area) {
        const RECT rect = Centered(area, RectWidth(area), 22);
        look->OnFillBarBackground(dc, &bar, rect, rect, FALSE);
        look->OnDrawStatusBarPaneBorder(dc, &bar, {rect.left + 2, rect.top + 2, rect.left + 60, rect.bottom - 2}, 0, 0);
        look->OnDrawStatusBarPaneBorder(dc, &bar, {rect.left + 64, rect.top + 2, rect.right - 20, rect.bottom - 2}, 0,
                                        VARO_SBPS_POPOUT);
        look->OnDrawStatusBarSizeBox(dc, &bar, {rect.right - 16, rect.top + 4, rect.right, rect.bottom});
    });
    sheet.Cell("progress 25%", [&](HDC dc, RECT area) {
        look->OnDrawStatusBarProgress(dc, &bar, Centered(area, RectWidth(area) - 8, 18), 200, 50, RGB(0, 0, 255),
                                      (COLORREF)-1, RGB(255, 255, 255), TRUE);
    });
    sheet.Cell("header", [&](HDC dc, RECT area) {
        CVaroHeaderCtrl header;
        RECT rect = Centered(area, RectWidth(area) - 8, 20);
        look->OnFillHeaderCtrlBackground(&header, dc, rect);
        RECT first = {rect.left, rect.top, rect.left + 60, rect.bottom};
        look->OnDrawHeaderCtrlBorder(&header, dc, first, FALSE, FALSE);
        RECT second = {rect.left + 60, rect.top, rect.right, rect.bottom};
        look->OnDrawHeaderCtrlBorder(&header, dc, second, FALSE, TRUE);
        look->OnDrawHeaderCtrlSortArrow(&header, dc, {second.right - 16, second.top + 6, second.right - 6, second.bottom - 6},
                                        TRUE);
    });
}

void DrawSmallControls(Sheet& sheet)
{
    CVaroVisualManager* look = sheet.Look();
    sheet.Heading("Small controls");
    struct SpinState
    {
        const char* name;
        int bits;
    };
    for (BOOL horizontal : {FALSE, TRUE})
        for (const SpinState& spin : {SpinState{"normal", 0}, SpinState{"hot", 4}, SpinState{"pressed", 1 | 4},
                                      SpinState{"disabled", 16}})
            sheet.Cell(std::string(horizontal ? "spin (horizontal), " : "spin, ") + spin.name, [&](HDC dc, RECT area) {
                CVaroSpinButtonCtrl control;
                look->OnDrawSpinButtons(dc, horizontal ? Centered(area, 32, 16) : Centered(area, 16, 32), spin.bits,
                                        horizontal, &control);
            });
    for (const State& state : {buttonStates[0], buttonStates[1], buttonStates[2]}) {
        sheet.Cell(std::string("browse button, ") + state.name, [&](HDC dc, RECT area) {
            CVaroEditBrowseCtrl edit;
            COLORREF text = 0;
            look->OnDrawBrowseButton(dc, Centered(area, 22, 20), &edit, state.state, text);
        });
        sheet.Cell(std::string("calculator key, ") + state.name, [&](HDC dc, RECT area) {
            CVaroToolbarButton key;
            look->OnDrawCalculatorButton(dc, Centered(area, 30, 22), &key, state.state);
        });
    }
    sheet.Cell("calculator display", [&](HDC dc, RECT area) {
        look->OnDrawCalculatorDisplay(dc, Centered(area, 100, 22), "0", FALSE);
    });
    struct CheckState
    {
        const char* name;
        int state;
        BOOL hot, enabled;
    };
    for (const CheckState& check : {CheckState{"check box", 0, FALSE, TRUE}, CheckState{"check box, checked", 1, FALSE, TRUE},
                                    CheckState{"check box, hot", 1, TRUE, TRUE}, CheckState{"check box, disabled", 1, FALSE, FALSE}})
        sheet.Cell(check.name, [&](HDC dc, RECT area) {
            look->OnDrawCheckBoxEx(dc, Centered(area, 13, 13), check.state, check.hot, FALSE, check.enabled);
        });
    sheet.Cell("sunken border", [&](HDC dc, RECT area) { look->OnDrawSunkenBorder(dc, Shrunk(area, 20, 8)); });
    sheet.Cell("raised frame", [&](HDC dc, RECT area) { look->OnDrawRaisedFrame(dc, Shrunk(area, 20, 8)); });
    for (BOOL hot : {FALSE, TRUE})
        sheet.Cell(hot ? "small button, hot" : "small button", [&](HDC dc, RECT area) {
            CVaroButton button;
            button.highlighted = hot;
            const RECT rect = Centered(area, 22, 20);
            look->OnFillSmallButton(dc, rect, &button);
            look->OnDrawSmallButtonBorder(dc, rect, &button);
            look->OnDrawPushFrame(dc, Inflated(rect, 2, 2), &button);
        });
    for (BOOL expanded : {FALSE, TRUE})
        sheet.Cell(expanded ? "expand box, open" : "expand box", [&](HDC dc, RECT area) {
            look->OnDrawListExpandBox(dc, Centered(area, 11, 11), expanded, uiGlobals.colorBarText);
        });
}

void DrawRibbon(Sheet& sheet)
{
    CVaroVisualManager* look = sheet.Look();
    sheet.Heading("Ribbon");
    struct RibbonState
    {
        const char* name;
        BOOL hot, pressed, checked, disabled;
    };
    const RibbonState states[] = {{"normal", FALSE, FALSE, FALSE, FALSE}, {"hot", TRUE, FALSE, FALSE, FALSE},
                                  {"pressed", TRUE, TRUE, FALSE, FALSE},  {"checked", FALSE, FALSE, TRUE, FALSE},
                                  {"checked hot", TRUE, FALSE, TRUE, FALSE}, {"disabled", FALSE, FALSE, FALSE, TRUE}};
    for (const RibbonState& state : states)
        sheet.Cell(std::string("ribbon button, ") + state.name, [&](HDC dc, RECT area) {
            CVaroRibbonCategory category;
            look->OnFillRibbonCategory(dc, &category, area);
            CVaroRibbonButton button;
            button.rect = Centered(area, 44, 34);
            button.highlighted = state.hot;
            button.pressed = state.pressed;
            button.checked = state.checked;
            button.disabled = state.disabled;
            look->OnFillRibbonButton(dc, &button);
            look->OnDrawRibbonButtonBorder(dc, &button);
            look->OnDrawDefaultRibbonImage(dc, Centered(button.rect, 16, 16), state.disabled, state.pressed, state.hot);
        });
    sheet.Cell("split ribbon button, menu hot", [&](HDC dc, RECT area) {
        CVaroRibbonButton button;
        button.rect = Centered(area, 56, 24);
        button.commandRect = {button.rect.left, button.rect.top, button.rect.right - 14, button.rect.bottom};
        button.menuRect = {button.rect.right - 14, button.rect.top, button.rect.right, button.rect.bottom};
        button.highlighted = button.menuHot = TRUE;
        look->OnFillRibbonButton(dc, &button);
        look->OnDrawRibbonButtonBorder(dc, &button);
    });
    for (BOOL hot : {FALSE, TRUE})
        sheet.Cell(hot ? "ribbon edit, hot" : "ribbon edit", [&](HDC dc, RECT area) {
            CVaroRibbonEdit edit;
            edit.rect = Centered(area, 90, 20);
            edit.editRect = Shrunk(edit.rect, 1, 1);
            edit.highlighted = hot;
            look->OnFillRibbonButton(dc, &edit);
        });
    struct TabState
    {
        const char* name;
        BOOL active, hot;
    };
    for (const TabState& state : {TabState{"category tab", FALSE, FALSE}, TabState{"category tab, active", TRUE, FALSE},
                                  TabState{"category tab, hot", FALSE, TRUE}, TabState{"category tab, active hot", TRUE, TRUE}})
        sheet.Cell(state.name, [&](HDC dc, RECT area) {
            CVaroRibbonBar ribbon;
            ribbon.tabSeparatorLevel = 40;
            CVaroRibbonCategory category;
            category.parentRibbon = &ribbon;
            CVaroRibbonTab tab;
            tab.category = &category;
            tab.rect = Centered(area, 70, 26);
            tab.highlighted = state.hot;
            FillSolidRect(dc, area, uiGlobals.colorBarFace);
            RECT text = tab.rect;
            const COLORREF color = look->OnDrawRibbonCategoryTab(dc, &tab, state.active);
            const COLORREF old = SetTextColor(dc, color);
            SetBkMode(dc, TRANSPARENT);
            text.top += 3;
            DrawTextA(dc, "Home", -1, &text, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
            SetTextColor(dc, old);
        });
    sheet.Cell("buttons group", [&](HDC dc, RECT area) {
        CVaroRibbonButtonsGroup group;
        group.buttonCount = 3;
        look->OnDrawRibbonButtonsGroup(dc, &group, Centered(area, 70, 24));
    });
    sheet.Cell("quick access separator", [&](HDC dc, RECT area) {
        CVaroBaseRibbonElement separator;
        look->OnDrawRibbonQuickAccessToolbarSeparator(dc, &separator, Centered(area, 6, 24));
    });
    for (BOOL hot : {FALSE, TRUE})
        sheet.Cell(hot ? "status pane, hot" : "status pane", [&](HDC dc, RECT area) {
            CVaroRibbonStatusBar bar;
            CVaroBaseRibbonElement pane;
            pane.rect = Centered(area, 60, 22);
            pane.highlighted = hot;
            look->OnDrawRibbonStatusBarPaneBorder(dc, &bar, &pane);
        });
    for (BOOL hot : {FALSE, TRUE})
        sheet.Cell(hot ? "zoom buttons, hot" : "zoom buttons", [&](HDC dc, RECT area) {
            CVaroRibbonSlider slider;
            look->OnDrawRibbonSliderZoomButton(dc, &slider, Centered(area, 16, 16), TRUE, hot, FALSE, FALSE);
            RECT plus = Centered(area, 16, 16);
            OffsetRect(&plus, -30, 0);
            look->OnDrawRibbonSliderZoomButton(dc, &slider, plus, FALSE, FALSE, FALSE, FALSE);
            RECT thumb = Centered(area, 10, 16);
            OffsetRect(&thumb, 30, 0);
            look->OnDrawRibbonSliderThumb(dc, &slider, thumb, hot, FALSE, FALSE);
        });
    sheet.Cell("progress", [&](HDC dc, RECT area) {
        CVaroRibbonProgressBar progress;
        const RECT bar = Centered(area, 100, 14);
        look->OnDrawRibbonProgressBar(dc, &progress, bar, {bar.left, bar.top, bar.left + 40, bar.bottom}, FALSE);
    });
    sheet.Cell("main panel", [&](HDC dc, RECT area) {
        CVaroRibbonMainPanel panel;
        look->OnFillRibbonMainPanelArea(dc, &panel, area);
        look->OnDrawRibbonRecentFilesFrame(dc, &panel, {area.left + RectWidth(area) / 2, area.top, area.right, area.bottom});
    });
}

// The skinned frame of the bitmap look: border, caption, icon, title and
// caption buttons as its non-client painting draws them.
void DrawFrames(Sheet& sheet)
{
    auto* look = DYNAMIC_DOWNCAST(CVaroVisualManager2007, sheet.Look());
    sheet.Heading("Frame (non-client area, drawn by the bitmap look only)");
    struct Variant
    {
        const char* name;
        BOOL active;
        BOOL hot;
    } variants[] = {{"frame, active", TRUE, FALSE}, {"frame, inactive", FALSE, FALSE}, {"frame, close hot", TRUE, TRUE}};
    for (const Variant& v : variants)
        sheet.Cell(v.name, [&](HDC dc, RECT area) {
            if (!look || !look->CanDrawImage())
                return;
            const SIZE border = look->GetFrameBorderSize(FALSE);
            const int caption = GetSystemMetrics(SM_CYCAPTION) + border.cy;
            // The client area is not painted, as in a real window.
            const int saved = SaveDC(dc);
            ExcludeClipRect(dc, area.left + border.cx, area.top + caption, area.right - border.cx, area.bottom - border.cy);
            look->m_ctrlMainBorder.DrawBorder(dc, area, v.active ? 0 : 1);
            RestoreDC(dc, saved);
            const RECT title{area.left, area.top, area.right, area.top + caption};
            CVaroCaptionButton close, maximize;
            close.hitCode = HTCLOSE;
            close.highlighted = v.hot;
            close.rect = {title.right - 27, title.top + 4, title.right - 4, title.top + 4 + 23};
            maximize.hitCode = HTMAXBUTTON;
            maximize.rect = {close.rect.left - 25, close.rect.top, close.rect.left - 2, close.rect.bottom};
            look->DrawNcCaption(dc, title, WS_OVERLAPPEDWINDOW, 0, "Tarnwick", "Take 1.wav", LoadIcon(nullptr, IDI_APPLICATION),
                                TRUE, v.active, FALSE, {&maximize, &close});
        });
    sheet.Cell("status bar edge", [&](HDC dc, RECT area) {
        if (look && look->CanDrawImage())
            look->m_ctrlStatusBarBack.Draw(dc, {area.left, area.bottom - 24, area.right, area.bottom}, 0);
    });
}

} // namespace

SIZE SheetSize()
{
    int rows = 0;
    for (int cells : sectionCells)
        rows += (cells + columns - 1) / columns;
    return {2 * margin + columns * cellWidth, margin + 28 + sectionCount * headingHeight + rows * cellHeight + margin};
}

void DrawSheet(HDC dc, const char* title)
{
    const SIZE size = SheetSize();
    FillSolidRect(dc, RECT{0, 0, size.cx, size.cy}, paper);
    Sheet sheet(dc, GetVisualManager());
    sheet.Title(title);
    DrawBars(sheet);
    DrawButtons(sheet);
    DrawMenus(sheet);
    DrawCaptions(sheet);
    DrawTabs(sheet);
    DrawPanes(sheet);
    DrawStatusBar(sheet);
    DrawSmallControls(sheet);
    DrawRibbon(sheet);
    DrawFrames(sheet);
}

} // namespace look_gallery
