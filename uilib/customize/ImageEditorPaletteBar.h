#pragma once
// The image editor's tool palette: a locked toolbar inside the dialog whose
// buttons keep their size in every look.
#include "commandbars/ToolBar.h"

class CImageEditorPaletteBar : public CVaroToolBar
{
public:
    BOOL AllowsExtraButtonBorder() const override { return FALSE; }
};
