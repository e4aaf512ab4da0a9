#include "FileExtension.h"

#include <algorithm>

CString ExtensionOfFileType(const CString& strDescription)
{
    const int nPattern = strDescription.Find("*.");
    if (nPattern < 0)
        return CString();
    CString strExtension = strDescription.Mid(nPattern + 2);
    const int nEnd = strExtension.Find(';') >= 0 ? strExtension.Find(';') : strExtension.Find(')');
    return nEnd >= 0 ? strExtension.Left(nEnd) : strExtension;
}

CString ExtensionOfPath(const CString& strPath)
{
    const int nDot = strPath.ReverseFind('.');
    const int nFolder = std::max(strPath.ReverseFind('\\'), strPath.ReverseFind('/'));
    return nDot > nFolder + 1 ? strPath.Mid(nDot + 1) : CString();
}

bool SameExtension(const CString& strFirst, const CString& strSecond)
{
    return strFirst.CompareNoCase(strSecond) == 0;
}
