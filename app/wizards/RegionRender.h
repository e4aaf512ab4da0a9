#pragma once
// How the Cleaning Wizard's output step turns one track of its recording
// into finished audio: the region runs through the restoration chain that
// the restoration page handed on, in the chain's order, into a writer.
#include <memory>
#include <vector>

#include "EngineServices.h"
#include "Section.h"
#include "tasks/DXFilterTask.h"

class CAudioDoc;

// A "Cleaning Audio" task over the region of the document's audio, all
// channels, into the writer. Each transform of the wizard's chain is
// appended with a reference of the task's own and limited to the region.
// Null when the document has no audio object.
std::unique_ptr<CDXFilterTask> BuildRegionTask(CAudioDoc& document, IAudioWriter* pWriter, const CSection& region);

// One region of the document's audio object.
struct CRegion
{
    int64_t nStart = 0;
    int64_t nEnd = 0;
    CString strName;
};

// The document's regions in index order; none without a marker list.
std::vector<CRegion> DocumentRegions(CAudioDoc& document);
