#pragma once
// A group of pages in the tree of a property sheet: its name and icons, its
// place among the categories, and the item last chosen below it.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "classlib/core/Object.h"

class CVaroPropertyPage;

class CVaroPropSheetCategory : public CObject
{
    DECLARE_DYNAMIC(CVaroPropSheetCategory)
public:
    CVaroPropSheetCategory(const std::string& name, int icon, int expandedIcon, CVaroPropSheetCategory* parent);
    // Deletes the sub-categories; the pages belong to their owner.
    ~CVaroPropSheetCategory() override;

    std::string name;
    int icon = -1;
    int expandedIcon = -1;
    CVaroPropSheetCategory* parent = nullptr;
    HTREEITEM item = nullptr;
    std::vector<CVaroPropSheetCategory*> subCategories;
    std::vector<CVaroPropertyPage*> pages;
    HTREEITEM lastSelected = nullptr;
};
