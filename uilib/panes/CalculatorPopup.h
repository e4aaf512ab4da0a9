#pragma once
// The popup that holds a calculator, opened for instance by the calculator
// button of an edit field: the calculator is its menu bar. When it closes,
// the edit field (or the button that opened it) gets the focus back.
#include <windows.h>

#include <string>

#include "commandbars/PopupMenu.h"

class CVaroCalculator;
class CVaroEdit;

class CVaroCalculatorPopup : public CVaroPopupMenu
{
    DECLARE_DYNAMIC(CVaroCalculatorPopup)
public:
    CVaroCalculatorPopup(double value, UINT ownerCommand, CVaroEdit* targetEdit);

    CVaroCalculator& GetCalculator() const;
    BOOL Create(CWnd* parent, int x, int y, HMENU menu, BOOL lockedBar = FALSE,
                BOOL ownMessageWindow = FALSE) override;
    // A floating calculator that takes over this one's state.
    CVaroToolBar* CreateTearOffBar(CFrameWnd* frame, UINT id, const std::string& name) override;

protected:
    int OnCreate(LPCREATESTRUCTA create);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    CVaroEdit* targetEdit;
    CWnd* parentWindow = nullptr;
};
