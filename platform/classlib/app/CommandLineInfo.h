#pragma once
// What the command line asks the program to do at start.
#include "classlib/core/String.h"

class CCommandLineInfo
{
public:
    virtual ~CCommandLineInfo() = default;

    // Called for each argument; bFlag is set for one that began with / or -
    // (the marker removed); bLast for the final one.
    virtual void ParseParam(LPCSTR pszParam, BOOL bFlag, BOOL bLast);

    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 }
        m_nShellCommand = FileNew;
    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;
};
