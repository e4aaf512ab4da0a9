#pragma once
// The update check: the maker's update list, read over HTTP, announces newer
// builds, one message line each ("url=PAGE,build=NUMBER").
#include "classlib/core/String.h"

class CUpdateMessageDlg;

// The profile values of the check.
inline constexpr char kUpdatesSection[] = "Updates";
inline constexpr char kStartCheckEntry[] = "StartCheck";
inline constexpr char kLastBuildEntry[] = "LastBuild";

// The value of a key in a message line: from just after "key=" to the next
// comma or the end of the line; empty when no field of the line has the key.
CString GetLineValue(LPCSTR pszKey, const CString& strLine);

// Reads the update list at the address into the dialog's messages and
// returns the highest build they announce; 0 when the list cannot be read
// (lines read before a failure stay in the dialog). Why it could not be read
// (no connection, the server's error) goes to pstrFailure when given, which
// stays empty after a list that was read to its end. Blocks the calling
// thread for at most about 10 s of silence from the server.
int CheckForUpdate(CUpdateMessageDlg& dialog, LPCSTR pszAddress, CString* pstrFailure = nullptr);
