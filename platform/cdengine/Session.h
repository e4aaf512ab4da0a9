#pragma once
// A session as the burner lays it out: tracks of sector positions, the
// CD-Text and the catalog number.

#include <string>
#include <vector>

#include "CDEngine.h"
#include "CDText.h"
#include "RefCounted.h"

namespace cdengine {

// Where a track lies, in sectors from the session's start; -1 while unset.
struct TrackLayout
{
    int nPauseStart = -1;
    int nStart = -1;
    std::vector<int> indexes; // index 2 and up
    int nDataEnd = -1;
    int nEnd = -1;
};

class CDTrack final : public RefCounted<ICDTrack>
{
public:
    void Initialize(int) override { m_layout = {}; }
    void SetPauseStart(int nSector) override { m_layout.nPauseStart = nSector; }
    void SetStart(int nSector) override { m_layout.nStart = nSector; }
    void AddIndex(int nSector) override;
    void SetDataEnd(int nSector) override { m_layout.nDataEnd = nSector; }
    void SetEnd(int nSector) override { m_layout.nEnd = nSector; }

    const TrackLayout& Layout() const { return m_layout; }

private:
    TrackLayout m_layout;
};

class CDSession final : public RefCounted<ICDSession>
{
public:
    void Initialize(int) override;
    void AddTrack(ICDTrack* pTrack) override;
    void SetCDText(ICDText* pText) override;
    void SetCatalog(const char* pszCatalog) override { m_catalog = pszCatalog ? pszCatalog : ""; }

    // The tracks in burn order when they follow each other without a hole
    // from sector 0, each with its pause, audio and index marks in order;
    // otherwise false.
    bool GetLayout(std::vector<TrackLayout>& layout) const;
    const CDText* Text() const { return m_text.Get(); }
    const std::string& Catalog() const { return m_catalog; }

private:
    std::vector<Ref<CDTrack>> m_tracks;
    Ref<CDText> m_text;
    std::string m_catalog;
};

} // namespace cdengine
