#include "ColorMapView.h"

#include <algorithm>
#include <cmath>

#include "CoreResource.h"
#include "TimeString.h"
#include "WaveletKernels.h"
#include "document/AudioDoc.h"
#include "classlib/app/WinApp.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/gdi/DC.h"
#include "classlib/windows/WindowMessageMap.h"

IMPLEMENT_DYNCREATE(CColorMapView, CView)

BEGIN_MESSAGE_MAP(CColorMapView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

const UINT kFrequencyAxisId = 100;
const UINT kTimeRulerId = 101;
const UINT kIntensityScaleId = 102;

const COLORREF kBackColor = 0xF2ECE8;
const COLORREF kForeColor = 0xB49678;

// The frequency axis's width, the ruler's and the intensity scale's heights.
const int kAxisWidth = 60;
const int kRulerHeight = 30;
const int kScaleHeight = 35;

const char* const kPaletteSections[] = {"Spectrogram", "Wavelet Transform"};

} // namespace

CColorMapView::Layout::Layout(int cx, int cy, int nChannels) : channels(nChannels)
{
    band = nChannels > 0 ? (cy - kBandGap * nChannels - 76) / nChannels : 0;
    map = CRect(62, 32, cx - 2, nChannels * (band + kBandGap) + 24);
}

CRect CColorMapView::Layout::Band(int i) const
{
    const int top = map.top + i * (band + kBandGap);
    return CRect(map.left, top, map.right, top + band);
}

CColorMapView::CColorMapView()
    : m_wndFrequencyAxis(CLSID_LevelAxis), m_wndTimeRuler(CLSID_TimeRuler), m_wndIntensityScale(CLSID_LevelAxis)
{
}

CColorMapView::~CColorMapView() = default;

CAudioDoc* CColorMapView::GetDocument() const
{
    return static_cast<CAudioDoc*>(m_pDocument);
}

int CColorMapView::OnCreate(LPCREATESTRUCTA lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    if (CAudioDoc* pDoc = GetDocument()) {
        m_nChannels = pDoc->GetChannelCount();
        m_nSampleRate = pDoc->GetSampleRate();
    }
    CreateControls();
    BuildLegend();
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    if (CWnd* pParent = GetParent())
        pParent->ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    return 0;
}

// Without a control the maps still show; only its axis is missing.
void CColorMapView::CreateControls()
{
    const CRect none(0, 0, 0, 0);
    const DWORD style = WS_CHILD | WS_VISIBLE;
    auto create = [&](CAXControl& wnd, UINT nId, REFIID iid, void** ppInterface) {
        if (wnd.Create(nullptr, "", style, none, this, nId))
            if (LPUNKNOWN pControl = wnd.GetControlUnknown())
                pControl->QueryInterface(iid, ppInterface);
    };
    create(m_wndFrequencyAxis, kFrequencyAxisId, IID_ILevelAxis, reinterpret_cast<void**>(&m_frequencyAxis.p));
    create(m_wndTimeRuler, kTimeRulerId, IID_ITimeRuler, reinterpret_cast<void**>(&m_timeRuler.p));
    create(m_wndIntensityScale, kIntensityScaleId, IID_ILevelAxis, reinterpret_cast<void**>(&m_intensityScale.p));

    if (m_timeRuler) {
        m_timeRuler->put_BackColor(kBackColor);
        m_timeRuler->put_ForeColor(kForeColor);
        m_timeRuler->put_SampleRate(m_nSampleRate);
        m_timeRuler->put_ViewStart(m_range.m_nStart);
        m_timeRuler->put_ViewEnd(m_range.m_nEnd);
    }
    if (m_frequencyAxis) {
        CString caption;
        caption.LoadString(IDS_MAP_FREQUENCY_CAPTION);
        m_frequencyAxis->put_BackColor(kBackColor);
        m_frequencyAxis->put_TopMargin(30);
        m_frequencyAxis->put_BottomMargin(17);
        m_frequencyAxis->put_Caption(CComBSTR(caption));
        m_frequencyAxis->put_Divisions(8);
        m_frequencyAxis->put_BackColor(kBackColor);
        m_frequencyAxis->put_ForeColor(kForeColor);
    }
    if (m_intensityScale) {
        CString caption;
        caption.LoadString(IDS_MAP_INTENSITY_CAPTION);
        m_intensityScale->put_Horizontal(1);
        m_intensityScale->put_Minimum(-90);
        m_intensityScale->put_Maximum(0);
        m_intensityScale->put_LeftMargin(62);
        m_intensityScale->put_RightMargin(24);
        m_intensityScale->put_Caption(CComBSTR(caption));
        m_intensityScale->put_BackColor(kBackColor);
        m_intensityScale->put_ForeColor(kForeColor);
    }
}

void CColorMapView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_wndFrequencyAxis.GetSafeHwnd())
        m_wndFrequencyAxis.MoveWindow(0, 0, kAxisWidth, cy - kScaleHeight);
    if (m_wndTimeRuler.GetSafeHwnd())
        m_wndTimeRuler.MoveWindow(kAxisWidth, 0, cx - kAxisWidth, kRulerHeight);
    if (m_wndIntensityScale.GetSafeHwnd())
        m_wndIntensityScale.MoveWindow(0, cy - kScaleHeight, cx, kScaleHeight);
}

void CColorMapView::SetRange(const CSection& range)
{
    m_range = range;
}

void CColorMapView::SetMaps(int nKind, CColorMapArray& maps)
{
    m_maps = std::move(maps);
    maps.clear();
    m_nKind = nKind;
    if (m_frequencyAxis && !m_maps.empty()) {
        const CColorMap& first = *m_maps.front();
        m_frequencyAxis->put_Minimum(first.m_nLowestFrequency);
        m_frequencyAxis->put_Maximum(first.m_nHighestFrequency);
        m_frequencyAxis->put_LogScale(first.m_bLogarithmic ? 1 : 0);
        m_frequencyAxis->put_ChannelCount(static_cast<long>(m_maps.size()));
    }
    if (m_timeRuler) {
        m_timeRuler->put_ViewStart(m_range.m_nStart);
        m_timeRuler->put_ViewEnd(m_range.m_nEnd);
    }
    BuildLegend();
    if (GetSafeHwnd())
        Invalidate();
}

void CColorMapView::CreateEmptyMaps(CColorMapArray& maps)
{
    const BYTE pixel = 0;
    maps.clear();
    for (short c = 0; c < m_nChannels; ++c) {
        maps.push_back(std::make_unique<CColorMap>());
        maps.back()->Create(CColorMap::ColorSpectrum, 1, 1, &pixel);
    }
}

void CColorMapView::InitEmptyMaps()
{
    BeginWaitCursor();
    if (m_frequencyAxis) {
        m_frequencyAxis->put_Maximum(m_nSampleRate / 2);
        m_frequencyAxis->put_ChannelCount(m_nChannels);
    }
    if (m_timeRuler) {
        m_timeRuler->put_ViewStart(m_range.m_nStart);
        m_timeRuler->put_ViewEnd(m_range.m_nEnd);
    }
    CreateEmptyMaps(m_maps);
    EndWaitCursor();
}

void CColorMapView::BuildLegend()
{
    const char* section = kPaletteSections[m_nKind == 1 ? 1 : 0];
    CWinApp* pApp = AfxGetApp();
    int nPalette = pApp ? static_cast<int>(pApp->GetProfileInt(section, "Palette", 0)) : 0;
    if (nPalette < 0 || nPalette >= CColorMap::kPaletteCount)
        nPalette = 0;
    BYTE strip[256];
    for (int i = 0; i < 256; ++i)
        strip[i] = static_cast<BYTE>(i);
    m_legend.Create(nPalette, 256, 1, strip);
}

CString CColorMapView::GetTitleSuffix() const
{
    CString suffix;
    if (m_nKind == 0)
        suffix.LoadString(IDS_MAP_SPECTROGRAM_SUFFIX);
    else if (m_nKind == 1)
        suffix.LoadString(IDS_MAP_WAVELET_SUFFIX);
    return suffix;
}

int CColorMapView::BandCount() const
{
    return m_maps.empty() ? m_nChannels : static_cast<int>(m_maps.size());
}

CColorMapView::Layout CColorMapView::CurrentLayout() const
{
    CRect client;
    GetClientRect(&client);
    return Layout(client.Width(), client.Height(), BandCount());
}

void CColorMapView::OnDraw(CDC* pDC)
{
    if (m_maps.empty())
        InitEmptyMaps();
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    const Layout layout(w, h, BandCount());

    CRect frame = layout.map;
    frame.InflateRect(2, 2);
    pDC->DrawEdge(&frame, EDGE_SUNKEN, BF_RECT);
    if (layout.HasBands()) {
        for (int i = 0; i < layout.channels; ++i) {
            const CRect band = layout.Band(i);
            CColorMap& map = *m_maps[i];
            if (map.IsEmpty() || !map.Paint(pDC, band.left, band.top, band.Width(), band.Height()))
                pDC->FillSolidRect(&band, kBackColor);
            if (i + 1 < layout.channels) {
                // The gap, with a line along each band's edge.
                pDC->FillSolidRect(band.left, band.bottom, band.Width(), kBandGap, kBackColor);
                pDC->FillSolidRect(band.left, band.bottom, band.Width(), 1, kForeColor);
                pDC->FillSolidRect(band.left, band.bottom + kBandGap - 1, band.Width(), 1, kForeColor);
            }
        }
    } else {
        pDC->FillSolidRect(&layout.map, kBackColor);
    }
    // Below the maps' edge, down to the intensity scale: the colour strip.
    pDC->FillSolidRect(CRect(kAxisWidth, layout.map.bottom + 2, w + 1, h - kScaleHeight + 1), kBackColor);
    CRect strip(kAxisWidth, h - 44, w - 20, h - kScaleHeight);
    pDC->DrawEdge(&strip, EDGE_SUNKEN, BF_RECT);
    strip.DeflateRect(2, 2);
    m_legend.Paint(pDC, strip.left, strip.top, strip.Width(), strip.Height());
}

BOOL CColorMapView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

BOOL CColorMapView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest != HTCLIENT)
        return CView::OnSetCursor(pWnd, nHitTest, message);
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    ::SetCursor(::LoadCursorA(nullptr, CurrentLayout().map.PtInRect(point) ? IDC_CROSS : IDC_ARROW));
    return TRUE;
}

void CColorMapView::OnLButtonDown(UINT nFlags, CPoint point)
{
    ShowReadout(point);
    CView::OnLButtonDown(nFlags, point);
}

void CColorMapView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (nFlags & MK_LBUTTON)
        ShowReadout(point);
    CView::OnMouseMove(nFlags, point);
}

// A point in the gap between two bands, or where the bands have no room,
// leaves the read-out as it was.
void CColorMapView::ShowReadout(CPoint point)
{
    const Layout layout = CurrentLayout();
    if (m_maps.empty() || !layout.HasBands() || !layout.map.PtInRect(point) || layout.map.Width() <= 0)
        return;
    const int nPitch = layout.band + kBandGap;
    const int nBand = (point.y - layout.map.top) / nPitch;
    const int nInBand = (point.y - layout.map.top) % nPitch;
    if (nBand >= static_cast<int>(m_maps.size()) || nInBand >= layout.band)
        return;
    const CColorMap& map = *m_maps[nBand];

    const int64_t nOffset = point.x - layout.map.left;
    const int64_t nPosition = m_range.m_nStart + (m_range.m_nEnd - m_range.m_nStart) * nOffset / layout.map.Width();
    CTimeString position;
    if (CAudioDoc* pDoc = GetDocument())
        pDoc->InitTimeString(position);
    position.Format(nPosition);

    // m counts from the band's bottom edge (0) up to its top (band height).
    const int m = layout.band - nInBand;
    const double fraction = static_cast<double>(m) / layout.band;
    const double lowest = std::max(1L, map.m_nLowestFrequency), highest = map.m_nHighestFrequency;
    const int nFrequency = m_nKind == 1 ? static_cast<int>(lowest * std::pow(highest / lowest, fraction))
                                        : static_cast<int>(highest * fraction);
    const int nColumn = static_cast<int>(nOffset * map.GetWidth() / layout.map.Width());
    const int nRow = std::min(m * map.GetHeight() / layout.band, map.GetHeight() - 1);
    const BYTE value = map.GetPixel(nColumn, nRow);
    if (nFrequency <= highest)
        m_readout.Format(IDS_MAP_READOUT, static_cast<LPCSTR>(position), nFrequency, colormap::PixelDecibels(value));
}
