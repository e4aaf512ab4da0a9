// The document's plug-ins as the Plug-Ins tree of the registry lists them.
#include "document/AudioDoc.h"

#include "Registry.h"
#include "classlib/com/GuidString.h"

CString CAudioDoc::FindPlugInName(const CString& strKeyPath, REFCLSID clsid)
{
    CRegistry key;
    if (key.Open(HKEY_CURRENT_USER, strKeyPath, TRUE) != ERROR_SUCCESS)
        return CString();
    CStringList names;
    CStringList ids;
    key.GetStringValues(names, ids);
    for (POSITION namePos = names.GetHeadPosition(), idPos = ids.GetHeadPosition(); namePos && idPos;) {
        const CString& strName = names.GetNext(namePos);
        const std::optional<GUID> id = GuidFromString(static_cast<LPCSTR>(ids.GetNext(idPos)));
        if (id && *id == clsid)
            return strName;
    }
    CStringList subKeys;
    key.GetSubKeyNames(subKeys);
    for (POSITION pos = subKeys.GetHeadPosition(); pos;) {
        CString strFound = FindPlugInName(strKeyPath + "\\" + subKeys.GetNext(pos), clsid);
        if (!strFound.IsEmpty())
            return strFound;
    }
    return CString();
}
