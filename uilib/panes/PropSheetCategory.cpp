#include "panes/PropSheetCategory.h"

IMPLEMENT_DYNAMIC(CVaroPropSheetCategory, CObject)

CVaroPropSheetCategory::CVaroPropSheetCategory(const std::string& name, int icon, int expandedIcon,
                                               CVaroPropSheetCategory* parent)
    : name(name), icon(icon), expandedIcon(expandedIcon), parent(parent)
{
    if (parent)
        parent->subCategories.push_back(this);
}

CVaroPropSheetCategory::~CVaroPropSheetCategory()
{
    for (CVaroPropSheetCategory* sub : subCategories)
        delete sub;
}
