#pragma once
// COleVariant: a VARIANT that owns its value. Failures of the variant
// functions are thrown (CMemoryException or COleException).
#include "classlib/core/OleDateTime.h"
#include "classlib/core/String.h"

class CArchive;

typedef const VARIANT* LPCVARIANT;

class COleVariant : public tagVARIANT
{
public:
    COleVariant();
    COleVariant(const VARIANT& varSrc);
    COleVariant(const COleVariant& varSrc);
    COleVariant(LPCVARIANT pSrc);
    COleVariant(LPCSTR lpszSrc);
    COleVariant(const CString& strSrc);
    COleVariant(LPCWSTR lpszSrc);
    COleVariant(BYTE nSrc);
    // vtSrc VT_I2 or VT_BOOL
    COleVariant(short nSrc, VARTYPE vtSrc = VT_I2);
    // vtSrc VT_I4, VT_ERROR or VT_BOOL
    COleVariant(int nSrc, VARTYPE vtSrc = VT_I4);
    COleVariant(long lSrc, VARTYPE vtSrc = VT_I4);
    COleVariant(float fltSrc);
    // vtSrc VT_R8 or VT_DATE
    COleVariant(double dblSrc, VARTYPE vtSrc = VT_R8);
    COleVariant(const COleDateTime& dateSrc);
    COleVariant(CY cySrc);
    ~COleVariant();

    COleVariant& operator=(const VARIANT& varSrc);
    COleVariant& operator=(const COleVariant& varSrc);
    COleVariant& operator=(LPCSTR lpszSrc);
    COleVariant& operator=(const CString& strSrc);
    COleVariant& operator=(long lSrc);
    COleVariant& operator=(double dblSrc);
    COleVariant& operator=(const COleDateTime& dateSrc);

    // Same type and same value; strings by content.
    bool operator==(const VARIANT& varSrc) const;
    bool operator!=(const VARIANT& varSrc) const { return !(*this == varSrc); }

    operator LPVARIANT() { return this; }
    operator LPCVARIANT() const { return this; }

    void Clear();
    // Converts in place, or from pSrc into this variant.
    void ChangeType(VARTYPE vartype, LPVARIANT pSrc = nullptr);
    void Attach(VARIANT& varSrc);
    VARIANT Detach();
};

// The archive form: the type as 16 bits, then the value in the form of that
// type (strings as archive strings, dates and doubles as doubles).
CArchive& operator<<(CArchive& ar, const COleVariant& varSrc);
CArchive& operator>>(CArchive& ar, COleVariant& varSrc);
