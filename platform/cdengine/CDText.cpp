#include "CDText.h"

namespace cdengine {

namespace {

bool IsKnownPack(int nPack)
{
    return (nPack >= kPackTitle && nPack <= kPackGenre) || nPack == kPackUpcIsrc;
}

} // namespace

void CDText::SetItem(int nPack, int nTrack, const char* pszText)
{
    if (!IsKnownPack(nPack) || nTrack < 0 || nTrack > 99)
        return;
    if (!pszText || !*pszText)
        m_items.erase({nPack, nTrack});
    else
        m_items[{nPack, nTrack}] = pszText;
}

const char* CDText::GetItem(int nPack, int nTrack)
{
    const auto item = m_items.find({nPack, nTrack});
    return item == m_items.end() ? nullptr : item->second.c_str();
}

std::string CDText::Text(int nPack, int nTrack) const
{
    const auto item = m_items.find({nPack, nTrack});
    return item == m_items.end() ? std::string() : item->second;
}

} // namespace cdengine
