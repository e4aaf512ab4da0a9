#include "ribbon/RibbonCustomize.h"

#include "theme/LocalResource.h"

IMPLEMENT_DYNAMIC(CVaroRibbonCustomize, CVaroPropertySheet)

CVaroRibbonCustomize::CVaroRibbonCustomize(CWnd* parent, CVaroRibbonBar* bar) : CVaroPropertySheet("", parent)
{
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    {
        // The page's template is among the library's resources.
        CVaroLocalResource scope;
        page = std::make_unique<CVaroRibbonCustomizePage>(bar);
    }
    AddPage(page.get());
}

CVaroRibbonCustomize::~CVaroRibbonCustomize() = default;
