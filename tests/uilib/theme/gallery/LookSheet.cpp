#include "LookSheet.h"

#include <cstring>
#include <functional>
#include <string>

#include "classlib/gdi/DC.h"
#include "classlib/gdi/GdiHandle.h"
#include "commandbars/Button.h"
#include "commandbars/ToolBar.h"
#include "docking/AppBarWnd.h"
#include "docking/CaptionButton.h"
#include "docking/ControlBar.h"
#include "docking/DockingControlBar.h"
#include "docking/MiniFrameWnd.h"
#include "docking/Slider.h"
#include "frames/HeaderCtrl.h"
#include "frames/StatusBar.h"
#include "DemoPictures.h"
#include "PlannerSamples.h"
#include "WindowlessTabWnd.h"
#include "panes/Calculator.h"
#include "panes/CalculatorButton.h"
#include "panes/Edit.h"
#include "panes/Calendar.h"
#include "panes/ColorButton.h"
#include "panes/Panes.h"
#include "panes/SpinButtonCtrl.h"
#include "panes/ToolTipCtrl.h"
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
constexpr int cellWidth = 150, cellHeight = 66, labelHeight = 16, headingHeight = 22, margin = 10, titleHeight = 28;

const COLORREF paper = RGB(255, 255, 255), ink = RGB(0, 0, 0), rule = RGB(200, 200, 200);

// Text in a colour on a transparent background; the DC keeps its colour and mode.
void Label(HDC dc, const char* text, RECT rect, COLORREF color, UINT format = DT_SINGLELINE | DT_VCENTER | DT_CENTER)
{
    const COLORREF oldColor = SetTextColor(dc, color);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text, -1, &rect, format);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColor);
}

// Lays the cells out in rows under headings; without a DC it only measures.
class Sheet
{
public:
    Sheet(HDC dc, CVaroVisualManager* look) : m_dc(dc), m_look(look) {}

    CVaroVisualManager* Look() const { return m_look; }

    void Title(const char* title)
    {
        if (m_dc)
            Text(title, {margin, margin, Width() - margin, margin + 24}, uiGlobals.fontBold);
        m_y = margin + titleHeight;
    }

    void Heading(const char* text)
    {
        if (m_column != 0)
            NextRow();
        if (m_dc) {
            Text(text, {margin, m_y + 4, Width() - margin, m_y + headingHeight}, uiGlobals.fontBold);
            FillSolidRect(m_dc, RECT{margin, m_y + headingHeight - 2, Width() - margin, m_y + headingHeight - 1}, rule);
        }
        m_y += headingHeight;
    }

    // One labelled cell; the drawing gets the cell's drawing area, clipped to it.
    void Cell(const std::string& label, const std::function<void(HDC, RECT)>& draw)
    {
        if (m_dc) {
            const int x = margin + m_column * cellWidth;
            Text(label.c_str(), {x + 2, m_y + 2, x + cellWidth - 4, m_y + labelHeight}, uiGlobals.fontRegular,
                 DT_LEFT | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS);
            DrawArea({x + 4, m_y + labelHeight + 2, x + cellWidth - 10, m_y + cellHeight - 6}, draw);
        }
        if (++m_column == columns)
            NextRow();
    }

    // A labelled cell across the whole sheet, of the height given.
    void Band(const std::string& label, int height, const std::function<void(HDC, RECT)>& draw)
    {
        if (m_column != 0)
            NextRow();
        if (m_dc) {
            Text(label.c_str(), {margin + 2, m_y + 2, Width() - margin, m_y + labelHeight}, uiGlobals.fontRegular,
                 DT_LEFT | DT_TOP | DT_SINGLELINE);
            DrawArea({margin + 4, m_y + labelHeight + 2, Width() - margin - 10, m_y + labelHeight + 2 + height}, draw);
        }
        m_y += labelHeight + height + 12;
    }

    // The height of everything laid out so far.
    int Height() const { return m_y + (m_column != 0 ? cellHeight : 0) + margin; }
    static int Width() { return 2 * margin + columns * cellWidth; }

private:
    // A framed area on paper; the drawing is clipped to it.
    void DrawArea(RECT area, const std::function<void(HDC, RECT)>& draw)
    {
        FillSolidRect(m_dc, Inflated(area, 1, 1), rule);
        FillSolidRect(m_dc, area, paper);
        SavedDcState saved(m_dc);
        IntersectClipRect(m_dc, area.left, area.top, area.right, area.bottom);
        SetTextColor(m_dc, ink);
        SelectObject(m_dc, uiGlobals.fontRegular);
        draw(m_dc, area);
    }

    void NextRow()
    {
        m_column = 0;
        m_y += cellHeight;
    }

    void Text(const char* text, RECT rect, HFONT font, UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE)
    {
        SelectedObject selected(m_dc, font);
        Label(m_dc, text, rect, ink, format);
    }

    HDC m_dc;
    CVaroVisualManager* m_look;
    int m_y = 0;
    int m_column = 0;
};

// A docked toolbar's background over the area, for cells that draw on a toolbar.
void ToolBarBackground(CVaroVisualManager* look, HDC dc, RECT area, CVaroToolBar& bar, BOOL horizontal = TRUE)
{
    bar.barStyle = horizontal ? VARO_CBRS_ALIGN_TOP : VARO_CBRS_ALIGN_LEFT;
    look->OnFillBarBackground(dc, &bar, area, area, FALSE);
}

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
            ToolBarBackground(look, dc, area, bar, horizontal);
            look->OnDrawBarGripper(dc, horizontal ? Centered(area, 10, 28) : Centered(area, 28, 10), horizontal, &bar);
        });
        sheet.Cell(std::string("separator") + side, [&](HDC dc, RECT area) {
            CVaroToolBar bar;
            ToolBarBackground(look, dc, area, bar, horizontal);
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
            ToolBarBackground(look, dc, area, bar);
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
            ToolBarBackground(look, dc, area, bar);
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
            ToolBarBackground(look, dc, area, bar);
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
            Label(dc, "Item", label, text, DT_SINGLELINE | DT_VCENTER);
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
        Label(dc, "Label", rect, text, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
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
            rect.left += 30;
            Label(dc, "Command", rect, text, DT_SINGLELINE | DT_VCENTER);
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
            caption.left += 4;
            Label(dc, "Pane", caption, text, DT_SINGLELINE | DT_VCENTER);
            CVaroCaptionButton close(VARO_HTCLOSE);
            close.rect = {caption.right - 18, caption.top + 2, caption.right - 4, caption.bottom - 2};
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
            CVaroCaptionButton button(VARO_HTAUTOHIDE);
            button.pushed = state.pushed;
            button.highlighted = state.highlighted;
            button.rect = Centered(caption, 16, 16);
            look->OnDrawCaptionButton(dc, &button, FALSE, TRUE, FALSE, state.disabled);
        });
    for (BOOL active : {TRUE, FALSE})
        sheet.Cell(active ? "mini frame caption, active" : "mini frame caption", [&](HDC dc, RECT area) {
            CVaroMiniFrameWnd frame;
            RECT caption = {area.left + 2, area.top + 8, area.right - 2, area.top + 26};
            const COLORREF text = look->OnFillMiniFrameCaption(dc, caption, &frame, active);
            caption.left += 4;
            Label(dc, "Floating", caption, text, DT_SINGLELINE | DT_VCENTER);
        });
    sheet.Cell("mini frame border", [&](HDC dc, RECT area) {
        CVaroMiniFrameWnd frame;
        look->OnDrawMiniFrameBorder(dc, &frame, Shrunk(area, 20, 4), {4, 4, 4, 4});
    });
    sheet.Cell("tasks pane frame border", [&](HDC dc, RECT area) {
        CVaroTaskPaneMiniFrameWnd frame;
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
            CWindowlessTabWnd tabs;
            tabs.SetStyle(style.style);
            tabs.location = static_cast<CVaroBaseTabWnd::Location>(style.location);
            tabs.tabsHeight = 20;
            const bool top = style.location == CVaroBaseTabWnd::LocationTop;
            tabs.tabsArea = top ? RECT{area.left, area.top + 4, area.right, area.top + 24}
                                : RECT{area.left, area.bottom - 24, area.right, area.bottom - 4};
            tabs.AddLabels({"One", "Two", "Three"});
            if (std::string(style.name) == "coloured tabs") {
                tabs.SetTabBkColor(0, RGB(255, 200, 200));
                tabs.SetTabBkColor(2, RGB(200, 220, 255));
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
                           CWindowlessTabWnd tabs;
                           tabs.SetStyle(flat ? 1 : 0);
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
    sheet.Cell("tool box group", [&](HDC dc, RECT area) {
        CVaroToolBoxEx toolBox;
        CVaroTasksPaneGroup group;
        group.name = "Tools";
        group.parentPane = &toolBox;
        group.captionRect = {area.left + 4, area.top + 2, area.right - 4, area.top + 22};
        look->OnDrawTasksGroupCaption(dc, &group, FALSE, FALSE, TRUE);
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
            Label(dc, "Page", rect, text, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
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
}

// A hidden window holding a planner control of the size, filled with the
// demo page's appointments around a fixed day.
class GalleryPlanner
{
public:
    // The day layout shows the days given; the others their own range around the day.
    GalleryPlanner(SIZE size, int type, int days)
    {
        m_parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, size.cx, size.cy, nullptr, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
        if (!m_parent || !m_planner.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, size.cx, size.cy),
                                           CWnd::FromHandle(m_parent), 1))
            return;
        const COleDateTime day(2026, 3, 11, 0, 0, 0);
        AddPlannerSamples(m_planner, day);
        m_planner.SetType(type, FALSE);
        if (type == plannerDay)
            m_planner.SetDateInterval(day, day + COleDateTimeSpan(days - 1, 0, 0, 0));
        else
            m_planner.SetDate(day, FALSE);
        m_planner.SetSelection(day + COleDateTimeSpan(0, 14, 30, 0), day + COleDateTimeSpan(0, 15, 29, 59), FALSE);
        // The first appointment of the day selected, as after a click.
        if (!m_planner.GetQueryedAppointments().IsEmpty())
            m_planner.SelectAppointment(m_planner.GetQueryedAppointments()[0], TRUE, FALSE);
        m_planner.AdjustLayout(FALSE);
    }
    ~GalleryPlanner()
    {
        if (m_planner.GetSafeHwnd())
            m_planner.DestroyWindow();
        if (m_parent)
            DestroyWindow(m_parent);
    }
    GalleryPlanner(const GalleryPlanner&) = delete;
    GalleryPlanner& operator=(const GalleryPlanner&) = delete;

    // Paints the control as its own painting does, with its top left at the point.
    void Draw(HDC dc, POINT at)
    {
        if (!m_planner.GetSafeHwnd())
            return;
        SavedDcState saved(dc);
        SetViewportOrgEx(dc, at.x, at.y, nullptr);
        SetBkMode(dc, TRANSPARENT);
        SelectObject(dc, uiGlobals.fontRegular);
        CDC wrapper;
        wrapper.Attach(dc);
        m_planner.OnDraw(&wrapper);
        wrapper.Detach();
    }

private:
    HWND m_parent = nullptr;
    CVaroPlannerManagerCtrl m_planner;
};

// The planner's parts in the look, then the control painting each of its
// layouts over them.
void DrawPlanner(Sheet& sheet)
{
    CVaroVisualManager* look = sheet.Look();
    sheet.Heading("Planner");
    CVaroPlannerViewDay view;
    struct CaptionState
    {
        const char* name;
        BOOL today, selected;
    };
    for (const CaptionState& state : {CaptionState{"caption", FALSE, FALSE}, CaptionState{"caption, today", TRUE, FALSE},
                                      CaptionState{"caption, selected", FALSE, TRUE},
                                      CaptionState{"caption, today selected", TRUE, TRUE}})
        sheet.Cell(std::string("planner ") + state.name, [&](HDC dc, RECT area) {
            const RECT rect = Centered(area, RectWidth(area), 20);
            const COLORREF text = look->OnFillPlannerCaption(dc, &view, rect, state.today, state.selected, FALSE);
            look->OnDrawPlannerCaptionText(dc, &view, rect, "Wednesday 11", text, DT_CENTER, state.selected);
        });
    sheet.Cell("planner header", [&](HDC dc, RECT area) { look->OnDrawPlannerHeader(dc, &view, Shrunk(area, 4, 10)); });
    sheet.Cell("planner time bar", [&](HDC dc, RECT area) {
        COLORREF line = 0;
        look->OnFillPlannerTimeBar(dc, &view, area, line);
    });
    for (BOOL working : {TRUE, FALSE})
        sheet.Cell(working ? "planner working hours" : "planner free hours",
                   [&](HDC dc, RECT area) { look->OnFillPlannerBackground(dc, &view, area, working); });
    for (BOOL selected : {FALSE, TRUE})
        sheet.Cell(selected ? "planner all-day area, selected" : "planner all-day area", [&](HDC dc, RECT area) {
            look->OnFillPlannerWorkingHours(dc, &view, area);
            look->OnFillPlannerDayColumn(dc, &view, Shrunk(area, 20, 0), FALSE, selected);
        });
    struct Layout
    {
        const char* name;
        int type, days, height;
    };
    for (const Layout& layout : {Layout{"planner, day", plannerDay, 1, 420}, Layout{"planner, work week", plannerWorkWeek, 5, 300},
                                 Layout{"planner, week", plannerWeek, 7, 300}, Layout{"planner, month", plannerMonth, 35, 360}})
        sheet.Band(layout.name, layout.height, [&](HDC dc, RECT area) {
            GalleryPlanner planner({RectWidth(area), RectHeight(area)}, layout.type, layout.days);
            planner.Draw(dc, {area.left, area.top});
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
            CVaroEdit edit;
            COLORREF text = 0;
            look->OnDrawBrowseButton(dc, Centered(area, 22, 20), &edit, state.state, text);
        });
        sheet.Cell(std::string("calculator key, ") + state.name, [&](HDC dc, RECT area) {
            CVaroToolbarButton key;
            look->OnDrawCalculatorButton(dc, Centered(area, 30, 22), &key, state.state, 0, nullptr);
        });
    }
    sheet.Cell("calculator display", [&](HDC dc, RECT area) {
        look->OnDrawCalculatorDisplay(dc, Centered(area, 100, 22), "0", FALSE, nullptr);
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

void DrawPickers(Sheet& sheet)
{
    CVaroVisualManager* look = sheet.Look();
    sheet.Heading("Colour and calendar pickers");
    struct CellState
    {
        const char* name;
        BOOL highlighted, marked, disabled;
    };
    for (const CellState& state : {CellState{"colour cell", FALSE, FALSE, FALSE}, CellState{"colour cell, hot", TRUE, FALSE, FALSE},
                                   CellState{"colour cell, chosen", FALSE, TRUE, FALSE},
                                   CellState{"colour cell, disabled", FALSE, FALSE, TRUE}})
        sheet.Cell(state.name, [&](HDC dc, RECT area) {
            CColorButton cell(RGB(0, 128, 255), FALSE, FALSE, nullptr, state.marked);
            if (state.disabled)
                cell.style |= VARO_TBBS_DISABLED;
            cell.OnDraw(dc, Centered(area, 22, 22), nullptr, TRUE, FALSE, state.highlighted, TRUE, TRUE);
        });
    sheet.Cell("automatic cell", [&](HDC dc, RECT area) {
        CColorButton cell(RGB(0, 0, 0), TRUE, FALSE, "Automatic", TRUE);
        cell.OnDraw(dc, Centered(area, 120, 26), nullptr, TRUE, FALSE, FALSE, TRUE, TRUE);
    });
    sheet.Cell("other button, hot", [&](HDC dc, RECT area) {
        CColorButton cell((COLORREF)-1, FALSE, TRUE, "More Colors...", FALSE);
        cell.OnDraw(dc, Centered(area, 120, 24), nullptr, TRUE, FALSE, TRUE, TRUE, TRUE);
    });
    CVaroCalendarColors colors;
    look->GetCalendarColors(nullptr, colors);
    sheet.Cell("calendar caption", [&](HDC dc, RECT area) {
        const RECT caption = Centered(area, 130, 20);
        FillSolidRect(dc, caption, colors.face);
        Label(dc, "June 2026", caption, colors.text);
    });
    sheet.Cell("calendar chosen day, today", [&](HDC dc, RECT area) {
        const RECT chosen = Centered(area, 24, 18);
        FillSolidRect(dc, {chosen.left - 30, chosen.top, chosen.right - 30, chosen.bottom}, colors.selectedFace);
        Label(dc, "14", {chosen.left - 30, chosen.top, chosen.right - 30, chosen.bottom}, colors.selectedText);
        Label(dc, "15", {chosen.left + 30, chosen.top, chosen.right + 30, chosen.bottom}, uiGlobals.colorWindowText);
        FrameWithColor(dc, {chosen.left + 30, chosen.top, chosen.right + 30, chosen.bottom}, colors.todayFrame);
    });
}

// The states a ribbon element is drawn in.
struct RibbonState
{
    const char* name;
    BOOL hot, pressed, checked, disabled, dropped;
};

const RibbonState ribbonStates[] = {{"normal", FALSE, FALSE, FALSE, FALSE, FALSE},
                                    {"hot", TRUE, FALSE, FALSE, FALSE, FALSE},
                                    {"pressed", TRUE, TRUE, FALSE, FALSE, FALSE},
                                    {"checked", FALSE, FALSE, TRUE, FALSE, FALSE},
                                    {"checked hot", TRUE, FALSE, TRUE, FALSE, FALSE},
                                    {"disabled", FALSE, FALSE, FALSE, TRUE, FALSE}};

void SetState(CVaroBaseRibbonElement& element, const RibbonState& state)
{
    element.highlighted = state.hot;
    element.pressed = state.pressed;
    element.checked = state.checked;
    element.disabled = state.disabled;
    element.droppedDown = state.dropped;
}

// A split button: the command part left of (or above) a menu part of 14 pixels.
void SetSplit(CVaroRibbonButton& button, RECT rect, BOOL menuBelow)
{
    button.rect = rect;
    button.menuOnBottom = menuBelow;
    button.commandRect = rect;
    button.menuRect = rect;
    if (menuBelow)
        button.commandRect.bottom = button.menuRect.top = rect.bottom - 14;
    else
        button.commandRect.right = button.menuRect.left = rect.right - 14;
}

void DrawRibbon(Sheet& sheet)
{
    CVaroVisualManager* look = sheet.Look();
    sheet.Heading("Ribbon surfaces");
    for (int context : {0, 2})
        sheet.Cell(context ? "category, context colour" : "category", [&](HDC dc, RECT area) {
            CVaroRibbonCategory category;
            category.contextColor = context;
            look->OnFillRibbonCategory(dc, &category, area);
        });
    struct TabState
    {
        const char* name;
        BOOL active, hot, pressed, focused;
    };
    for (const TabState& state :
         {TabState{"category tab", FALSE, FALSE, FALSE, FALSE}, TabState{"category tab, hot", FALSE, TRUE, FALSE, FALSE},
          TabState{"category tab, active", TRUE, FALSE, FALSE, FALSE},
          TabState{"category tab, active hot", TRUE, TRUE, FALSE, FALSE},
          TabState{"category tab, pressed", FALSE, TRUE, TRUE, FALSE},
          TabState{"category tab, focused", TRUE, FALSE, FALSE, TRUE}})
        sheet.Cell(state.name, [&](HDC dc, RECT area) {
            CVaroRibbonBar ribbon;
            ribbon.tabSeparatorLevel = 40;
            CVaroRibbonCategory category;
            category.parentRibbon = &ribbon;
            CVaroRibbonTab tab;
            tab.category = &category;
            tab.rect = Centered(area, 70, 26);
            tab.highlighted = state.hot;
            tab.pressed = state.pressed;
            tab.tabFocused = state.focused;
            FillSolidRect(dc, area, uiGlobals.colorBarFace);
            look->OnDrawRibbonTabsFrame(dc, &ribbon, {area.left, tab.rect.bottom, area.right, area.bottom});
            RECT text = tab.rect;
            text.top += 3;
            Label(dc, "Home", text, look->OnDrawRibbonCategoryTab(dc, &tab, state.active));
        });
    for (BOOL hot : {FALSE, TRUE})
        sheet.Cell(hot ? "panel, hot" : "panel", [&](HDC dc, RECT area) {
            CVaroRibbonCategory category;
            look->OnFillRibbonCategory(dc, &category, area);
            CVaroRibbonPanel panel;
            panel.name = "Clipboard";
            panel.highlighted = hot;
            panel.hasLaunchButton = TRUE;
            const RECT rect = Shrunk(area, 8, 1);
            const RECT caption = {rect.left, rect.bottom - 15, rect.right, rect.bottom};
            panel.launchRect = {caption.right - 15, caption.top, caption.right, caption.bottom};
            Label(dc, "", rect, look->OnDrawRibbonPanel(dc, &panel, rect, caption));
            look->OnDrawRibbonPanelCaption(dc, &panel, caption);
            CVaroRibbonButton launch;
            launch.rect = panel.launchRect;
            launch.highlighted = hot;
            look->OnDrawRibbonLaunchButton(dc, &launch, &panel);
        });
    for (const RibbonState& state : {ribbonStates[1], ribbonStates[2], ribbonStates[5]})
        sheet.Cell(std::string("launch button, ") + state.name, [&](HDC dc, RECT area) {
            CVaroRibbonPanel panel;
            look->OnDrawRibbonPanel(dc, &panel, area, {area.left, area.bottom - 15, area.right, area.bottom});
            CVaroRibbonButton launch;
            launch.rect = Centered(area, 15, 14);
            SetState(launch, state);
            look->OnDrawRibbonLaunchButton(dc, &launch, &panel);
        });
    for (const RibbonState& state : {ribbonStates[0], ribbonStates[1], ribbonStates[2]})
        sheet.Cell(std::string("collapsed panel, ") + state.name, [&](HDC dc, RECT area) {
            CVaroRibbonCategory category;
            look->OnFillRibbonCategory(dc, &category, area);
            CVaroRibbonPanel panel;
            panel.collapsed = TRUE;
            CVaroRibbonDefaultPanelButton button;
            button.panel = &panel;
            button.name = "Editing";
            button.image = LoadIcon(nullptr, IDI_APPLICATION);
            button.rect = Centered(area, 50, RectHeight(area) - 2);
            SetState(button, state);
            look->OnDrawRibbonDefaultPaneButton(dc, &button);
        });
    sheet.Cell("collapsed panel, quick access", [&](HDC dc, RECT area) {
        CVaroRibbonPanel panel;
        CVaroRibbonDefaultPanelButton button;
        button.panel = &panel;
        button.quickAccess = TRUE;
        button.highlighted = TRUE;
        button.rect = Centered(area, 22, 22);
        look->OnDrawRibbonDefaultPaneButton(dc, &button);
    });
    sheet.Cell("default button indicator", [&](HDC dc, RECT area) {
        CVaroRibbonButton button;
        button.rect = Centered(area, 60, 22);
        look->OnDrawRibbonDefaultPaneButtonIndicator(dc, &button, button.rect, FALSE, TRUE);
    });
    for (BOOL disabled : {FALSE, TRUE})
        sheet.Cell(disabled ? "default image, disabled" : "default image", [&](HDC dc, RECT area) {
            look->OnDrawDefaultRibbonImage(dc, Centered(area, 20, 20), disabled, FALSE, FALSE);
        });
    sheet.Cell("context caption", [&](HDC dc, RECT area) {
        CVaroRibbonBar ribbon;
        CVaroRibbonCategory active;
        active.rect = {area.left, area.top + 18, area.right, area.bottom};
        ribbon.activeCategory = &active;
        CVaroRibbonContextCaption caption;
        caption.parentBar = &ribbon;
        caption.contextColor = 3;
        caption.rect = {area.left + 20, area.top, area.right - 20, area.top + 18};
        Label(dc, "Tools", caption.rect, look->OnFillRibbonContextCaption(dc, &caption));
    });
    for (const RibbonState& state : {ribbonStates[0], ribbonStates[1], ribbonStates[2]})
        sheet.Cell(std::string("application button, ") + state.name, [&](HDC dc, RECT area) {
            CVaroRibbonButton button;
            button.rect = Centered(area, 38, 38);
            SetState(button, state);
            look->OnDrawRibbonApplicationButton(dc, &button);
        });
    sheet.Cell("main panel", [&](HDC dc, RECT area) {
        CVaroRibbonMainPanel panel;
        look->OnDrawRibbonPanel(dc, &panel, Shrunk(area, 3, 3), {});
        look->OnFillRibbonMainPanelArea(dc, &panel, Shrunk(area, 6, 6));
        look->OnDrawRibbonRecentFilesFrame(dc, &panel, {area.left + RectWidth(area) / 2, area.top + 6, area.right - 8,
                                                         area.bottom - 6});
        CVaroRibbonButton button;
        button.rect = {area.left + RectWidth(area) / 2 + 6, area.bottom - 20, area.right - 12, area.bottom - 8};
        look->OnDrawRibbonMainPanelButtonBorder(dc, &button);
    });
    for (const RibbonState& state : {ribbonStates[0], ribbonStates[1], ribbonStates[2]})
        sheet.Cell(std::string("menu item, ") + state.name, [&](HDC dc, RECT area) {
            CVaroRibbonMainPanel panel;
            look->OnFillRibbonMainPanelArea(dc, &panel, area);
            CVaroRibbonButton item;
            item.rect = Centered(area, RectWidth(area) - 8, 26);
            SetState(item, state);
            const COLORREF text = look->OnFillRibbonMenuFrame(dc, &item);
            look->OnDrawRibbonMenuFrame(dc, &item);
            Label(dc, "Save As", item.rect, text);
            look->OnDrawRibbonMenuArrow(dc, &item, 0, {item.rect.right - 16, item.rect.top, item.rect.right, item.rect.bottom});
        });
    sheet.Cell("panel menu bar", [&](HDC dc, RECT area) {
        CVaroRibbonPanelMenuBar bar;
        look->OnFillRibbonPanelMenuBar(dc, &bar, Shrunk(area, 6, 6));
    });
    for (BOOL below : {FALSE, TRUE})
        sheet.Cell(below ? "quick access toolbar, below" : "quick access toolbar, above", [&](HDC dc, RECT area) {
            CVaroRibbonBar ribbon;
            ribbon.quickAccessOnTop = !below;
            CVaroRibbonQuickAccessToolbar toolbar;
            toolbar.parentBar = &ribbon;
            const RECT rect = Centered(area, RectWidth(area) - 8, 26);
            look->OnDrawRibbonButtonsGroup(dc, &toolbar, rect);
            look->OnDrawRibbonQuickAccessToolbarSeparator(dc, &toolbar, Centered(rect, 6, 20));
        });
    sheet.Cell("buttons group", [&](HDC dc, RECT area) {
        CVaroRibbonButtonsGroup group;
        group.buttonCount = 3;
        look->OnDrawRibbonButtonsGroup(dc, &group, Centered(area, 70, 24));
    });
    for (BOOL disabled : {FALSE, TRUE})
        sheet.Cell(disabled ? "key tip, disabled" : "key tip", [&](HDC dc, RECT area) {
            CVaroRibbonLookElement element;
            element.disabled = disabled;
            look->OnDrawRibbonKeyTip(dc, &element, Centered(area, 24, 18), "fp");
        });
    for (BOOL active : {TRUE, FALSE})
        sheet.Cell(active ? "ribbon caption" : "ribbon caption, inactive", [&](HDC dc, RECT area) {
            CVaroRibbonBar ribbon;
            ribbon.quickAccessCount = 3;
            const RECT caption = {area.left + 4, area.top + 4, area.right - 4, area.top + 30};
            ribbon.captionButtonsRect = {caption.left + 40, caption.top, caption.left + 70, caption.bottom};
            ribbon.quickAccessRect = {caption.left, caption.top, caption.left + 60, caption.bottom};
            // The title is the frame's; a frame counts as active until the look sees it deactivated.
            HWND frame =
                CreateWindowExA(0, "STATIC", "Tarnwick", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
            if (!active)
                look->OnNcActivate(frame, FALSE);
            ribbon.parentFrame = frame;
            look->OnDrawRibbonCaption(dc, &ribbon, caption, {caption.left + 80, caption.top, caption.right, caption.bottom});
            DestroyWindow(frame);
        });
    sheet.Cell("caption buttons", [&](HDC dc, RECT area) {
        const UINT commands[] = {SC_MINIMIZE, SC_RESTORE, SC_CLOSE};
        for (int i = 0; i < 3; ++i) {
            CVaroRibbonCaptionButton button;
            button.systemCommand = commands[i];
            button.rect = {area.left + 6 + i * 30, area.top + 10, area.left + 32 + i * 30, area.top + 34};
            SetState(button, ribbonStates[i]);
            look->OnDrawRibbonCaptionButton(dc, &button);
        }
    });
    for (BOOL hot : {FALSE, TRUE})
        sheet.Cell(hot ? "status pane, hot" : "status pane", [&](HDC dc, RECT area) {
            CVaroRibbonStatusBar bar;
            look->OnFillBarBackground(dc, &bar, area, area, FALSE);
            CVaroRibbonLookElement pane;
            pane.parentBar = &bar;
            pane.rect = Centered(area, 60, 22);
            pane.highlighted = hot;
            Label(dc, "Ready", pane.rect, look->OnDrawRibbonStatusBarPaneBorder(dc, &bar, &pane));
        });
    for (BOOL hot : {FALSE, TRUE})
        sheet.Cell(hot ? "zoom slider, hot" : "zoom slider", [&](HDC dc, RECT area) {
            CVaroRibbonSlider slider;
            const RECT rect = Centered(area, RectWidth(area) - 8, 16);
            look->OnDrawRibbonSliderZoomButton(dc, &slider, {rect.left, rect.top, rect.left + 16, rect.bottom}, TRUE, hot,
                                               FALSE, FALSE);
            look->OnDrawRibbonSliderZoomButton(dc, &slider, {rect.right - 16, rect.top, rect.right, rect.bottom}, FALSE,
                                               FALSE, FALSE, FALSE);
            look->OnDrawRibbonSliderChannel(dc, &slider, {rect.left + 20, rect.top + 6, rect.right - 20, rect.bottom - 6});
            look->OnDrawRibbonSliderThumb(dc, &slider, Centered(rect, 10, 16), hot, FALSE, FALSE);
        });
    for (BOOL infinite : {FALSE, TRUE})
        sheet.Cell(infinite ? "progress, infinite" : "progress 40%", [&](HDC dc, RECT area) {
            CVaroRibbonProgressBar progress;
            progress.position = 4;
            const RECT bar = Centered(area, 100, 14);
            look->OnDrawRibbonProgressBar(dc, &progress, bar, {bar.left, bar.top, bar.left + 40, bar.bottom}, infinite);
        });
}

void DrawRibbonButtons(Sheet& sheet)
{
    CVaroVisualManager* look = sheet.Look();
    sheet.Heading("Ribbon buttons and edits");
    auto drawButton = [&](HDC dc, CVaroRibbonButton& button) {
        look->OnFillRibbonButton(dc, &button);
        look->OnDrawRibbonButtonBorder(dc, &button);
        look->OnDrawDefaultRibbonImage(dc, Centered(RectIsEmpty(button.commandRect) ? button.rect : button.commandRect,
                                                    16, 16),
                                       button.disabled, button.pressed, button.highlighted);
    };
    for (const RibbonState& state : ribbonStates)
        sheet.Cell(std::string("button, ") + state.name, [&](HDC dc, RECT area) {
            CVaroRibbonCategory category;
            look->OnFillRibbonCategory(dc, &category, area);
            CVaroRibbonButton button;
            button.rect = Centered(area, 44, 22);
            SetState(button, state);
            drawButton(dc, button);
        });
    sheet.Cell("large button, hot", [&](HDC dc, RECT area) {
        CVaroRibbonCategory category;
        look->OnFillRibbonCategory(dc, &category, area);
        CVaroRibbonButton button;
        button.rect = Centered(area, 40, RectHeight(area) - 2);
        button.large = button.highlighted = TRUE;
        drawButton(dc, button);
    });
    struct SplitState
    {
        const char* name;
        RibbonState state;
        BOOL commandHot, menuHot;
    };
    const SplitState splitStates[] = {{"command hot", ribbonStates[1], TRUE, FALSE},
                                      {"menu hot", ribbonStates[1], FALSE, TRUE},
                                      {"pressed", ribbonStates[2], TRUE, FALSE},
                                      {"dropped", {"", FALSE, FALSE, FALSE, FALSE, TRUE}, FALSE, FALSE},
                                      {"checked", ribbonStates[3], FALSE, FALSE}};
    for (BOOL large : {FALSE, TRUE})
        for (const SplitState& split : splitStates)
            sheet.Cell(std::string(large ? "large split, " : "split, ") + split.name, [&](HDC dc, RECT area) {
                CVaroRibbonCategory category;
                look->OnFillRibbonCategory(dc, &category, area);
                CVaroRibbonButton button;
                SetSplit(button, large ? Centered(area, 40, RectHeight(area) - 2) : Centered(area, 56, 22), large);
                button.large = large;
                SetState(button, split.state);
                button.commandHot = split.commandHot;
                button.menuHot = split.menuHot;
                drawButton(dc, button);
                CVaroMenuImages::DrawCentered(dc, CVaroMenuImages::ArrowDown, button.menuRect);
            });
    for (const RibbonState& state : ribbonStates)
        sheet.Cell(std::string("group, ") + state.name, [&](HDC dc, RECT area) {
            CVaroRibbonCategory category;
            look->OnFillRibbonCategory(dc, &category, area);
            // First, middle and last button; the middle one in the state.
            for (int position : {2, 4, 3}) {
                CVaroRibbonButton button;
                const int index = position == 2 ? 0 : position == 4 ? 1 : 2;
                button.rect = {area.left + 10 + index * 36, area.top + 10, area.left + 46 + index * 36, area.top + 32};
                button.groupPosition = position;
                button.groupSkin = TRUE;
                if (position == 4)
                    SetState(button, state);
                drawButton(dc, button);
            }
        });
    for (const SplitState& split : splitStates)
        sheet.Cell(std::string("grouped split, ") + split.name, [&](HDC dc, RECT area) {
            CVaroRibbonCategory category;
            look->OnFillRibbonCategory(dc, &category, area);
            CVaroRibbonButton alone;
            SetSplit(alone, Centered(area, 56, 22), FALSE);
            alone.groupPosition = 1;
            alone.groupSkin = TRUE;
            SetState(alone, split.state);
            alone.commandHot = split.commandHot;
            alone.menuHot = split.menuHot;
            drawButton(dc, alone);
            CVaroMenuImages::DrawCentered(dc, CVaroMenuImages::ArrowDown, alone.menuRect);
        });
    for (const RibbonState& state : {ribbonStates[0], ribbonStates[1], ribbonStates[5]})
        sheet.Cell(std::string("edit, ") + state.name, [&](HDC dc, RECT area) {
            CVaroRibbonCategory category;
            look->OnFillRibbonCategory(dc, &category, area);
            CVaroRibbonEdit edit;
            edit.rect = Centered(area, 100, 20);
            edit.editRect = {edit.rect.left + 40, edit.rect.top, edit.rect.right, edit.rect.bottom};
            SetState(edit, state);
            look->OnFillRibbonButton(dc, &edit);
            COLORREF text = ink, selection = 0, selectionText = 0;
            look->OnFillRibbonEdit(dc, &edit, Shrunk(edit.editRect, 1, 1), state.hot, FALSE, state.disabled, text,
                                   selection, selectionText);
            look->OnDrawRibbonButtonBorder(dc, &edit);
            Label(dc, "100%", edit.editRect, text);
        });
    for (const RibbonState& state : {ribbonStates[0], ribbonStates[1], ribbonStates[2], ribbonStates[5]})
        sheet.Cell(std::string("gallery buttons, ") + state.name, [&](HDC dc, RECT area) {
            const RECT gallery = Centered(area, 90, 42);
            look->OnDrawRibbonPaletteBorder(dc, nullptr, gallery);
            for (int index : {-1, -2, -3}) {
                CVaroRibbonPaletteIcon icon;
                icon.index = index;
                const int top = gallery.top + (-index - 1) * 14;
                icon.rect = {gallery.right - 19, top, gallery.right - 5, top + 14};
                SetState(icon, state);
                look->OnDrawRibbonPaletteButton(dc, &icon);
            }
        });
}

// A category as a program builds it: large and small buttons, a split
// button, a gallery, an edit box with spin buttons and a colour button.
void BuildRibbonCategory(CVaroRibbonCategory& category)
{
    LoadPictureStrip(category.smallImages, 16, 8);
    LoadPictureStrip(category.largeImages, 32, 8);
    CVaroRibbonPanel* clipboard = category.AddPanel("Clipboard");
    auto* paste = new CVaroRibbonButton(1, "Paste", 0, 0);
    paste->AppendSubElement(new CVaroRibbonButton(2, "Paste Special", 1));
    clipboard->Add(paste);
    for (const char* text : {"Cut", "Copy", "Format Painter"})
        clipboard->Add(new CVaroRibbonButton(3, text, 1 + static_cast<int>(std::strlen(text)) % 6));
    CVaroRibbonPanel* presets = category.AddPanel("Presets");
    auto* gallery = new CVaroRibbonPaletteButton(4, "Presets", 2, 2, {32, 32});
    LoadPictureStrip(gallery->images, 32, 8);
    presets->Add(gallery);
    CVaroRibbonPanel* view = category.AddPanel("View");
    view->hasLaunchButton = TRUE;
    view->Add(new CVaroRibbonButton(5, "Whole Recording", 3, 3));
    auto* zoom = new CVaroRibbonEdit(6, 48, "Zoom:", 4);
    zoom->SetBoxText("100");
    view->Add(zoom);
    auto* colour = new CVaroRibbonColorButton(7, "Wave Colour", 5, -1, RGB(0, 90, 200));
    view->Add(colour);
}

// The ribbon's own classes laying out and drawing a category, wide, narrower
// (panels shrunk) and narrow (panels collapsed).
void DrawRibbonLayouts(Sheet& sheet)
{
    sheet.Heading("Ribbon category laid out at three widths");
    for (int width : {720, 460, 260})
        sheet.Band("width " + std::to_string(width), 104, [&](HDC dc, RECT area) {
            CVaroRibbonCategory category;
            BuildRibbonCategory(category);
            category.rect = {area.left, area.top, area.left + width, area.bottom};
            category.RecalcLayout(dc);
            for (auto& panel : category.panels)
                panel->OnAfterLayout(dc);
            category.OnDraw(dc);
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
            {
                SavedDcState saved(dc);
                ExcludeClipRect(dc, area.left + border.cx, area.top + caption, area.right - border.cx,
                                area.bottom - border.cy);
                look->m_ctrlMainBorder.DrawBorder(dc, area, v.active ? 0 : 1);
            }
            const RECT title{area.left, area.top, area.right, area.top + caption};
            CVaroCaptionButton close, maximize;
            close.hitCode = VARO_HTCLOSE;
            close.highlighted = v.hot;
            close.rect = {title.right - 27, title.top + 4, title.right - 4, title.top + 4 + 23};
            maximize.hitCode = VARO_HTMAXIMIZE_FRAME;
            maximize.rect = {close.rect.left - 25, close.rect.top, close.rect.left - 2, close.rect.bottom};
            look->DrawNcCaption(dc, title, WS_OVERLAPPEDWINDOW, 0, "Tarnwick", "Take 1.wav", LoadIcon(nullptr, IDI_APPLICATION),
                                TRUE, v.active, FALSE, {&maximize, &close});
        });
    sheet.Cell("status bar edge", [&](HDC dc, RECT area) {
        if (look && look->CanDrawImage())
            look->m_ctrlStatusBarBack.Draw(dc, {area.left, area.bottom - 24, area.right, area.bottom}, 0);
    });
}

// A tip with a label of its own: the control reads it from its window otherwise.
class CGalleryTip : public CVaroToolTipCtrl
{
public:
    using CVaroToolTipCtrl::CVaroToolTipCtrl;

protected:
    std::string LabelText() const override { return "Normalize    Ctrl+N"; }
};

// The library's controls as they paint themselves over the look's parts.
void DrawLibraryControls(Sheet& sheet)
{
    sheet.Heading("Library controls (browse edit, calculator, tool tips)");
    struct BrowseMode
    {
        const char* name;
        void (*enable)(CVaroEdit&);
    };
    const BrowseMode modes[] = {
        {"custom", [](CVaroEdit& edit) { edit.SetCustomBrowseButton(TRUE, "..."); }},
        {"file", [](CVaroEdit& edit) { edit.EnableFileBrowseButton(); }},
        {"folder", [](CVaroEdit& edit) { edit.EnableFolderBrowseButton(); }},
        {"calculator", [](CVaroEdit& edit) { edit.EnableCalculatorButton(); }},
    };
    for (const BrowseMode& mode : modes)
        for (const State& state : {buttonStates[0], buttonStates[1], buttonStates[2]})
            sheet.Cell(std::string("browse edit, ") + mode.name + ", " + state.name, [&](HDC dc, RECT area) {
                CVaroEdit edit;
                mode.enable(edit);
                const RECT field = Centered(area, 120, 22);
                FillRect(dc, &field, uiGlobals.brushWindow);
                Draw3dRect(dc, field, uiGlobals.colorButtonShadow, uiGlobals.colorButtonHighlight);
                const int width = edit.GetBrowseButtonWidth();
                edit.PaintBrowseButton(dc, {field.right - 1 - width, field.top + 1, field.right - 1, field.bottom - 1},
                                       state.state == ButtonsIsPressed, state.state == ButtonsIsHighlighted);
            });
    for (const State& state : {buttonStates[0], buttonStates[1], buttonStates[2]})
        sheet.Cell(std::string("calculator keys, ") + state.name, [&](HDC dc, RECT area) {
            CVaroCalculator calculator;
            calculator.BuildKeys();
            const RECT keys = Centered(area, 3 * 34, 24);
            int x = keys.left;
            for (int index = 0; index < calculator.GetCount(); ++index) {
                auto* key = dynamic_cast<CCalculatorButton*>(calculator.GetButton(index));
                if (!key || (key->text != "7" && key->text != "+" && key->text != "MC"))
                    continue;
                calculator.PaintKey(dc, {x, keys.top, x + 32, keys.bottom}, key, state.state, key->id);
                x += 34;
            }
        });
    for (BOOL memory : {FALSE, TRUE})
        sheet.Cell(memory ? "calculator display, memory" : "calculator display", [&](HDC dc, RECT area) {
            CVaroCalculator calculator;
            calculator.PaintDisplay(dc, Centered(area, 130, 24), "1234.5", memory);
        });
    struct TipLook
    {
        const char* name;
        BOOL rounded;
        COLORREF fill, gradient;
    };
    for (const TipLook& look : {TipLook{"tool tip", FALSE, (COLORREF)-1, (COLORREF)-1},
                                TipLook{"tool tip, rounded gradient", TRUE, RGB(255, 255, 255), RGB(214, 226, 247)}})
        sheet.Cell(look.name, [&](HDC dc, RECT area) {
            CVaroToolTipParams params;
            params.roundedCorners = look.rounded;
            params.fillColor = look.fill;
            params.fillGradientColor = look.gradient;
            params.maxDescriptionWidth = 150;
            CGalleryTip tip(&params);
            tip.SetTipDescription("Raises the level to the target.");
            const SIZE size = tip.CalculateTipSize(dc);
            const RECT tipRect = Centered(area, size.cx, size.cy);
            SavedDcState saved(dc);
            SetViewportOrgEx(dc, tipRect.left, tipRect.top, nullptr);
            tip.PaintTip(dc, {0, 0, size.cx, size.cy});
        });
}

void DrawSections(Sheet& sheet, const char* title)
{
    sheet.Title(title);
    DrawBars(sheet);
    DrawButtons(sheet);
    DrawMenus(sheet);
    DrawCaptions(sheet);
    DrawTabs(sheet);
    DrawPanes(sheet);
    DrawPlanner(sheet);
    DrawStatusBar(sheet);
    DrawSmallControls(sheet);
    DrawLibraryControls(sheet);
    DrawPickers(sheet);
    DrawRibbon(sheet);
    DrawRibbonButtons(sheet);
    DrawRibbonLayouts(sheet);
    DrawFrames(sheet);
}

} // namespace

SIZE SheetSize()
{
    Sheet measure(nullptr, GetVisualManager());
    DrawSections(measure, "");
    return {Sheet::Width(), measure.Height()};
}

void DrawSheet(HDC dc, const char* title)
{
    const SIZE size = SheetSize();
    FillSolidRect(dc, RECT{0, 0, size.cx, size.cy}, paper);
    Sheet sheet(dc, GetVisualManager());
    DrawSections(sheet, title);
}

} // namespace look_gallery
