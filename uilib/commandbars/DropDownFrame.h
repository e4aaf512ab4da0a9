#pragma once
// The small frame that drops down beside a drop-down button and shows the
// buttons of its source toolbar; it closes when a button is chosen, the
// mouse is released outside it or the program is left.
#include <windows.h>

#include "commandbars/DropDownToolBar.h"

class CVaroDropDownToolbarButton;

class CVaroDropDownFrame : public CWnd
{
    DECLARE_DYNAMIC(CVaroDropDownFrame)
public:
    // The frame owns itself once created: it goes with its window.
    CVaroDropDownFrame(CVaroDropDownToolbarButton* button, CVaroToolBar* source);
    ~CVaroDropDownFrame() override;

    // Shows the frame at the screen point ((-1, -1): just inside the parent's client area).
    BOOL Create(CWnd* parent, int x, int y);
    void RecalcLayout();

    CVaroDropDownToolbarButton* parentButton;
    CVaroToolBar* sourceToolBar;
    CVaroDropDownToolBar toolBar;
    POINT position = {};

    int OnCreate(LPCREATESTRUCTA create);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void OnActivateApp(BOOL active, DWORD thread);
    void OnDestroy();
    int OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }
    void PostNcDestroy() override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Gives the source toolbar's buttons back to it, with the parent they had.
    void ReturnButtons();
};
