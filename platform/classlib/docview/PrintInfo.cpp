#include "classlib/docview/PrintInfo.h"

#include <algorithm>

CPrintInfo::CPrintInfo()
    : m_pPD(std::make_unique<CPrintDialog>(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_HIDEPRINTTOFILE | PD_NOSELECTION)),
      m_strPageDesc("Page %u\nPages %u-%u\n")
{
}

CPrintInfo::~CPrintInfo() = default;

UINT CPrintInfo::GetFromPage() const
{
    if (!m_pPD->PrintRange())
        return GetMinPage();
    return std::max<UINT>(m_pPD->m_pd.nFromPage, GetMinPage());
}

UINT CPrintInfo::GetToPage() const
{
    if (!m_pPD->PrintRange())
        return GetMaxPage();
    return std::min<UINT>(m_pPD->m_pd.nToPage, GetMaxPage());
}
