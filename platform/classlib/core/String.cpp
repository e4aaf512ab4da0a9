#include "classlib/core/String.h"

#include "classlib/core/Exceptions.h"
#include "classlib/core/ModuleState.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

std::string WideToAnsi(LPCWSTR lpsz, int nLength)
{
    if (!lpsz || nLength <= 0)
        return {};
    int bytes = WideCharToMultiByte(CP_ACP, 0, lpsz, nLength, nullptr, 0, nullptr, nullptr);
    std::string result(bytes > 0 ? bytes : 0, '\0');
    if (bytes > 0)
        WideCharToMultiByte(CP_ACP, 0, lpsz, nLength, result.data(), bytes, nullptr, nullptr);
    return result;
}

bool IsResourceId(LPCSTR lpsz)
{
    return lpsz && IS_INTRESOURCE(lpsz);
}

int LengthOf(LPCSTR lpsz)
{
    return lpsz ? static_cast<int>(std::strlen(lpsz)) : 0;
}

} // namespace

CString::CString(LPCSTR lpsz)
{
    if (IsResourceId(lpsz))
        LoadString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpsz)));
    else if (lpsz)
        m_data = lpsz;
}

CString::CString(LPCSTR lpch, int nLength)
{
    if (lpch && nLength > 0)
        m_data.assign(lpch, nLength);
}

CString::CString(const unsigned char* lpsz) : CString(reinterpret_cast<LPCSTR>(lpsz))
{
}

CString::CString(LPCWSTR lpsz) : m_data(WideToAnsi(lpsz, lpsz ? static_cast<int>(wcslen(lpsz)) : 0))
{
}

CString::CString(LPCWSTR lpch, int nLength) : m_data(WideToAnsi(lpch, nLength))
{
}

CString::CString(char ch, int nRepeat) : m_data(nRepeat > 0 ? nRepeat : 0, ch)
{
}

CString& CString::operator=(LPCSTR lpsz)
{
    *this = CString(lpsz);
    return *this;
}

CString& CString::operator=(LPCWSTR lpsz)
{
    *this = CString(lpsz);
    return *this;
}

CString& CString::operator=(char ch)
{
    m_data.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const CString& s)
{
    m_data += s.m_data;
    return *this;
}

CString& CString::operator+=(LPCSTR lpsz)
{
    Append(lpsz);
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_data.push_back(ch);
    return *this;
}

char CString::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException();
    return m_data[nIndex];
}

void CString::SetAt(int nIndex, char ch)
{
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException();
    m_data[nIndex] = ch;
}

void CString::SetString(LPCSTR lpsz)
{
    SetString(lpsz, LengthOf(lpsz));
}

void CString::SetString(LPCSTR lpch, int nLength)
{
    if (!lpch || nLength <= 0)
        m_data.clear();
    else
        m_data.assign(lpch, nLength);
}

void CString::Append(LPCSTR lpsz)
{
    Append(lpsz, LengthOf(lpsz));
}

void CString::Append(LPCSTR lpch, int nLength)
{
    if (lpch && nLength > 0)
        m_data.append(lpch, nLength);
}

int CString::Compare(LPCSTR lpsz) const
{
    int result = std::strcmp(GetString(), lpsz ? lpsz : "");
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

int CString::CompareNoCase(LPCSTR lpsz) const
{
    int result = lstrcmpiA(GetString(), lpsz ? lpsz : "");
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

int CString::Collate(LPCSTR lpsz) const
{
    return CompareStringA(LOCALE_USER_DEFAULT, 0, GetString(), -1, lpsz ? lpsz : "", -1) - CSTR_EQUAL;
}

int CString::CollateNoCase(LPCSTR lpsz) const
{
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, GetString(), -1, lpsz ? lpsz : "", -1) - CSTR_EQUAL;
}

int CString::ClampIndex(int nIndex) const
{
    return std::clamp(nIndex, 0, GetLength());
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    int first = ClampIndex(nFirst);
    int count = std::clamp(nCount, 0, GetLength() - first);
    return CString(m_data.substr(first, count));
}

CString CString::Left(int nCount) const
{
    return CString(m_data.substr(0, ClampIndex(nCount)));
}

CString CString::Right(int nCount) const
{
    int count = ClampIndex(nCount);
    return CString(m_data.substr(GetLength() - count));
}

CString CString::SpanIncluding(LPCSTR lpszCharSet) const
{
    return Left(static_cast<int>(std::strspn(GetString(), lpszCharSet ? lpszCharSet : "")));
}

CString CString::SpanExcluding(LPCSTR lpszCharSet) const
{
    return Left(static_cast<int>(std::strcspn(GetString(), lpszCharSet ? lpszCharSet : "")));
}

CString CString::Tokenize(LPCSTR lpszTokens, int& iStart) const
{
    if (iStart < 0 || iStart >= GetLength()) {
        iStart = -1;
        return CString();
    }
    std::string tokens = lpszTokens ? lpszTokens : "";
    size_t begin = m_data.find_first_not_of(tokens, iStart);
    if (begin == std::string::npos) {
        iStart = -1;
        return CString();
    }
    size_t end = m_data.find_first_of(tokens, begin);
    if (end == std::string::npos)
        end = m_data.size();
    iStart = static_cast<int>(end + 1);
    return CString(m_data.substr(begin, end - begin));
}

CString& CString::MakeUpper()
{
    if (!m_data.empty())
        CharUpperBuffA(m_data.data(), static_cast<DWORD>(m_data.size()));
    return *this;
}

CString& CString::MakeLower()
{
    if (!m_data.empty())
        CharLowerBuffA(m_data.data(), static_cast<DWORD>(m_data.size()));
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_data.begin(), m_data.end());
    return *this;
}

CString& CString::Trim()
{
    return TrimRight().TrimLeft();
}

CString& CString::Trim(char chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}

CString& CString::Trim(LPCSTR lpszTargets)
{
    return TrimRight(lpszTargets).TrimLeft(lpszTargets);
}

CString& CString::TrimLeft()
{
    return TrimLeft(" \t\r\n\v\f");
}

CString& CString::TrimLeft(char chTarget)
{
    const char targets[2] = {chTarget, '\0'};
    return TrimLeft(targets);
}

CString& CString::TrimLeft(LPCSTR lpszTargets)
{
    size_t first = m_data.find_first_not_of(lpszTargets ? lpszTargets : "");
    m_data.erase(0, first == std::string::npos ? m_data.size() : first);
    return *this;
}

CString& CString::TrimRight()
{
    return TrimRight(" \t\r\n\v\f");
}

CString& CString::TrimRight(char chTarget)
{
    const char targets[2] = {chTarget, '\0'};
    return TrimRight(targets);
}

CString& CString::TrimRight(LPCSTR lpszTargets)
{
    size_t last = m_data.find_last_not_of(lpszTargets ? lpszTargets : "");
    m_data.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

int CString::Replace(char chOld, char chNew)
{
    int count = 0;
    for (char& ch : m_data) {
        if (ch == chOld) {
            ch = chNew;
            ++count;
        }
    }
    return count;
}

int CString::Replace(LPCSTR lpszOld, LPCSTR lpszNew)
{
    std::string oldText = lpszOld ? lpszOld : "";
    std::string newText = lpszNew ? lpszNew : "";
    if (oldText.empty())
        return 0;
    int count = 0;
    std::string result;
    size_t from = 0;
    for (size_t at = m_data.find(oldText); at != std::string::npos; at = m_data.find(oldText, from)) {
        result.append(m_data, from, at - from);
        result += newText;
        from = at + oldText.size();
        ++count;
    }
    result.append(m_data, from, std::string::npos);
    m_data.swap(result);
    return count;
}

int CString::Remove(char ch)
{
    auto end = std::remove(m_data.begin(), m_data.end(), ch);
    int count = static_cast<int>(m_data.end() - end);
    m_data.erase(end, m_data.end());
    return count;
}

int CString::Insert(int nIndex, char ch)
{
    m_data.insert(m_data.begin() + ClampIndex(nIndex), ch);
    return GetLength();
}

int CString::Insert(int nIndex, LPCSTR lpsz)
{
    m_data.insert(ClampIndex(nIndex), lpsz ? lpsz : "");
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    int first = ClampIndex(nIndex);
    int count = std::clamp(nCount, 0, GetLength() - first);
    m_data.erase(first, count);
    return GetLength();
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    size_t at = m_data.find(ch, nStart);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCSTR lpszSub, int nStart) const
{
    if (!lpszSub || nStart < 0 || nStart > GetLength())
        return -1;
    size_t at = m_data.find(lpszSub, nStart);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const
{
    size_t at = m_data.rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(LPCSTR lpszCharSet) const
{
    size_t at = m_data.find_first_of(lpszCharSet ? lpszCharSet : "");
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

void CString::FormatRaw(LPCSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    FormatV(lpszFormat, args);
    va_end(args);
}

void CString::FormatV(LPCSTR lpszFormat, va_list args)
{
    if (!lpszFormat)
        AfxThrowInvalidArgException();
    va_list measure;
    va_copy(measure, args);
    int length = std::vsnprintf(nullptr, 0, lpszFormat, measure);
    va_end(measure);
    if (length < 0)
        AfxThrowInvalidArgException();
    std::string result(length, '\0');
    std::vsnprintf(result.data(), result.size() + 1, lpszFormat, args);
    m_data.swap(result);
}

BOOL CString::LoadString(UINT nID)
{
    return LoadString(AfxGetResourceHandle(), nID);
}

BOOL CString::LoadString(HINSTANCE hInstance, UINT nID)
{
    // Asking for a zero-length buffer returns a read-only pointer to the
    // resource's characters, which gives the length without guessing a size.
    LPCWSTR text = nullptr;
    int length = LoadStringW(hInstance, nID, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text) {
        Empty();
        return FALSE;
    }
    m_data = WideToAnsi(text, length);
    return TRUE;
}

BSTR CString::AllocSysString() const
{
    int chars = m_data.empty() ? 0 : MultiByteToWideChar(CP_ACP, 0, m_data.data(), GetLength(), nullptr, 0);
    BSTR result = SysAllocStringLen(nullptr, chars);
    if (!result)
        AfxThrowMemoryException();
    if (chars > 0)
        MultiByteToWideChar(CP_ACP, 0, m_data.data(), GetLength(), result, chars);
    return result;
}

BSTR CString::SetSysString(BSTR* pbstr) const
{
    BSTR result = AllocSysString();
    SysFreeString(*pbstr);
    *pbstr = result;
    return result;
}

LPSTR CString::GetBuffer()
{
    return m_data.data();
}

LPSTR CString::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength < 0)
        AfxThrowInvalidArgException();
    if (nMinBufLength > GetLength())
        m_data.resize(nMinBufLength);
    return m_data.data();
}

LPSTR CString::GetBufferSetLength(int nNewLength)
{
    if (nNewLength < 0)
        AfxThrowInvalidArgException();
    m_data.resize(nNewLength);
    return m_data.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = static_cast<int>(std::strlen(m_data.c_str()));
    m_data.resize(std::min(nNewLength, GetLength()));
}

void CString::Preallocate(int nLength)
{
    if (nLength > 0)
        m_data.reserve(nLength);
}

CString operator+(const CString& a, const CString& b)
{
    return CString(a.m_data + b.m_data);
}

CString operator+(const CString& a, LPCSTR b)
{
    CString result(a);
    result.Append(b);
    return result;
}

CString operator+(LPCSTR a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, char b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(char a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, LPCSTR b) { return !(a == b); }
bool operator!=(LPCSTR a, const CString& b) { return !(a == b); }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator<(const CString& a, LPCSTR b) { return a.Compare(b) < 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator>(const CString& a, LPCSTR b) { return a.Compare(b) > 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
