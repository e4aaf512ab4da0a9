#pragma once
// The panes that follow the active recording window (labels and regions,
// effect chain, analyzers) derive from this and register with the
// application object.

class CView;

class CViewLink
{
public:
    // The new active recording view, or null when none is active.
    virtual void LinkView(CView* pView) = 0;
    // The linked recording's labels, regions or loops changed.
    virtual void RefreshLink() = 0;

protected:
    ~CViewLink() = default;
};
