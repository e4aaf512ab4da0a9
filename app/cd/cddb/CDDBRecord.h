// What a CDDB server tells about discs: its mirror sites, the matches of a
// query and the xmcd record of one disc.
#pragma once

#include <cstdint>
#include <vector>

#include "classlib/core/String.h"

struct CCDDBSite
{
    CString m_strHost;
    int32_t m_nPort = 80;
    CString m_strAddress = "/~cddb/cddb.cgi"; // the path of the CDDB program
    int32_t m_bNorth = 1;
    int32_t m_nLatitude = 0; // minutes: degrees × 60 + minutes
    int32_t m_bEast = 1;
    int32_t m_nLongitude = 0;
    CString m_strDescription;
};

struct CCDDBQueryResult
{
    CString m_strCategory;
    uint32_t m_nDiscId = 0;
    CString m_strArtist;
    CString m_strTitle;
};

// A track start or the lead-out as MCI reports it: absolute time, the
// two-second lead-in included.
struct CCDDBTrackPosition
{
    int32_t m_nMinute = 0;
    int32_t m_nSecond = 0;
    int32_t m_nFrame = 0;
};

struct CCDDBRecord
{
    std::vector<int32_t> m_trackFrameOffsets;
    int32_t m_nDiscLength = 0;
    int32_t m_nRevision = 0;
    CString m_strClientName;
    CString m_strClientVersion;
    CString m_strClientComment;
    uint32_t m_nDiscId = 0;
    CString m_strArtist;
    CString m_strTitle;
    std::vector<CString> m_trackTitles;
    CString m_strExtendedData;
    std::vector<CString> m_extendedTrackData;
    std::vector<int32_t> m_playOrder;
    int32_t m_nYear = 0;
    CString m_strGenre;
};
