#pragma once
// Print preview in the library's look: the page numbers go into the stretch
// pane of the frame's library status bar, and the background is painted by
// the visual manager.
#include "classlib/docview/PreviewView.h"

class CFrameWnd;
class CVaroStatusBar;

class CVaroPrintPreviewView : public CPreviewView
{
    DECLARE_DYNCREATE(CVaroPrintPreviewView)
public:
    CVaroPrintPreviewView() = default;
    ~CVaroPrintPreviewView() override;

protected:
    void OnDisplayPageNumber(UINT page, UINT pagesShown) override;

    int OnCreate(LPCREATESTRUCTA createStruct);
    void OnDestroy();
    BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

private:
    CFrameWnd* frame = nullptr;
    CVaroStatusBar* statusBar = nullptr;
};

// The print preview that is open, or null.
extern CVaroPrintPreviewView* varoActivePrintPreview;
