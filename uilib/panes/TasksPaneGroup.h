#pragma once
// A group of a tasks pane's page: an optional caption that collapses and
// expands it, and its tasks in order.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "classlib/core/Object.h"
#include "panes/TasksPaneTask.h"

class CVaroTasksPanePage;

class CVaroTasksPaneGroup : public CObject
{
    DECLARE_DYNAMIC(CVaroTasksPaneGroup)
public:
    CVaroTasksPaneGroup() = default;
    CVaroTasksPaneGroup(const std::string& caption, CVaroTasksPanePage* page, CObject* pane, BOOL bottom = FALSE,
                        BOOL special = FALSE, HICON icon = nullptr);
    ~CVaroTasksPaneGroup() override;

    // TRUE for a group of a tool box rather than of a tasks pane.
    BOOL IsInToolBox() const;

    CVaroTasksPanePage* page = nullptr;
    // The caption; empty for a group without one.
    std::string name;
    std::vector<std::unique_ptr<CVaroTasksPaneTask>> tasks;
    // Sits at the bottom of the page when there is room.
    BOOL bottom = FALSE;
    // Drawn differently by the looks.
    BOOL special = FALSE;
    RECT captionRect = {};
    RECT interiorRect = {};
    BOOL collapsed = FALSE;
    // The group's icon (owned); it may stick out above the caption.
    HICON icon = nullptr;
    SIZE iconSize = {};
    COLORREF textColor = (COLORREF)-1;
    COLORREF hotTextColor = (COLORREF)-1;
    CObject* parentPane = nullptr;
};
