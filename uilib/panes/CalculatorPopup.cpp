#include "panes/CalculatorPopup.h"

#include "classlib/docview/FrameWnd.h"
#include "commandbars/ToolbarMenuButton.h"
#include "panes/Calculator.h"
#include "panes/Edit.h"

IMPLEMENT_DYNAMIC(CVaroCalculatorPopup, CVaroPopupMenu)

namespace {

// WS_CHILD | WS_VISIBLE, top alignment, bottom border and gripper bits of a floating bar.
constexpr DWORD tornOffStyle = 0x50402808;

} // namespace

BEGIN_MESSAGE_MAP(CVaroCalculatorPopup, CVaroPopupMenu)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CVaroCalculatorPopup::CVaroCalculatorPopup(double value, UINT ownerCommand, CVaroEdit* edit)
    : CVaroPopupMenu(std::make_unique<CVaroCalculator>(value, ownerCommand, edit)), targetEdit(edit)
{
}

CVaroCalculator& CVaroCalculatorPopup::GetCalculator() const
{
    return static_cast<CVaroCalculator&>(*GetMenuBar());
}

BOOL CVaroCalculatorPopup::Create(CWnd* parent, int x, int y, HMENU items, BOOL lockedBar, BOOL ownMessageWindow)
{
    parentWindow = parent;
    GetCalculator().parentButton = parentButton;
    return CVaroPopupMenu::Create(parent, x, y, items, lockedBar, ownMessageWindow);
}

int CVaroCalculatorPopup::OnCreate(LPCREATESTRUCTA create)
{
    if (CVaroPopupMenu::OnCreate(create) == -1)
        return -1;
    if (parentWindow)
        GetCalculator().SetOwner(parentWindow);
    return 0;
}

void CVaroCalculatorPopup::OnDestroy()
{
    if (targetEdit) {
        targetEdit->OnCalculatorClosed();
        if (targetEdit->GetSafeHwnd())
            targetEdit->SetFocus();
    } else if (parentButton && parentButton->parentBar && parentButton->parentBar->GetSafeHwnd()) {
        parentButton->parentBar->SetFocus();
    }
    CVaroPopupMenu::OnDestroy();
}

CVaroToolBar* CVaroCalculatorPopup::CreateTearOffBar(CFrameWnd* frame, UINT id, const std::string& name)
{
    const CVaroCalculator& source = GetCalculator();
    auto bar = std::make_unique<CVaroCalculator>();
    bar->CopyStateFrom(source);
    if (!bar->Create(frame, tornOffStyle, id))
        return nullptr;
    bar->SetWindowText(name.c_str());
    return bar.release();
}
