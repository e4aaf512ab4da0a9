#include "RibbonTestSupport.h"

#include "RibbonPage.h"
#include "theme/GlobalData.h"

namespace ribbon_testing {

MeasuringDC::MeasuringDC() : dc(CreateCompatibleDC(nullptr))
{
    oldFont = SelectObject(dc, uiGlobals.fontRegular);
}

MeasuringDC::~MeasuringDC()
{
    SelectObject(dc, oldFont);
}

SIZE MeasuringDC::TextSize(const std::string& text) const
{
    RECT extent = {};
    DrawTextA(dc, text.c_str(), -1, &extent, DT_CALCRECT | DT_SINGLELINE);
    return {extent.right - extent.left, extent.bottom - extent.top};
}

void LoadTestPictures(CVaroRibbonCategory& category)
{
    for (auto [list, side] : {std::pair{&category.smallImages, 16}, std::pair{&category.largeImages, 32}}) {
        list->SetImageSize({side, side});
        if (HBITMAP strip = MakePictureStrip(side, 24)) {
            list->AddImage(strip);
            DeleteObject(strip);
        }
    }
}

} // namespace ribbon_testing
