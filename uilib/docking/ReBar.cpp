#include "docking/ReBar.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(CVaroReBar, CVaroControlBar)

namespace {

// Band records are exchanged in their 80-byte form.
REBARBANDINFOA BandInfo(UINT mask)
{
    REBARBANDINFOA info = {};
    info.cbSize = REBARBANDINFOA_V6_SIZE;
    info.fMask = mask;
    return info;
}

} // namespace

BOOL CVaroReBar::Create(CWnd* parent, UINT id, DWORD rebarStyle, DWORD side)
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_COOL_CLASSES};
    if (!InitCommonControlsEx(&controls))
        return FALSE;
    SetAlignment(side & VARO_CBRS_ALIGN_ANY);
    // The dock manager places the rebar; the control does not follow its parent by itself.
    const DWORD style = WS_CHILD | WS_VISIBLE | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE | rebarStyle |
                        ((side & VARO_CBRS_ORIENT_HORZ) ? 0 : CCS_VERT);
    // Closable, so that the bars menu offers the bars of its bands.
    return CVaroControlBar::Create(REBARCLASSNAMEA, style, {}, parent, id, VARO_CBRS_CAN_CLOSE);
}

BOOL CVaroReBar::AddBar(CVaroControlBar* bar, DWORD bandStyle)
{
    if (!m_hWnd || !bar || !bar->m_hWnd)
        return FALSE;
    bar->SetParent(this);
    const BOOL horizontal = IsHorizontal();
    const SIZE size = bar->CalcFixedLayout(FALSE, horizontal);
    REBARBANDINFOA info = BandInfo(RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_IDEALSIZE | RBBIM_ID);
    info.fStyle = bandStyle;
    info.hwndChild = bar->m_hWnd;
    info.cxMinChild = static_cast<UINT>(horizontal ? size.cx : size.cy);
    info.cyMinChild = static_cast<UINT>(horizontal ? size.cy : size.cx);
    info.cx = info.cxIdeal = info.cxMinChild;
    info.wID = static_cast<UINT>(bar->GetDlgCtrlID());
    return SendMessage(RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&info)) != 0;
}

std::vector<CVaroControlBar*> CVaroReBar::GetBandBars() const
{
    std::vector<CVaroControlBar*> bars;
    const int count = m_hWnd ? static_cast<int>(::SendMessageA(m_hWnd, RB_GETBANDCOUNT, 0, 0)) : 0;
    for (int band = 0; band < count; ++band) {
        REBARBANDINFOA info = BandInfo(RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE);
        if (::SendMessageA(m_hWnd, RB_GETBANDINFOA, static_cast<WPARAM>(band), reinterpret_cast<LPARAM>(&info)))
            if (auto* bar = dynamic_cast<CVaroControlBar*>(CWnd::FromHandlePermanent(info.hwndChild)))
                bars.push_back(bar);
    }
    return bars;
}

CVaroControlBar* CVaroReBar::FindBandBar(UINT id) const
{
    for (CVaroControlBar* bar : GetBandBars())
        if (static_cast<UINT>(bar->GetDlgCtrlID()) == id)
            return bar;
    return nullptr;
}

int CVaroReBar::BandOf(const CWnd* bar) const
{
    const int count = static_cast<int>(::SendMessageA(m_hWnd, RB_GETBANDCOUNT, 0, 0));
    for (int band = 0; band < count; ++band) {
        REBARBANDINFOA info = BandInfo(RBBIM_CHILD);
        if (::SendMessageA(m_hWnd, RB_GETBANDINFOA, static_cast<WPARAM>(band), reinterpret_cast<LPARAM>(&info)) &&
            info.hwndChild == bar->GetSafeHwnd())
            return band;
    }
    return -1;
}

BOOL CVaroReBar::ShowBand(const CWnd* bar, BOOL show)
{
    const int band = m_hWnd && bar ? BandOf(bar) : -1;
    return band >= 0 && SendMessage(RB_SHOWBAND, static_cast<WPARAM>(band), show) != 0;
}

SIZE CVaroReBar::CalcFixedLayout(BOOL, BOOL horizontal)
{
    // A rebar of side bars measures its thickness across.
    const int thickness = m_hWnd ? static_cast<int>(SendMessage(RB_GETBARHEIGHT)) : 0;
    return horizontal ? SIZE{0x7FFF, thickness} : SIZE{thickness, 0x7FFF};
}

LRESULT CVaroReBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
    case WM_ERASEBKGND:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_CANCELMODE:
        return DefWindowProc(message, wParam, lParam);
    default:
        return CVaroControlBar::WindowProc(message, wParam, lParam);
    }
}
