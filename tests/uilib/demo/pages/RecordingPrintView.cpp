#include "RecordingPrintView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "classlib/docview/MDIChildWnd.h"
#include "classlib/docview/MDIFrameWnd.h"
#include "classlib/gdi/DC.h"

BOOL CRecordingPrintView::OnPreparePrinting(CPrintInfo* info)
{
    info->SetMaxPage(pageCount);
    return TRUE;
}

void CRecordingPrintView::OnPrint(CDC* dc, CPrintInfo* info)
{
    page = info->m_rectDraw;
    pageNumber = info->m_nCurPage;
    OnDraw(dc);
}

void CRecordingPrintView::OnDraw(CDC* dc)
{
    char name[200] = "";
    if (CWnd* child = frame->MDIGetActive())
        ::GetWindowTextA(child->m_hWnd, name, sizeof name);
    char title[256];
    std::snprintf(title, sizeof title, "%s, page %u of %u", name, pageNumber, pageCount);
    const int margin = page.Width() / 10;
    CRect text(page.left + margin, page.top + margin, page.right - margin, page.top + 2 * margin);
    ::DrawTextA(dc->m_hDC, title, -1, &text, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
    // A decaying tone across the pages' width, a third of the way down.
    const int left = page.left + margin, width = page.Width() - 2 * margin;
    const int middle = page.top + page.Height() / 3, height = page.Height() / 10;
    std::vector<POINT> wave;
    for (int x = 0; x <= width; x += std::max(1, width / 400)) {
        const double t = (pageNumber - 1 + static_cast<double>(x) / width) / pageCount;
        wave.push_back({left + x, middle - static_cast<int>(height * std::exp(-2 * t) * std::sin(60 * t))});
    }
    ::Polyline(dc->m_hDC, wave.data(), static_cast<int>(wave.size()));
}
