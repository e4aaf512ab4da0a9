#include "dialogs/BaseDialog.h"

#include <vector>

#include "dialogs/AppMessageBox.h"

namespace {

void ReplaceAppNameInText(HWND hWnd)
{
    std::vector<char> text(static_cast<size_t>(::GetWindowTextLengthA(hWnd)) + 1);
    const int length = ::GetWindowTextA(hWnd, text.data(), static_cast<int>(text.size()));
    ::SetWindowTextA(hWnd, ReplaceAppName(CString(text.data(), length)));
}

} // namespace

BOOL CBaseDialog::OnInitDialog()
{
    CVaroDialog::OnInitDialog();
    ReplaceAppNameInText(m_hWnd);
    // Direct children only: a control inside another control keeps its text.
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        ReplaceAppNameInText(hChild);
    return TRUE;
}
