#include "docking/DummyDockingControlBar.h"

BOOL CVaroDummyDockingControlBar::CreateHidden(CWnd* frame)
{
    return CreateEx(0, "", frame, {0, 0, 0, 0}, FALSE, controlId, WS_CHILD, VARO_CBRS_TABBED,
                    VARO_CBRS_CAN_FLOAT | VARO_CBRS_CAN_AUTOHIDE | VARO_CBRS_CAN_RESIZE | VARO_CBRS_CAN_CLOSE);
}
