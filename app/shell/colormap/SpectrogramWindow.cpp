#include "SpectrogramWindow.h"

#include "ColorMapView.h"
#include "document/AudioDoc.h"
#include "classlib/app/WinApp.h"
#include "classlib/docview/DocTemplate.h"
#include "classlib/docview/FrameWnd.h"

CDocTemplate* FindSpectrogramTemplate()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return nullptr;
    for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* pTemplate = pApp->GetNextDocTemplate(pos);
        if (pTemplate->m_pViewClass == RUNTIME_CLASS(CColorMapView))
            return pTemplate;
    }
    return nullptr;
}

BOOL OpenSpectrogramWindow(const CSection& range, CAudioDoc* pDoc, CColorMapArray& maps, int nKind)
{
    CDocTemplate* pTemplate = FindSpectrogramTemplate();
    if (!pTemplate || !pDoc)
        return FALSE;
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDoc, nullptr);
    if (!pFrame)
        return FALSE;
    CColorMapView* pView = nullptr;
    for (POSITION pos = pDoc->GetFirstViewPosition(); pos;) {
        CView* pCandidate = pDoc->GetNextView(pos);
        if (pCandidate->IsKindOf(RUNTIME_CLASS(CColorMapView)))
            pView = static_cast<CColorMapView*>(pCandidate);
    }
    if (!pView) {
        pFrame->DestroyWindow();
        return FALSE;
    }
    pView->SetRange(range);
    pView->SetMaps(nKind, maps);
    pTemplate->InitialUpdateFrame(pFrame, pDoc, TRUE);
    return TRUE;
}
