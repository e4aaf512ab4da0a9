#pragma once
// The sheet that customises a ribbon's quick access toolbar: one page, no
// Apply button, shown modally by whoever opens it.
#include <memory>

#include "panes/PropertySheet.h"
#include "ribbon/RibbonCustomizePage.h"

class CVaroRibbonBar;

class CVaroRibbonCustomize : public CVaroPropertySheet
{
    DECLARE_DYNAMIC(CVaroRibbonCustomize)
public:
    CVaroRibbonCustomize(CWnd* parent, CVaroRibbonBar* bar);
    ~CVaroRibbonCustomize() override;

    CVaroRibbonCustomizePage& GetPage() { return *page; }

private:
    std::unique_ptr<CVaroRibbonCustomizePage> page;
};
