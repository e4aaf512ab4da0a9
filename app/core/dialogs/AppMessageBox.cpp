#include "dialogs/AppMessageBox.h"

#include "classlib/app/WinApp.h"

namespace {

// "§" in code page 1252, the program's character set.
const char kAppNamePlaceholder[] = "\xA7" "APPNAME" "\xA7";

} // namespace

CString ReplaceAppName(CString text)
{
    const char* name = AfxGetAppName();
    text.Replace(kAppNamePlaceholder, name ? name : "");
    return text;
}

void AppMessageBox(UINT nIDString)
{
    CString text;
    text.LoadString(nIDString);
    AppMessageBoxText(text);
}

void AppMessageBoxText(const CString& text)
{
    AfxMessageBox(ReplaceAppName(text), MB_OK);
}
