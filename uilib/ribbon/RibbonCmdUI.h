#pragma once
// The command update of ribbon elements: an update handler's enable, check,
// radio and text calls land on the element it points at, which is redrawn
// when its state changed.
#include "classlib/windows/CmdUI.h"

class CVaroBaseRibbonElement;

class CVaroRibbonCmdUI : public CCmdUI
{
public:
    CVaroBaseRibbonElement* element = nullptr;

    void Enable(BOOL on = TRUE) override;
    void SetCheck(int state = 1) override;
    void SetRadio(BOOL on = TRUE) override;
    void SetText(LPCSTR text) override;

private:
    void RedrawElement() const;
};
