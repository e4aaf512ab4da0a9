#pragma once
// What the ribbon page prints: two pages, each with the active recording's
// name over its half of a drawn waveform. It is never shown; print preview
// draws its pages.
#include "classlib/docview/PreviewView.h"
#include "classlib/docview/View.h"

class CMDIFrameWnd;

class CRecordingPrintView : public CView
{
public:
    explicit CRecordingPrintView(CMDIFrameWnd* frame) : frame(frame) {}

    void OnDraw(CDC* dc) override;
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    // The page owns the object; its window must not delete it.
    void PostNcDestroy() override {}

private:
    static constexpr UINT pageCount = 2;
    CMDIFrameWnd* frame;
    CRect page;
    UINT pageNumber = 1;
};
