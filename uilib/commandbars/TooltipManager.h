#pragma once
// The tooltips of the library's controls. Every control makes and frees its
// tooltip here; the optional tooltip manager decides which tooltip class and
// which drawing parameters each family of controls gets, and after a change
// of look the owners are told to rebuild their tooltips.
#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "classlib/controls/ToolTipCtrl.h"
#include "panes/ToolTipCtrl.h"

struct CRuntimeClass;

// The families of controls, one bit each.
enum : UINT
{
    VARO_TOOLTIP_TYPE_DEFAULT = 0x1,
    VARO_TOOLTIP_TYPE_TOOLBAR = 0x2,
    VARO_TOOLTIP_TYPE_TAB = 0x4,
    VARO_TOOLTIP_TYPE_MINIFRAME = 0x8,
    VARO_TOOLTIP_TYPE_DOCKBAR = 0x10,
    VARO_TOOLTIP_TYPE_EDIT = 0x20,
    VARO_TOOLTIP_TYPE_BUTTON = 0x40,
    VARO_TOOLTIP_TYPE_TOOLBOX = 0x80,
    VARO_TOOLTIP_TYPE_PLANNER = 0x100,
    VARO_TOOLTIP_TYPE_RIBBON = 0x200,
    VARO_TOOLTIP_TYPE_ALL = 0xFFFF,
};

class CVaroTooltipManager
{
public:
    static constexpr int kindCount = 10;

    // The one manager of the program; it registers itself.
    CVaroTooltipManager();
    virtual ~CVaroTooltipManager();
    CVaroTooltipManager(const CVaroTooltipManager&) = delete;
    CVaroTooltipManager& operator=(const CVaroTooltipManager&) = delete;

    // A new tooltip for the owner in place of the one held; FALSE for a
    // kind that is not one family's bit, or when it could not be made.
    static BOOL CreateToolTip(std::unique_ptr<CToolTipCtrl>& tooltip, CWnd* owner, UINT kind);
    static void DeleteToolTip(std::unique_ptr<CToolTipCtrl>& tooltip);
    // The tool's text (a copy the tooltip frees); with a titled look a
    // description makes the text the title and itself the text.
    static void SetTooltipText(TOOLINFOA* info, CToolTipCtrl* tooltip, UINT kind, const std::string& text,
                               const char* description = nullptr);
    // Tells every owner of a tooltip to rebuild it.
    static void UpdateTooltips();
    static UINT UpdateMessage();
    // The owner list: windows that made their tooltip here.
    static void AddOwner(HWND owner);
    static void RemoveOwner(HWND owner);

    // The kinds' tooltip class (null: the platform's) and parameters.
    void SetTooltipParams(UINT kinds, CRuntimeClass* tooltipClass, const CVaroToolTipParams* params = nullptr);
    // A tooltip object of the kind's class, without its window; FALSE for an index past the kinds.
    BOOL GetToolTip(std::unique_ptr<CToolTipCtrl>& tooltip, int kindIndex) const;

    std::array<CVaroToolTipParams, kindCount> params;
    std::array<CRuntimeClass*, kindCount> classes = {};
};

// The tooltip manager, null until the program creates one.
CVaroTooltipManager* GetTooltipManager();
