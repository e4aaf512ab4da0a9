#include "cdburn/TrackEntry.h"

#include <algorithm>

#include "cdengine/CDEngine.h"

CIndexMarks NoIndexMarks()
{
    CIndexMarks marks;
    marks.fill(-1);
    return marks;
}

CIndexMarks CopyIndexMarks(const int32_t* pMarks)
{
    CIndexMarks marks = NoIndexMarks();
    if (pMarks)
        std::copy(pMarks, pMarks + kIndexMarkCount, marks.begin());
    return marks;
}

int32_t SectorsOf(int64_t nFrames)
{
    if (nFrames <= 0)
        return 0;
    return static_cast<int32_t>((nFrames + cdengine::kFramesPerSector - 1) / cdengine::kFramesPerSector);
}
