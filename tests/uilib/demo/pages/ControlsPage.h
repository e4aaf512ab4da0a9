#pragma once
// The page "controls": the library's small controls in a frame of the
// library: an edit field with a browse button in each mode, an editable
// list, spin buttons, owner-painted tool tips, a button opening the colour
// dialog, and a toolbar whose colour and calendar buttons tear off into bars.
#include <windows.h>

#include <memory>
#include <vector>

#include "classlib/controls/Button.h"
#include "classlib/controls/Static.h"
#include "commandbars/ToolBar.h"
#include "frames/FrameWnd.h"
#include "panes/Edit.h"
#include "panes/EditListBox.h"
#include "panes/ExCheckList.h"
#include "panes/SpinButtonCtrl.h"
#include "panes/ToolTipCtrl.h"

// The custom browse action of the page: the field gets the date and time.
class CTimeStampEdit : public CVaroEdit
{
public:
    void RunBrowseAction() override;
};

// The client area of the page, holding the controls.
class CControlsPanel : public CWnd
{
public:
    BOOL CreatePanel(CWnd* frame);

    CTimeStampEdit customEdit;
    CVaroEdit fileEdit;
    CVaroEdit folderEdit;
    CVaroEdit calculatorEdit;
    CVaroEditListBox folderList;
    // Spin buttons with the fields they count in.
    CEdit gainEdit;
    CVaroSpinButtonCtrl gainSpin;
    CEdit passesEdit;
    CVaroSpinButtonCtrl passesSpin;
    // Buttons whose tips the library paints: square, and rounded over a gradient.
    CButton normalizeButton;
    CButton fadeButton;
    CVaroToolTipCtrl squareTips;
    CVaroToolTipCtrl roundedTips;
    // The bars to show; the first one's check cannot be changed.
    CVaroExCheckList barList;
    // The colour dialog, and what the pickers last chose.
    CButton colourDialogButton;
    CStatic chosenColour;
    CStatic chosenDate;

    void ShowColour(COLORREF colour);

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    BOOL AddLabel(const char* text, const RECT& rect);
    BOOL CreateSpin(CEdit& field, CVaroSpinButtonCtrl& spin, const RECT& rect, UINT id, int low, int high, int position);
    BOOL CreateTipButton(CButton& button, const char* text, const RECT& rect, UINT id, CVaroToolTipCtrl& tips);
    std::vector<std::unique_ptr<CStatic>> labels;
};

class CControlsPage : public CVaroFrameWnd
{
public:
    // The commands of the pickers' toolbar and the ids of the bars they tear off into.
    enum : UINT
    {
        TextColourCommand = 32900,
        DateCommand,
        TextColourBarId = 0xE880,
        DateBarId
    };

    // The frame at the screen rectangle, shown.
    BOOL CreatePage(const RECT& rect);

    CControlsPanel panel;
    CVaroToolBar pickersBar;

protected:
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

private:
    BOOL CreatePickersBar();
    // The picker button of the command on the toolbar.
    template <class Button>
    Button* Picker(UINT command);
};
