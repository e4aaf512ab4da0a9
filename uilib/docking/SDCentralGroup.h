#pragma once
// The central group of smart-docking markers: four side markers and a centre
// marker drawn together in one diamond-shaped window over the pane or the
// area under the cursor.
#include <windows.h>

#include "docking/SmartDockingMarker.h"

class CVaroSDCentralGroup;

class CVaroSDCentralGroupMarker : public CVaroSmartDockingMarker
{
    DECLARE_DYNCREATE(CVaroSDCentralGroupMarker)
public:
    ~CVaroSDCentralGroupMarker() override;

    virtual void Init(int kind, CVaroSDCentralGroup* group);
    virtual void DeleteRegion();
    virtual void Draw(HDC dc);

    BOOL Create(int, CWnd*) override { return TRUE; }
    void DestroyWindow() override {}
    void Show(BOOL) override {}
    void Place(const RECT&) override {}
    void Highlight(BOOL on) override;
    BOOL HitTest(POINT screen) const override;

    void Enable(BOOL on) { enabled = on; }
    BOOL IsEnabled() const { return enabled; }
    HRGN GetRegion() const { return shape; }
    POINT GetOffset() const { return offset; }

private:
    CVaroSDCentralGroup* group = nullptr;
    COLORREF borderColor = RGB(0, 0, 0);
    COLORREF visualManagerColor = static_cast<COLORREF>(-1);
    POINT offset = {};
    int enabled = 1;
};

class CVaroCentralGroupWnd : public CWnd
{
public:
    CVaroSDCentralGroup* group = nullptr;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnClose() {}
    DECLARE_MESSAGE_MAP()
};

class CVaroSDCentralGroup : public CObject
{
    DECLARE_DYNCREATE(CVaroSDCentralGroup)
public:
    CVaroSDCentralGroup();
    ~CVaroSDCentralGroup() override;
    CVaroSDCentralGroup(const CVaroSDCentralGroup&) = delete;
    CVaroSDCentralGroup& operator=(const CVaroSDCentralGroup&) = delete;

    virtual BOOL Create(CWnd* parent);
    virtual void Destroy();
    virtual void Show(BOOL show);
    // Centres the group on the rectangle (screen); centre 0 or 1 sets whether
    // the centre marker is offered. TRUE when the window moved.
    virtual BOOL ShowAt(const RECT& rect, int centre);
    virtual CVaroSDCentralGroupMarker* GetMarker(int index);

    BOOL IsCentreOffered() const { return centreOffered; }
    BOOL IsLayered() const { return layered; }
    HWND GetWindow() const { return window.m_hWnd; }
    HRGN GetRegion() const { return region; }
    void Repaint();

private:
    friend class CVaroCentralGroupWnd;
    CVaroCentralGroupWnd window;
    CVaroSDCentralGroupMarker markers[5];
    HRGN region = nullptr;
    int created = 0;
    int centreOffered = 0;
    int layered = 0;
};
