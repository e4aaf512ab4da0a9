// What the Cleaning Wizard's pages hand on to one another. The wizard's
// document embeds one record and points its recording document's wizard
// data at it; every other recording document has none, which tells the
// pages shared with other windows (the recording page) that they run outside
// the wizard.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include <unknwn.h>

#include "classlib/com/ComPtr.h"

class CRecordPage;

struct CleaningWizardData
{
    // How the equipment is connected to the sound card.
    enum Connection : int32_t {
        RecordPlayerDirect = 0,     // no preamplifier: the recording page emulates one
        RecordPlayerPreamplifier = 1,
        TapeDeck = 2,
    };

    // The effect transforms that the exported tracks run through, from head
    // to tail. The restoration page owns the transforms; the chain holds a
    // reference on each as well, so that an effect the user removes there
    // after going on stays valid until the chain is written again.
    std::vector<CComPtr<IUnknown>> m_restorationChain;
    // A Connection; atomic because the restoration page's preview and export
    // workers may read it while the pages change it.
    std::atomic<int32_t> m_nConnection{RecordPlayerDirect};
    // The recording page among the wizard's pages (the view owns it).
    CRecordPage* m_pRecordPage = nullptr;
};
