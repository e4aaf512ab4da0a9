// A CDDB (FreeDB) client speaking protocol level 5 over HTTP/1.0 on plain
// TCP sockets, directly or through an HTTP proxy with Basic authorisation.
// It blocks its thread while it waits for the server. The process starts
// the socket layer before making one.
//
// Everything the server sends is bounded before it is kept (the size of a
// reply, the number of tracks and offsets, the length of every text), and
// every name that goes into a request line (the configured server and
// proxy, the sites the server lists, the category and disc id of a match)
// is checked first: a request never carries blanks, line ends or anything
// that could start another header or command.
#pragma once

#include <cstdint>
#include <vector>

#include "CDDBRecord.h"
#include "classlib/core/Exceptions.h"
#include "classlib/internet/Socket.h"

class CCDDBException : public CException
{
    DECLARE_DYNAMIC(CCDDBException)
public:
    // The codes of failures that are not a system or MCI error.
    static constexpr uint32_t kNoAudioTrack = 0x80040201;
    static constexpr uint32_t kSites = 512;
    static constexpr uint32_t kQueryOrRead = 516;
    static constexpr uint32_t kParseRecord = 517;

    CCDDBException(bool bMci, uint32_t nCode, const CString& strText = CString());

    // 0x80070000 + the error, for socket and MCI failures.
    static uint32_t FromWin32(uint32_t nError) { return 0x80070000u + (nError & 0xFFFF); }

    bool m_bMci;
    uint32_t m_nCode;
    CString m_strText;
};

class CCDDB
{
public:
    CCDDB();
    virtual ~CCDDB() = default;

    // "auto" takes the system's host or user name; any other text is taken
    // as given. Every character but ASCII letters and digits becomes "_".
    void SetHost(const CString& strName);
    void SetUser(const CString& strName);

    virtual CString GetHelloCommand() const;

    void GetSitesFrom(const CString& strHost, int nPort, const CString& strAddress, std::vector<CCDDBSite>& sites);
    void GetSites(const CCDDBSite& site, std::vector<CCDDBSite>& sites);
    void Query(const CCDDBSite& site, uint32_t nDiscId, const std::vector<CCDDBTrackPosition>& positions,
               std::vector<CCDDBQueryResult>& matches);
    void Read(const CCDDBSite& site, const CString& strCategory, uint32_t nDiscId, CCDDBRecord& record);

    // Reads the table of contents of the default CD audio device anew.
    uint32_t GetDiscId();

    static uint32_t ComputeDiscId(const std::vector<CCDDBTrackPosition>& positions);
    // "n offsets+... seconds" of a query: the track count, the tracks' frame
    // offsets joined with "+", and the disc's length in seconds.
    static CString FormatQueryArguments(const std::vector<CCDDBTrackPosition>& positions);
    static CString Base64Encode(const CString& strText);

    // The parsers of the server's replies (the text after the HTTP header).
    static bool ParseSites(const CString& strBody, std::vector<CCDDBSite>& sites);
    static bool ParseSiteLine(const CString& strLine, CCDDBSite& site);
    static bool ParseQuery(const CString& strBody, std::vector<CCDDBQueryResult>& matches);
    static bool ParseQueryLine(const CString& strLine, CCDDBQueryResult& match);
    static bool ParseReadResponse(const CString& strBody, CCDDBRecord& record);
    static bool ParseRecord(const CString& strText, CCDDBRecord& record);

    // A host name or dotted address fit for a request line and a Host header.
    static bool IsValidHostName(const CString& strName);
    // A CDDB category: lower-case letters only.
    static bool IsValidCategory(const CString& strCategory);

    const CString& GetLastResponse() const { return m_strLastResponse; }

    // Proxy settings; no proxy while the proxy server is empty.
    CString m_strProxyServer;
    int32_t m_nProxyPort = 80;
    CString m_strProxyUser;
    CString m_strProxyPassword;

    // ms that one request may take as a whole, from connecting to the last
    // byte of the reply: a server that sends a byte now and then cannot hold
    // the program for longer.
    int32_t m_nTimeout = 60000;

    // The largest reply kept; a longer one fails like a broken connection.
    static constexpr int kMaxResponse = 1 << 20;

protected:
    // Receives until the terminator (or, with the status check, until a
    // single-line answer is complete); the text received so far becomes the
    // last response in every case.
    virtual bool ReceiveResponse(CSocketHandle::Socket socket, const char* pszTerminator, CString& strBuffer, int nGrowBy,
                                 bool bCheckStatus);

private:
    // Sends the request for a CDDB command to the site (or its proxy) and
    // returns the body of the reply; throws nFailCode when receiving fails.
    CString Exchange(const CCDDBSite& site, const CString& strCommand, bool bCheckStatus, uint32_t nFailCode);
    CString FormatRequest(const CCDDBSite& site, const CString& strCommand) const;
    CString GetProxyHeader(const CCDDBSite& site) const;
    void Connect(CSocketHandle::Socket socket, const CString& strHost, int nPort) const;
    // Waits until the socket is readable (or, with bWrite, writable) within
    // what is left of the request's time; false with the time-out code set
    // when the time is up, or on failure.
    bool WaitReady(CSocketHandle::Socket socket, bool bWrite) const;
    void CheckSite(const CCDDBSite& site) const;

    CString m_strLastResponse;
    uint64_t m_nDeadline = 0; // tick count at which the current request fails
    CString m_strClientName = "MfcCDDB";
    CString m_strClientVersion = "1.30";
    int32_t m_nProtocolLevel = 5;
    CString m_strHostName;
    CString m_strUserName;
};

// The track starts and the lead-out of the disc in the default CD audio
// device, through MCI; throws CCDDBException.
void ReadDiscToc(std::vector<CCDDBTrackPosition>& positions);
// The positions of track starts and a lead-out that a drive's table of
// contents gives as sectors (0 is the first track's start), as MCI reports
// them: absolute, with the two-second lead-in.
std::vector<CCDDBTrackPosition> PositionsOfSectors(const std::vector<uint32_t>& sectors);
