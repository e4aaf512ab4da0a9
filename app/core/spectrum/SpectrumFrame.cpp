#include "spectrum/SpectrumFrame.h"

#include <algorithm>
#include <cmath>

#include "CoreResource.h"
#include "classlib/app/WinApp.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/gdi/DC.h"
#include "classlib/gdi/PaintDC.h"
#include "classlib/gdi/Pen.h"

namespace {

const COLORREF kMarginColour = RGB(232, 236, 242);
const COLORREF kSeparatorColour = RGB(120, 150, 180);
// Margins around the plot area: the intensity axis on the left, the
// frequency axis at the bottom.
const int kLeftMargin = 40, kTopMargin = 20, kRightMargin = 20, kBottomMargin = 40;
const int kAxisWidth = 40, kAxisOverlap = 35;
const int kGap = 8;
// The quietest level drawn.
const float kLowestLevel = -90.0f;
const float kLowestMagnitude = 3.1622776e-5f;   // 10^-4.5

CString LoadedString(UINT nID)
{
    CString text;
    text.LoadString(nID);
    return text;
}

// The share of a plot's height a magnitude reaches: 0 at -90 dB, 1 at 0 dB.
double HeightFraction(float fMagnitude)
{
    const double level = fMagnitude > kLowestMagnitude ? 20.0 * std::log10(fMagnitude) : kLowestLevel;
    return std::clamp(level / -kLowestLevel + 1.0, 0.0, 1.0);
}

} // namespace

BEGIN_MESSAGE_MAP(CSpectrumFrame, CVaroMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_KILLFOCUS()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CSpectrumFrame::CSpectrumFrame(std::unique_ptr<float[]> pSpectrum, int nBins, int nSampleRate, int nChannels)
    : m_intensityAxis(CLSID_LevelAxis), m_frequencyAxis(CLSID_LevelAxis), m_pSpectrum(std::move(pSpectrum)),
      m_nSampleRate(nSampleRate), m_nChannels(m_pSpectrum ? nChannels : 0), m_nBins(nBins)
{
}

CSpectrumFrame::~CSpectrumFrame()
{
    m_pFrequencyAxis.Release();
    m_pIntensityAxis.Release();
    if (m_intensityAxis.m_hWnd)
        m_intensityAxis.DestroyWindow();
    if (m_frequencyAxis.m_hWnd)
        m_frequencyAxis.DestroyWindow();
}

int CSpectrumFrame::OnCreate(LPCREATESTRUCTA lpcs)
{
    if (CVaroMDIChildWnd::OnCreate(lpcs) == -1)
        return -1;
    const CRect none(0, 0, 0, 0);
    if (m_frequencyAxis.Create(nullptr, "", WS_VISIBLE, none, this, 0))
        m_pFrequencyAxis = CComQIPtr<ILevelAxis>(m_frequencyAxis.GetControlUnknown());
    if (m_pFrequencyAxis) {
        m_pFrequencyAxis->put_Horizontal(1);
        m_pFrequencyAxis->put_Caption(CComBSTR(LoadedString(IDS_MAP_FREQUENCY_CAPTION)));
        m_pFrequencyAxis->put_LeftMargin(7);
        m_pFrequencyAxis->put_RightMargin(22);
        m_pFrequencyAxis->put_ShowLabels(1);
        m_pFrequencyAxis->put_Minimum(0);
        m_pFrequencyAxis->put_Maximum(m_nSampleRate / 2);
    }
    if (m_intensityAxis.Create(nullptr, "", WS_VISIBLE, none, this, 0))
        m_pIntensityAxis = CComQIPtr<ILevelAxis>(m_intensityAxis.GetControlUnknown());
    if (m_pIntensityAxis) {
        m_pIntensityAxis->put_TopMargin(22);
        m_pIntensityAxis->put_BottomMargin(7);
        m_pIntensityAxis->put_Minimum(static_cast<long>(kLowestLevel));
        m_pIntensityAxis->put_Maximum(0);
        m_pIntensityAxis->put_Caption(CComBSTR(LoadedString(IDS_MAP_INTENSITY_CAPTION)));
        m_pIntensityAxis->put_Divisions(8);
        m_pIntensityAxis->put_ChannelCount(static_cast<short>(m_nChannels));
        m_pIntensityAxis->put_ShowLabels(1);
    }
    if (CWnd* pParent = GetParent())
        pParent->ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    return 0;
}

void CSpectrumFrame::OnSize(UINT nType, int cx, int cy)
{
    CVaroMDIChildWnd::OnSize(nType, cx, cy);
    if (m_intensityAxis.m_hWnd) {
        m_intensityAxis.MoveWindow(0, 0, kAxisWidth, cy - kAxisOverlap);
        m_intensityAxis.Invalidate();
    }
    if (m_frequencyAxis.m_hWnd) {
        m_frequencyAxis.MoveWindow(kAxisOverlap, cy - kAxisWidth, cx - kAxisOverlap, kAxisWidth);
        m_frequencyAxis.Invalidate();
    }
}

BOOL CSpectrumFrame::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(CRect(client.left, client.top, client.left + kLeftMargin, client.bottom), kMarginColour);
    pDC->FillSolidRect(CRect(client.right - kRightMargin, client.top, client.right, client.bottom), kMarginColour);
    pDC->FillSolidRect(CRect(client.left + kLeftMargin, client.top, client.right, client.top + kTopMargin),
                       kMarginColour);
    pDC->FillSolidRect(CRect(client.left, client.bottom - kBottomMargin, client.right, client.bottom), kMarginColour);
    CRect plots(client.left + kLeftMargin, client.top + kTopMargin, client.right - kRightMargin,
                client.bottom - kBottomMargin);
    pDC->FillSolidRect(plots, ::GetSysColor(COLOR_WINDOW));
    pDC->DrawEdge(plots, EDGE_SUNKEN, BF_RECT);
    return TRUE;
}

void CSpectrumFrame::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    DrawPlots(&dc, client);
}

void CSpectrumFrame::DrawPlots(CDC* pDC, const CRect& client) const
{
    const int n = m_nChannels;
    if (n <= 0)
        return;
    const int h = (client.Height() - kGap * n - 56) / n;
    const int x0 = 42, x1 = client.Width() - 22;
    const int nSaved = pDC->SaveDC();
    CPen separator(PS_SOLID, 1, kSeparatorColour);
    for (int i = 0; i < n; ++i) {
        const int y0 = 22 + i * (h + kGap);
        DrawSpectrum(pDC, CRect(x0, y0, x1, y0 + h), i);
        if (i + 1 == n)
            break;
        const int bottom = y0 + h;
        pDC->FillSolidRect(CRect(x0, bottom, x1, bottom + 7), kMarginColour);
        CPen* pOld = pDC->SelectObject(&separator);
        for (int y : {bottom, bottom + 7}) {
            pDC->MoveTo(x0, y);
            pDC->LineTo(x1, y);
        }
        pDC->SelectObject(pOld);
    }
    pDC->RestoreDC(nSaved);
}

void CSpectrumFrame::DrawSpectrum(CDC* pDC, const CRect& plot, int nChannel) const
{
    if (!m_pSpectrum || m_nBins <= 0 || nChannel < 0 || nChannel >= m_nChannels)
        return;
    const float* pBins = m_pSpectrum.get() + static_cast<size_t>(nChannel) * m_nBins;
    const int nWidth = plot.right - plot.left, nHeight = plot.bottom - plot.top;
    if (nWidth <= 0)
        return;
    CGdiObject* pOld = pDC->SelectStockObject(BLACK_PEN);
    const auto line = [&](int x, float fMagnitude) {
        pDC->MoveTo(x, plot.bottom);
        pDC->LineTo(x, plot.bottom - static_cast<int>(nHeight * HeightFraction(fMagnitude)));
    };
    if (nWidth < m_nBins) {
        for (int j = 0; j < m_nBins; ++j)
            line(plot.left + static_cast<int>(static_cast<int64_t>(nWidth) * j / m_nBins), pBins[j]);
    } else {
        for (int x = plot.left; x < plot.right; ++x)
            line(x, pBins[static_cast<int64_t>(x - plot.left) * m_nBins / nWidth]);
    }
    pDC->SelectObject(pOld);
}

void CSpectrumFrame::OnKillFocus(CWnd* pNewWnd)
{
    CVaroMDIChildWnd::OnKillFocus(pNewWnd);
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CSpectrumFrame::OnGetMinMaxInfo(MINMAXINFO* pInfo)
{
    CVaroMDIChildWnd::OnGetMinMaxInfo(pInfo);
    pInfo->ptMinTrackSize = {200, 150};
}
