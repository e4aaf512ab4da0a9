#include "SpectrumWindow.h"

#include "CoreResource.h"
#include "resource.h"
#include "classlib/app/WinApp.h"
#include "classlib/docview/MDIFrameWnd.h"
#include "spectrum/SpectrumFrame.h"

BOOL OpenSpectrumWindow(const CString& strTitle, std::unique_ptr<float[]> pSpectrum, int nBins, int nSampleRate,
                        int nChannels)
{
    // Past this check the window deletes itself when its creation fails.
    auto* pMainWnd = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    if (!pMainWnd || !pMainWnd->m_hWndMDIClient)
        return FALSE;
    auto* pFrame = new CSpectrumFrame(std::move(pSpectrum), nBins, nSampleRate, nChannels);
    if (!pFrame->LoadFrame(IDR_SPECTROGRAM, WS_CHILD | WS_OVERLAPPEDWINDOW, pMainWnd, nullptr))
        return FALSE;
    CString suffix;
    suffix.LoadString(IDS_SPECTRUM_SUFFIX);
    pFrame->SetWindowText(strTitle + suffix);
    pFrame->ShowWindow(SW_SHOW);
    pFrame->ActivateFrame(SW_SHOW);
    return TRUE;
}
