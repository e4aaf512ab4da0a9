#pragma once
// Print preview in the library's look: a library toolbar across the top of
// the frame in place of the class library's button bar, the page numbers in
// the stretch pane of the frame's library status bar, and the background
// painted by the visual manager.
#include "classlib/docview/PreviewView.h"
#include "frames/PrintPreviewToolBar.h"

class CFrameWnd;
class CVaroStatusBar;

class CVaroPrintPreviewView : public CPreviewView
{
    DECLARE_DYNCREATE(CVaroPrintPreviewView)
public:
    CVaroPrintPreviewView() = default;
    ~CVaroPrintPreviewView() override;

    CVaroPrintPreviewToolBar& GetToolBar() { return toolBar; }

protected:
    void OnDisplayPageNumber(UINT page, UINT pagesShown) override;

    int OnCreate(LPCREATESTRUCTA createStruct);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnUpdateNumPageChange(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateToolBar();
    // Stretches the toolbar across the frame; the frame lays out again only
    // when the toolbar's size changed.
    void PositionToolBar();

    CVaroPrintPreviewToolBar toolBar;
    int numPageIndex = -1;
    int onePageImage = -1;
    int twoPagesImage = -1;
    CFrameWnd* frame = nullptr;
    CVaroStatusBar* statusBar = nullptr;
    int lastToolBarWidth = -1;
    int lastToolBarHeight = -1;
};

// The print preview that is open, or null.
extern CVaroPrintPreviewView* varoActivePrintPreview;
