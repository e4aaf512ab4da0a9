#pragma once
// The library demo program shows one page per part of the library, chosen
// by name on its command line (scripts/run --demo NAME). A page opens its
// own top-level window, which ends the program when it closes; the window
// is titled with the page's name, first letter capital (scripts/run waits
// for that title).
//
// Adding a page: a file in pages/ with its open function, and its row in
// the table in DemoPages.cpp.
#include <string>
#include <vector>

class CWnd;

struct DemoPage
{
    const char* name;
    // The page's window, shown; null when it could not be made.
    CWnd* (*open)();
};

const std::vector<DemoPage>& DemoPageTable();
// Null for a name no page has.
const DemoPage* FindDemoPage(const std::string& name);
// "Bars" for "bars".
std::string DemoPageTitle(const std::string& name);
