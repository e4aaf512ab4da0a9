#include "DemoPages.h"

#include <cctype>

CWnd* OpenBarsPage();
CWnd* OpenControlsPage();
CWnd* OpenPlannerPage();
CWnd* OpenRibbonPage();

const std::vector<DemoPage>& DemoPageTable()
{
    static const std::vector<DemoPage> pages = {
        {"bars", &OpenBarsPage},
        {"controls", &OpenControlsPage},
        {"planner", &OpenPlannerPage},
        {"ribbon", &OpenRibbonPage},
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
