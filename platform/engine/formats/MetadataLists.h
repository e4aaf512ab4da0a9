#pragma once
// ILabelList, IMarkerList and ILoopList over the metadata of one file, for
// the import filters (what the file holds) and export filters (what goes
// into the file). IMarkerList holds the regions; ILoopList the regions
// followed by the sampler loops, in one index order. Names are text in the
// ANSI code page, as files store them.
//
// The three lists share operation names, so each is a small object of its
// own whose IUnknown is the owner's: the owner calls Attach() from its
// FinalConstruct and answers the three IIDs through FindInterface().

#include <windows.h>
#include <ole2.h>

#include "AudioCore.h"
#include "formats/AudioMetadata.h"

#include <memory>
#include <mutex>

class CMetadataLists
{
public:
    CMetadataLists();
    ~CMetadataLists();
    CMetadataLists(const CMetadataLists&) = delete;
    CMetadataLists& operator=(const CMetadataLists&) = delete;

    void Attach(IUnknown* owner) { m_owner = owner; }
    // The list asked for, or E_NOINTERFACE.
    HRESULT FindInterface(REFIID iid, void** object);

    audiocore::AudioMetadata Get() const;
    void Set(const audiocore::AudioMetadata& metadata);
    // Changes the metadata under the lock.
    template <class Change>
    HRESULT Modify(Change&& change)
    {
        std::lock_guard guard(m_lock);
        return change(m_metadata);
    }

private:
    class LabelList;
    class MarkerList;
    class LoopList;

    IUnknown* m_owner = nullptr;
    mutable std::mutex m_lock;
    audiocore::AudioMetadata m_metadata;
    std::unique_ptr<LabelList> m_labels;
    std::unique_ptr<MarkerList> m_markers;
    std::unique_ptr<LoopList> m_loops;
};
