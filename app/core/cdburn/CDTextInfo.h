// The CD-Text of a disc or of one track, as the user edits it.
#pragma once

#include "classlib/core/String.h"

struct CCDTextInfo
{
    CString m_strTitle;
    CString m_strPerformer;
    CString m_strSongwriter;
    CString m_strComposer;
    CString m_strArranger;
    CString m_strMessage;
    CString m_strUpcIsrc; // the disc's UPC/EAN, a track's ISRC
    CString m_strDiscId;  // the disc only
    CString m_strGenre;   // the disc only, as text
    CString m_strCatalog; // the disc's media catalog number
};
