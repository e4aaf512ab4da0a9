// One track of an audio CD being extracted: its title, whether it is to be
// read, whether it is a data track, and its range in frames at 44,100 Hz
// (from its first sector to the next track's, 588 frames a sector).
#pragma once

#include <cstdint>

#include "Section.h"
#include "classlib/core/String.h"

struct CCDTrackInfo
{
    explicit CCDTrackInfo(const CString& strTitle = CString()) : m_strTitle(strTitle) {}

    CString m_strTitle;
    uint8_t m_bExtract = 0;
    uint8_t m_bDataTrack = 0;
    CSection m_range;
};
