#include "DemoPages.h"

#include <cctype>

CWnd* OpenAppBarPage();
CWnd* OpenBarsPage();
CWnd* OpenControlsPage();
CWnd* OpenPanesPage();
CWnd* OpenPlannerPage();
CWnd* OpenRibbonPage();
CWnd* OpenToolbarsPage();

const std::vector<DemoPage>& DemoPageTable()
{
    static const std::vector<DemoPage> pages = {
        {"appbar", &OpenAppBarPage},
        {"bars", &OpenBarsPage},
        {"controls", &OpenControlsPage},
        {"panes", &OpenPanesPage},
        {"planner", &OpenPlannerPage},
        {"ribbon", &OpenRibbonPage},
        {"toolbars", &OpenToolbarsPage},
    };
    return pages;
}

const DemoPage* FindDemoPage(const std::string& name)
{
    for (const DemoPage& page : DemoPageTable())
        if (name == page.name)
            return &page;
    return nullptr;
}

std::string DemoPageTitle(const std::string& name)
{
    std::string title = name;
    if (!title.empty())
        title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
    return title;
}
