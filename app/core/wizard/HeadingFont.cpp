#include "wizard/HeadingFont.h"

#include "classlib/windows/Wnd.h"

void CHeadingFont::ApplyTo(CWnd* pDialog, int nIDControl)
{
    if (!m_font.GetSafeHandle())
        m_font.CreateFont(18, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
    if (CWnd* pControl = pDialog->GetDlgItem(nIDControl))
        pControl->SetFont(&m_font);
}
