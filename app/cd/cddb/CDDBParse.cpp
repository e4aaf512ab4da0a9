// The parsers of the server's replies: site lists, query matches and xmcd
// records. Nothing the server sends is trusted for a size: track numbers,
// counts and texts are bounded before anything is kept.
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "CDDB.h"

namespace {

const int kMaxDiscTracks = 99;      // a CD holds at most 99 tracks
const int kMaxOffsets = 100;    // the tracks and the lead-out
const int kMaxPlayOrder = 1000;
const int kMaxSites = 256;
const int kMaxText = 4096;      // any one text of a record or reply

std::vector<CString> SplitLines(const CString& strText)
{
    std::vector<CString> lines;
    const std::string& text = strText.str();
    size_t nStart = 0;
    while (nStart < text.size()) {
        size_t nEnd = text.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = text.size();
        size_t nLineEnd = nEnd;
        if (nLineEnd > nStart && text[nLineEnd - 1] == '\r')
            --nLineEnd;
        lines.emplace_back(text.substr(nStart, nLineEnd - nStart));
        nStart = nEnd + 1;
    }
    return lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The next blank-separated word from position n; n moves past it and the
// blanks that follow.
CString NextWord(const CString& strLine, int& n)
{
    while (n < strLine.GetLength() && IsBlank(strLine.GetAt(n)))
        ++n;
    const int nStart = n;
    while (n < strLine.GetLength() && !IsBlank(strLine.GetAt(n)))
        ++n;
    const CString word = strLine.Mid(nStart, n - nStart);
    while (n < strLine.GetLength() && IsBlank(strLine.GetAt(n)))
        ++n;
    return word;
}

bool AllDigits(const CString& strText, int nMaxDigits)
{
    if (strText.IsEmpty() || strText.GetLength() > nMaxDigits)
        return false;
    for (const char c : strText.str())
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

bool AllHexDigits(const CString& strText)
{
    if (strText.IsEmpty() || strText.GetLength() > 8)
        return false;
    for (const char c : strText.str())
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// The reply's status (its first three characters as a number), or -1.
int StatusOf(const CString& strBody)
{
    const CString status = strBody.Left(3);
    return AllDigits(status, 3) ? std::atoi(status) : -1;
}

bool IsMultiLineStatus(int nStatus) { return nStatus >= 210 && nStatus <= 219; }

void AppendBounded(CString& strTarget, const CString& strMore)
{
    const int nRoom = kMaxText - strTarget.GetLength();
    if (nRoom > 0)
        strTarget += strMore.Left(nRoom);
}

CString Bounded(const CString& strText) { return strText.Left(kMaxText); }

// "Nddd.mm" or "Sddd.mm" (or E/W): the direction and degrees × 60 + minutes.
bool ParseCoordinate(const CString& strText, char chPositive, char chNegative, int32_t& bPositive,
                     int32_t& nMinutes)
{
    if (strText.GetLength() != 7 || (strText.GetAt(0) != chPositive && strText.GetAt(0) != chNegative) ||
        strText.GetAt(4) != '.' || !AllDigits(strText.Mid(1, 3), 3) || !AllDigits(strText.Mid(5, 2), 2))
        return false;
    bPositive = strText.GetAt(0) == chPositive ? 1 : 0;
    nMinutes = std::atoi(strText.Mid(1, 3)) * 60 + std::atoi(strText.Mid(5, 2));
    return true;
}

CString Unescape(const CString& strValue)
{
    CString out;
    for (int i = 0; i < strValue.GetLength(); ++i) {
        const char c = strValue.GetAt(i);
        if (c == '\\' && i + 1 < strValue.GetLength()) {
            const char next = strValue.GetAt(i + 1);
            if (next == 'n' || next == 't' || next == '\\') {
                out += next == 'n' ? '\n' : next == 't' ? '\t' : '\\';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// Appends the value to entry n of a per-track list ("TTITLE7" gives n = 7);
// false for a number that is not one of a CD's tracks.
bool AppendTrackValue(std::vector<CString>& list, const CString& strNumber, const CString& strValue)
{
    if (!AllDigits(strNumber, 2))
        return false;
    const size_t n = static_cast<size_t>(std::atoi(strNumber));
    if (n >= static_cast<size_t>(kMaxDiscTracks))
        return false;
    if (list.size() < n + 1)
        list.resize(n + 1);
    AppendBounded(list[n], strValue);
    return true;
}

// What a record's text says, before it is checked and taken over.
struct RecordText
{
    bool bXmcd = false;
    bool bOffsets = false;   // inside the frame offsets section
    bool bDiscLength = false;
    bool bSubmittedVia = false;
    bool bDiscId = false;
    bool bTitle = false;
    bool bMalformed = false;
    CString strDiscTitle;
    CString strPlayOrder;
};

void ParseComment(const CString& strComment, RecordText& text, CCDDBRecord& record)
{
    if (strComment.Left(4) == "xmcd") {
        text.bXmcd = true;
    } else if (strComment.Find("Track frame offsets:") >= 0) {
        text.bOffsets = true;
    } else if (strComment.Left(12) == "Disc length:") {
        text.bOffsets = false;
        text.bDiscLength = true;
        record.m_nDiscLength = std::atoi(strComment.Mid(13));
    } else if (strComment.Left(9) == "Revision:") {
        record.m_nRevision = std::atoi(strComment.Mid(9));
    } else if (strComment.Left(14) == "Submitted via:") {
        const CString via = strComment.Mid(14);
        int n = 0;
        record.m_strClientName = Bounded(NextWord(via, n));
        record.m_strClientVersion = Bounded(NextWord(via, n));
        record.m_strClientComment = Bounded(NextWord(via, n));
        text.bSubmittedVia = !record.m_strClientVersion.IsEmpty();
        if (!text.bSubmittedVia)
            text.bMalformed = true;
    } else if (text.bOffsets && !strComment.IsEmpty()) {
        if (record.m_trackFrameOffsets.size() >= static_cast<size_t>(kMaxOffsets))
            text.bMalformed = true;
        else
            record.m_trackFrameOffsets.push_back(std::atoi(strComment));
    }
}

void ParseKeyValue(const CString& strLine, RecordText& text, CCDDBRecord& record)
{
    const int nEquals = strLine.Find('=');
    if (nEquals < 0)
        return;
    const CString key = strLine.Left(nEquals);
    const CString value = Unescape(strLine.Mid(nEquals + 1));
    if (key == "DISCID") {
        unsigned int nId = 0;
        if (value.GetLength() > 7 && std::sscanf(value, "%x", &nId) == 1) {
            record.m_nDiscId = nId;
            text.bDiscId = true;
        }
    } else if (key == "DTITLE") {
        AppendBounded(text.strDiscTitle, value);
        text.bTitle = true;
    } else if (key == "DYEAR") {
        record.m_nYear = std::atoi(value);
    } else if (key == "DGENRE") {
        AppendBounded(record.m_strGenre, value);
    } else if (key.Left(6) == "TTITLE") {
        if (!AppendTrackValue(record.m_trackTitles, key.Mid(6), value))
            text.bMalformed = true;
    } else if (key == "EXTD") {
        AppendBounded(record.m_strExtendedData, value);
    } else if (key.Left(4) == "EXTT") {
        if (!AppendTrackValue(record.m_extendedTrackData, key.Mid(4), value))
            text.bMalformed = true;
    } else if (key == "PLAYORDER") {
        AppendBounded(text.strPlayOrder, value);
    }
}

} // namespace

bool CCDDB::ParseSites(const CString& strBody, std::vector<CCDDBSite>& sites)
{
    if (strBody.GetLength() <= 2 || !IsMultiLineStatus(StatusOf(strBody)))
        return false;
    const std::vector<CString> lines = SplitLines(strBody);
    for (size_t i = 1; i < lines.size() && sites.size() < static_cast<size_t>(kMaxSites); ++i) {
        CCDDBSite site;
        if (ParseSiteLine(lines[i], site))
            sites.push_back(site);
    }
    return true;
}

bool CCDDB::ParseSiteLine(const CString& strLine, CCDDBSite& site)
{
    int n = 0;
    const CString host = NextWord(strLine, n);
    const CString protocol = NextWord(strLine, n);
    const CString port = NextWord(strLine, n);
    const CString address = NextWord(strLine, n);
    const CString latitude = NextWord(strLine, n);
    const CString longitude = NextWord(strLine, n);
    const CString description = strLine.Mid(n);
    CCDDBSite parsed;
    if (!IsValidHostName(host) || protocol.IsEmpty() || !AllDigits(port, 5) || std::atoi(port) > 65535 ||
        address.IsEmpty() || address.GetAt(0) != '/' || address.GetLength() > kMaxText || description.IsEmpty() ||
        !ParseCoordinate(latitude, 'N', 'S', parsed.m_bNorth, parsed.m_nLatitude) ||
        !ParseCoordinate(longitude, 'E', 'W', parsed.m_bEast, parsed.m_nLongitude))
        return false;
    parsed.m_strHost = host;
    parsed.m_nPort = std::atoi(port);
    parsed.m_strAddress = address;
    parsed.m_strDescription = Bounded(description);
    site = parsed;
    return true;
}

bool CCDDB::ParseQuery(const CString& strBody, std::vector<CCDDBQueryResult>& matches)
{
    if (strBody.GetLength() < 3)
        return false;
    const int nStatus = StatusOf(strBody);
    std::vector<CString> lines = SplitLines(strBody);
    if (nStatus == 200 && strBody.GetLength() >= 5) {
        lines = {lines.front().Mid(4)};
    } else if (IsMultiLineStatus(nStatus)) {
        lines.erase(lines.begin());
    } else {
        return false;
    }
    for (const CString& line : lines) {
        CCDDBQueryResult match;
        if (matches.size() < static_cast<size_t>(kMaxSites) && ParseQueryLine(line, match))
            matches.push_back(match);
    }
    return !matches.empty();
}

bool CCDDB::ParseQueryLine(const CString& strLine, CCDDBQueryResult& match)
{
    int n = 0;
    const CString category = NextWord(strLine, n);
    const CString discId = NextWord(strLine, n);
    if (!IsValidCategory(category) || !AllHexDigits(discId))
        return false;
    CString rest = Bounded(strLine.Mid(n).SpanExcluding("\r\n"));
    match.m_strCategory = category;
    match.m_nDiscId = static_cast<uint32_t>(std::strtoul(discId, nullptr, 16));
    const int nSlash = rest.Find('/');
    if (nSlash < 0) {
        match.m_strArtist.Empty();
        match.m_strTitle = rest;
        return true;
    }
    match.m_strArtist = rest.Left(nSlash).Trim();
    match.m_strTitle = rest.Mid(nSlash + 1).Trim();
    return true;
}

bool CCDDB::ParseReadResponse(const CString& strBody, CCDDBRecord& record)
{
    // A server that answers with an error has no record to give: that is a
    // failed read, not an empty record.
    if (strBody.GetLength() <= 2 || !IsMultiLineStatus(StatusOf(strBody)))
        return false;
    const int nLineEnd = strBody.Find('\n');
    if (nLineEnd < 0)
        return false;
    return ParseRecord(strBody.Mid(nLineEnd + 1), record);
}

bool CCDDB::ParseRecord(const CString& strText, CCDDBRecord& record)
{
    RecordText text;
    for (const CString& line : SplitLines(strText)) {
        if (line.Left(1) == "#")
            ParseComment(CString(line.Mid(1)).Trim(), text, record);
        else
            ParseKeyValue(line, text, record);
        if (text.bMalformed)
            return false;
    }
    if (!text.bXmcd || record.m_trackFrameOffsets.empty() || !text.bDiscLength || !text.bSubmittedVia ||
        !text.bDiscId || !text.bTitle || record.m_trackTitles.size() != record.m_extendedTrackData.size())
        return false;

    const int nSeparator = text.strDiscTitle.Find(" / ");
    if (nSeparator < 0) {
        record.m_strArtist = text.strDiscTitle;
        record.m_strTitle = text.strDiscTitle;
    } else {
        record.m_strArtist = text.strDiscTitle.Left(nSeparator);
        record.m_strTitle = text.strDiscTitle.Mid(nSeparator + 3);
    }
    int n = 0;
    while (!text.strPlayOrder.IsEmpty()) {
        const CString piece = text.strPlayOrder.Tokenize(",", n);
        if (n < 0 || record.m_playOrder.size() >= static_cast<size_t>(kMaxPlayOrder))
            break;
        record.m_playOrder.push_back(std::atoi(piece));
    }
    return true;
}
