#pragma once
// A tab window without a window, for drawing single tabs through the looks:
// the caller sets the strip, the location and the states the looks read.
#include <memory>
#include <string>

#include "frames/TabWnd.h"

class CWindowlessTabWnd : public CVaroTabWnd
{
public:
    using CVaroBaseTabWnd::activeTab;
    using CVaroBaseTabWnd::highlightedTab;
    using CVaroBaseTabWnd::location;
    using CVaroBaseTabWnd::tabsArea;
    using CVaroBaseTabWnd::tabsHeight;

    // The look flags of a style value, as Create sets them.
    void SetStyle(int style)
    {
        styleValue = style;
        flat = style == STYLE_FLAT || style == STYLE_FLAT_SHARED_HORZ_SCROLL;
        note = style == STYLE_3D_ONENOTE;
        document = style == STYLE_3D_VS2005;
        leaf = style == STYLE_3D_ROUNDED || style == STYLE_3D_ROUNDED_SCROLL;
    }
    void AddLabels(std::initializer_list<const char*> labels)
    {
        for (const char* label : labels)
            tabs.push_back(std::make_unique<CVaroTabInfo>(label, -1, nullptr, nextTabId++, FALSE));
    }
    void AddTabs(int count)
    {
        for (int i = 0; i < count; ++i)
            AddLabels({""});
    }
    void SetLabel(int index, const std::string& label) { tabs[index]->label = label; }
};
