// The CDDB page of the preferences: the server the track names are looked up
// on, and the proxy the lookup may go through.
#pragma once

#include "classlib/dialogs/PropertyPage.h"

// The server asked when none is stored: a public CDDB server that answers
// HTTP requests on port 80 at "/~cddb/cddb.cgi".
inline constexpr char kDefaultCddbServer[] = "gnudb.gnudb.org";

class CFreeDBPage : public CPropertyPage
{
public:
    CFreeDBPage();

    CString m_strServer;
    int m_nPort = 80;
    int m_bUseProxy = 0;
    CString m_strProxyServer;
    CString m_strProxyUser;
    CString m_strProxyPassword;
    int m_nProxyPort = 80;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnUseProxy();
    DECLARE_MESSAGE_MAP()

private:
    // The proxy's fields can be edited only while the proxy is used.
    void EnableProxyFields(BOOL bEnable);
};
