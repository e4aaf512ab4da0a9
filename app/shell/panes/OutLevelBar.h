#pragma once
// The Volume (Output) pane: one slider that sets the playback device's
// output volume, in tenths of a decibel, its lowest position silence.
#include "classlib/gdi/Brush.h"
#include "classlib/ole/EventSinkMap.h"
#include "docking/DialogBar.h"

// The slider's lowest value, which silences playback.
constexpr int kSilentOutputLevel = -601;

// The linear factor of a level in tenths of a decibel; 0 for silence.
float OutputGainFromLevel(int nLevel);

class COutLevelBar : public CVaroDialogBar
{
    DECLARE_DYNCREATE(COutLevelBar)
public:
    COutLevelBar();
    ~COutLevelBar() override = default;

    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnLevelChanged(long nLevel);

private:
    CBrush m_backgroundBrush;

    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};
