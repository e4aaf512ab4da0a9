#include "UpdateCheck.h"

#include <cstdlib>
#include <memory>

#include "UpdateMessageDlg.h"
#include "classlib/core/Exceptions.h"
#include "classlib/internet/InternetSession.h"

namespace {

const char kAgent[] = "Update Session";
// The check runs on the user interface thread: a server that stops
// answering must not hold the program for long.
const DWORD kTimeoutMs = 10000;

} // namespace

CString GetLineValue(LPCSTR pszKey, const CString& strLine)
{
    const CString strField = CString(pszKey) + "=";
    for (int nStart = 0; nStart <= strLine.GetLength();) {
        int nEnd = strLine.Find(',', nStart);
        if (nEnd < 0)
            nEnd = strLine.GetLength();
        const CString strPart = strLine.Mid(nStart, nEnd - nStart);
        if (strPart.Left(strField.GetLength()) == strField)
            return strPart.Mid(strField.GetLength());
        nStart = nEnd + 1;
    }
    return CString();
}

int CheckForUpdate(CUpdateMessageDlg& dialog, LPCSTR pszAddress, CString* pstrFailure)
{
    dialog.m_nOfferedBuild = 0;
    if (pstrFailure)
        pstrFailure->Empty();
    try {
        // The session closes when it goes, also after a failure.
        CInternetSession session(kAgent, 1, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
        for (const DWORD nOption : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                                    INTERNET_OPTION_RECEIVE_TIMEOUT})
            session.SetOption(nOption, kTimeoutMs);
        std::unique_ptr<CInternetFile> pFile(session.OpenURL(pszAddress, 1, INTERNET_FLAG_TRANSFER_ASCII));
        CString strLine;
        while (pFile->ReadString(strLine)) {
            if (strLine.Find("url=") < 0)
                continue;
            dialog.AddMessage(strLine);
            const int nBuild = static_cast<int>(std::strtol(GetLineValue("build", strLine), nullptr, 10));
            if (nBuild >= dialog.m_nOfferedBuild)
                dialog.m_nOfferedBuild = nBuild;
        }
        pFile->Close();
    } catch (CException* pException) {
        if (pstrFailure)
            *pstrFailure = pException->GetMessageText();
        pException->Delete();
        return 0;
    }
    return dialog.m_nOfferedBuild;
}
