// The CDDB proxy password of the current user. It is kept encrypted for the
// user (the system's data protection), never as typed; a plain value that an
// older version left is read once and stored encrypted in its place.
#pragma once

#include "classlib/core/String.h"

// "CDDB"/"ProxyPassword" of the application's profile; empty when none is
// stored or the stored one cannot be decrypted for this user.
CString ReadProxyPassword();
void WriteProxyPassword(const CString& strPassword);
