#pragma once
// The library demo program shows one page per part of the library, chosen
// by name on its command line (scripts/run --demo NAME). A page opens its
// own top-level window, which ends the program when it closes; the window
// is titled with the page's name, first letter capital (scripts/run waits
// for that title).
//
// Adding a page: a file in pages/ with its open function, and its row in
// the table in DemoPages.cpp.
#include <windows.h>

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

// A page window of that class, made at the rect; it deletes itself with its
// window. Null when it could not be made.
template <class Page>
CWnd* OpenSelfDeletingPage(const RECT& rect)
{
    auto* page = new Page;
    if (!page->CreatePage(rect)) {
        if (page->GetSafeHwnd())
            page->DestroyWindow();
        else
            delete page;
        return nullptr;
    }
    return page;
}
