#pragma once
// The dialog base of the library: an optional background colour of its own
// that static texts and check boxes show through, a caption that stays
// active beside the library's floating windows, and popup menus opened from
// inside it that behave as they do in a frame (the companion CVaroDlgImpl).
#include "classlib/dialogs/Dialog.h"
#include "classlib/gdi/Brush.h"
#include "frames/VaroDlgImpl.h"

#include <memory>

class CVaroLocalResource;
class CVaroPopupMenu;

class CVaroDialog : public CDialog
{
    DECLARE_DYNAMIC(CVaroDialog)
public:
    CVaroDialog();
    CVaroDialog(UINT templateId, CWnd* parent);
    ~CVaroDialog() override;

    // -1 removes the own background; with repaint the dialog shows the change at once.
    void SetBackgroundColor(COLORREF color, BOOL repaint = TRUE);
    // A popup menu opened from the dialog registers itself (null when it
    // closes while still registered).
    void SetActiveMenu(CVaroPopupMenu* menu) { impl.SetActiveMenu(menu); }

    INT_PTR DoModal() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    BOOL OnNcActivate(BOOL active);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnDestroy();
    HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
    void OnSysColorChange();
    void OnSettingChange(UINT flags, LPCSTR section);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PreInitDialog() override;

    CBrush backgroundBrush;
    CVaroDlgImpl impl{*this};
    // Set by a dialog whose template lies among the library's resources.
    int libraryResources = 0;

private:
    // Open from DoModal until the dialog's controls exist.
    std::unique_ptr<CVaroLocalResource> resourceScope;

    DECLARE_MESSAGE_MAP()
};
