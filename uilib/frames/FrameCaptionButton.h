#pragma once
// A button on a frame caption that the look draws (close, maximise,
// minimise): its rectangle is the one the frame gave it when it laid out
// its caption, whatever the size of its glyph.
#include <windows.h>

#include "docking/CaptionButton.h"

class CVaroFrameCaptionButton : public CVaroCaptionButton
{
    DECLARE_DYNAMIC(CVaroFrameCaptionButton)
public:
    explicit CVaroFrameCaptionButton(int hitCode) : CVaroCaptionButton(hitCode) {}

    void SetRect(const RECT& frameRect) { rect = frameRect; }
    RECT GetRect() const override { return rect; }
};
