#pragma once
// What a view's printing hooks share with the printing loop or the preview:
// the print dialog with the page range, the page being printed and where
// on it to draw.
#include <memory>

#include "classlib/core/Geometry.h"
#include "classlib/core/String.h"
#include "classlib/dialogs/PrintDialog.h"

class CPrintInfo
{
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    // The document's pages; the dialog offers no more.
    void SetMinPage(UINT page) { m_pPD->m_pd.nMinPage = static_cast<WORD>(page); }
    void SetMaxPage(UINT page) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(page); }
    UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
    // The pages the user chose to print: the range asked for, else all.
    UINT GetFromPage() const;
    UINT GetToPage() const;

    // The dialog that chooses the printer and the range. A view may put a
    // dialog of its own in its place before DoPreparePrinting.
    std::unique_ptr<CPrintDialog> m_pPD;
    // Printing on the default printer without the dialog.
    BOOL m_bDirect = FALSE;
    BOOL m_bPreview = FALSE;
    // Cleared by OnPrepareDC to end the job early.
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    // Pages the preview shows side by side (1 or 2).
    UINT m_nNumPreviewPages = 1;
    // The page number text: "one page" line, then "two pages" line.
    CString m_strPageDesc;
    // The page's printable area in device units, for OnPrint.
    CRect m_rectDraw;
};
