#include "classlib/core/OleVariant.h"

#include "classlib/core/Exceptions.h"
#include "classlib/files/Archive.h"

#include <cstring>

namespace {

void CheckResult(HRESULT hr)
{
    if (hr == E_OUTOFMEMORY)
        AfxThrowMemoryException();
    if (FAILED(hr))
        AfxThrowOleException(hr);
}

BSTR AllocString(LPCWSTR lpsz)
{
    BSTR bstr = SysAllocString(lpsz ? lpsz : L"");
    if (!bstr)
        AfxThrowMemoryException();
    return bstr;
}

} // namespace

COleVariant::COleVariant()
{
    VariantInit(this);
}

COleVariant::COleVariant(const VARIANT& varSrc)
{
    VariantInit(this);
    CheckResult(VariantCopy(this, const_cast<VARIANT*>(&varSrc)));
}

COleVariant::COleVariant(const COleVariant& varSrc) : COleVariant(static_cast<const VARIANT&>(varSrc))
{
}

COleVariant::COleVariant(LPCVARIANT pSrc) : COleVariant(*pSrc)
{
}

COleVariant::COleVariant(LPCSTR lpszSrc) : COleVariant(CString(lpszSrc))
{
}

COleVariant::COleVariant(const CString& strSrc)
{
    VariantInit(this);
    vt = VT_BSTR;
    bstrVal = strSrc.AllocSysString();
}

COleVariant::COleVariant(LPCWSTR lpszSrc)
{
    VariantInit(this);
    vt = VT_BSTR;
    bstrVal = AllocString(lpszSrc);
}

COleVariant::COleVariant(BYTE nSrc)
{
    VariantInit(this);
    vt = VT_UI1;
    bVal = nSrc;
}

COleVariant::COleVariant(short nSrc, VARTYPE vtSrc)
{
    VariantInit(this);
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = nSrc ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (vtSrc == VT_I2) {
        vt = VT_I2;
        iVal = nSrc;
    } else {
        AfxThrowInvalidArgException();
    }
}

COleVariant::COleVariant(int nSrc, VARTYPE vtSrc) : COleVariant(static_cast<long>(nSrc), vtSrc)
{
}

COleVariant::COleVariant(long lSrc, VARTYPE vtSrc)
{
    VariantInit(this);
    switch (vtSrc) {
    case VT_BOOL:
        vt = VT_BOOL;
        boolVal = lSrc ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case VT_I4:
    case VT_ERROR:
        vt = vtSrc;
        lVal = lSrc;
        break;
    default:
        AfxThrowInvalidArgException();
    }
}

COleVariant::COleVariant(float fltSrc)
{
    VariantInit(this);
    vt = VT_R4;
    fltVal = fltSrc;
}

COleVariant::COleVariant(double dblSrc, VARTYPE vtSrc)
{
    VariantInit(this);
    if (vtSrc != VT_R8 && vtSrc != VT_DATE)
        AfxThrowInvalidArgException();
    vt = vtSrc;
    dblVal = dblSrc;
}

COleVariant::COleVariant(const COleDateTime& dateSrc) : COleVariant(dateSrc.m_dt, VT_DATE)
{
}

COleVariant::COleVariant(CY cySrc)
{
    VariantInit(this);
    vt = VT_CY;
    cyVal = cySrc;
}

COleVariant::~COleVariant()
{
    VariantClear(this);
}

COleVariant& COleVariant::operator=(const VARIANT& varSrc)
{
    if (&varSrc != this)
        CheckResult(VariantCopy(this, const_cast<VARIANT*>(&varSrc)));
    return *this;
}

COleVariant& COleVariant::operator=(const COleVariant& varSrc)
{
    return *this = static_cast<const VARIANT&>(varSrc);
}

COleVariant& COleVariant::operator=(LPCSTR lpszSrc)
{
    return *this = COleVariant(lpszSrc);
}

COleVariant& COleVariant::operator=(const CString& strSrc)
{
    return *this = COleVariant(strSrc);
}

COleVariant& COleVariant::operator=(long lSrc)
{
    return *this = COleVariant(lSrc);
}

COleVariant& COleVariant::operator=(double dblSrc)
{
    return *this = COleVariant(dblSrc);
}

COleVariant& COleVariant::operator=(const COleDateTime& dateSrc)
{
    return *this = COleVariant(dateSrc);
}

bool COleVariant::operator==(const VARIANT& varSrc) const
{
    if (&varSrc == this)
        return true;
    if (vt != varSrc.vt)
        return false;
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL: return true;
    case VT_BOOL: return boolVal == varSrc.boolVal;
    case VT_UI1:
    case VT_I1: return bVal == varSrc.bVal;
    case VT_I2:
    case VT_UI2: return iVal == varSrc.iVal;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR: return lVal == varSrc.lVal;
    case VT_I8:
    case VT_UI8: return llVal == varSrc.llVal;
    case VT_CY: return cyVal.int64 == varSrc.cyVal.int64;
    case VT_R4: return fltVal == varSrc.fltVal;
    case VT_R8:
    case VT_DATE: return dblVal == varSrc.dblVal;
    case VT_BSTR: {
        UINT length = SysStringByteLen(bstrVal);
        return length == SysStringByteLen(varSrc.bstrVal) &&
               (length == 0 || std::memcmp(bstrVal, varSrc.bstrVal, length) == 0);
    }
    case VT_UNKNOWN:
    case VT_DISPATCH: return punkVal == varSrc.punkVal;
    default: return false;
    }
}

void COleVariant::Clear()
{
    CheckResult(VariantClear(this));
}

void COleVariant::ChangeType(VARTYPE vartype, LPVARIANT pSrc)
{
    if (!pSrc)
        pSrc = this;
    if (pSrc != this || vartype != vt)
        CheckResult(VariantChangeType(this, pSrc, 0, vartype));
}

void COleVariant::Attach(VARIANT& varSrc)
{
    Clear();
    std::memcpy(static_cast<VARIANT*>(this), &varSrc, sizeof(VARIANT));
    varSrc.vt = VT_EMPTY;
}

VARIANT COleVariant::Detach()
{
    VARIANT result;
    std::memcpy(&result, static_cast<VARIANT*>(this), sizeof(VARIANT));
    vt = VT_EMPTY;
    return result;
}

CArchive& operator<<(CArchive& ar, const COleVariant& varSrc)
{
    ar << static_cast<WORD>(varSrc.vt);
    switch (varSrc.vt) {
    case VT_EMPTY:
    case VT_NULL: break;
    case VT_BOOL: ar << static_cast<WORD>(varSrc.boolVal); break;
    case VT_UI1:
    case VT_I1: ar << varSrc.bVal; break;
    case VT_I2:
    case VT_UI2: ar << static_cast<WORD>(varSrc.iVal); break;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR: ar << static_cast<LONG>(varSrc.lVal); break;
    case VT_I8:
    case VT_UI8: ar << static_cast<LONGLONG>(varSrc.llVal); break;
    case VT_CY: ar << static_cast<LONGLONG>(varSrc.cyVal.int64); break;
    case VT_R4: ar << varSrc.fltVal; break;
    case VT_R8:
    case VT_DATE: ar << varSrc.dblVal; break;
    case VT_BSTR: ar << CString(varSrc.bstrVal, static_cast<int>(SysStringLen(varSrc.bstrVal))); break;
    default: AfxThrowNotSupportedException(); // objects and arrays have no archive form
    }
    return ar;
}

CArchive& operator>>(CArchive& ar, COleVariant& varSrc)
{
    WORD type;
    ar >> type;
    COleVariant value;
    value.vt = type;
    switch (type) {
    case VT_EMPTY:
    case VT_NULL: break;
    case VT_BOOL: {
        WORD b;
        ar >> b;
        value.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    }
    case VT_UI1:
    case VT_I1: ar >> value.bVal; break;
    case VT_I2:
    case VT_UI2: {
        WORD w;
        ar >> w;
        value.iVal = static_cast<SHORT>(w);
        break;
    }
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR: {
        LONG l;
        ar >> l;
        value.lVal = l;
        break;
    }
    case VT_I8:
    case VT_UI8:
    case VT_CY: {
        LONGLONG ll;
        ar >> ll;
        value.llVal = ll;
        break;
    }
    case VT_R4: ar >> value.fltVal; break;
    case VT_R8:
    case VT_DATE: ar >> value.dblVal; break;
    case VT_BSTR: {
        CString text;
        ar >> text;
        value.vt = VT_EMPTY; // no string owned until it is allocated
        value.bstrVal = text.AllocSysString();
        value.vt = VT_BSTR;
        break;
    }
    default:
        value.vt = VT_EMPTY;
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    }
    varSrc.Attach(value);
    return ar;
}
