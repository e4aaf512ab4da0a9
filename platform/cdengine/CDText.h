#pragma once
// The CD-Text of a disc and its tracks: one text per pack type and track.

#include <map>
#include <string>
#include <utility>

#include "CDEngine.h"
#include "RefCounted.h"

namespace cdengine {

class CDText final : public RefCounted<ICDText>
{
public:
    void SetItem(int nPack, int nTrack, const char* pszText) override;
    const char* GetItem(int nPack, int nTrack) override;

    // The text of a pack, empty when none is stored.
    std::string Text(int nPack, int nTrack) const;

private:
    std::map<std::pair<int, int>, std::string> m_items;
};

} // namespace cdengine
