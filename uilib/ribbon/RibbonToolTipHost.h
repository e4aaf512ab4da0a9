#pragma once
// The tool tip of a window that hosts ribbon elements (the ribbon bar, a
// ribbon popup's menu bar): one tool over the whole client area whose text
// is the tooltip of the element under the mouse, with its description.
// A new element under the mouse takes the shown tip away, so that the next
// one comes after the usual delay.
#include <windows.h>

#include <memory>
#include <string>

#include "classlib/controls/ToolTipCtrl.h"

class CVaroBaseRibbonElement;
class CWnd;

class CRibbonToolTipHost
{
public:
    CRibbonToolTipHost() = default;
    ~CRibbonToolTipHost();
    CRibbonToolTipHost(const CRibbonToolTipHost&) = delete;
    CRibbonToolTipHost& operator=(const CRibbonToolTipHost&) = delete;

    // below: the tip shows under the element rather than at the mouse.
    BOOL Create(CWnd* host, BOOL below);
    void Destroy();
    void SetHotElement(CVaroBaseRibbonElement* element);
    CVaroBaseRibbonElement* GetHotElement() const { return hot; }
    void Pop();
    // The tooltip's notifications; TRUE when it was one, with the result set.
    BOOL OnNotify(LPARAM lParam, LRESULT* result);
    HWND GetSafeHwnd() const { return tooltip ? tooltip->GetSafeHwnd() : nullptr; }

private:
    CWnd* host = nullptr;
    std::unique_ptr<CToolTipCtrl> tooltip;
    CVaroBaseRibbonElement* hot = nullptr;
    BOOL below = TRUE;
    std::string text;
};
