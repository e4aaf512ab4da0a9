#pragma once
// CString: a byte string in the ANSI code page with value semantics.
#include "classlib/core/Base.h"

#include <concepts>
#include <string>
#include <type_traits>
#include <utility>

[[noreturn]] void AfxThrowInvalidArgException(); // with the other exceptions

class CString
{
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    // A small integer cast to a pointer (MAKEINTRESOURCE) loads that string resource.
    CString(LPCSTR lpsz);
    CString(LPCSTR lpch, int nLength);
    CString(const unsigned char* lpsz);
    CString(LPCWSTR lpsz);
    CString(LPCWSTR lpch, int nLength);
    CString(char ch, int nRepeat = 1);
    CString(int nRepeat, char ch) = delete; // the character comes first
    CString(const std::string& s) : m_data(s) {}

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCSTR lpsz);
    CString& operator=(LPCWSTR lpsz);
    CString& operator=(char ch);
    CString& operator+=(const CString& s);
    CString& operator+=(LPCSTR lpsz);
    CString& operator+=(char ch);

    // Length, content and access
    int GetLength() const { return static_cast<int>(m_data.size()); }
    BOOL IsEmpty() const { return m_data.empty(); }
    void Empty() { m_data.clear(); }
    char GetAt(int nIndex) const;
    void SetAt(int nIndex, char ch);
    // Any integer type, so that s[i] never competes with indexing the pointer.
    template <std::integral I>
    char operator[](I nIndex) const
    {
        if (std::cmp_less(nIndex, 0) || std::cmp_greater_equal(nIndex, GetLength()))
            AfxThrowInvalidArgException();
        return m_data[static_cast<size_t>(nIndex)];
    }
    operator LPCSTR() const { return m_data.c_str(); }
    LPCSTR GetString() const { return m_data.c_str(); }
    const std::string& str() const { return m_data; }
    void SetString(LPCSTR lpsz);
    void SetString(LPCSTR lpch, int nLength);
    void Append(LPCSTR lpsz);
    void Append(LPCSTR lpch, int nLength);
    void AppendChar(char ch) { m_data.push_back(ch); }

    // Comparison
    int Compare(LPCSTR lpsz) const;
    int CompareNoCase(LPCSTR lpsz) const;
    int Collate(LPCSTR lpsz) const;
    int CollateNoCase(LPCSTR lpsz) const;

    // Pieces; positions and counts outside the string are clamped to it.
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCSTR lpszCharSet) const;
    CString SpanExcluding(LPCSTR lpszCharSet) const;
    CString Tokenize(LPCSTR lpszTokens, int& iStart) const;

    // Changes in place
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(char chTarget);
    CString& Trim(LPCSTR lpszTargets);
    CString& TrimLeft();
    CString& TrimLeft(char chTarget);
    CString& TrimLeft(LPCSTR lpszTargets);
    CString& TrimRight();
    CString& TrimRight(char chTarget);
    CString& TrimRight(LPCSTR lpszTargets);
    int Replace(char chOld, char chNew);
    int Replace(LPCSTR lpszOld, LPCSTR lpszNew);
    int Remove(char ch);
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, LPCSTR lpsz);
    int Delete(int nIndex, int nCount = 1);

    // Searching; -1 when not found
    int Find(char ch, int nStart = 0) const;
    int Find(LPCSTR lpszSub, int nStart = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCSTR lpszCharSet) const;

    // printf-style formatting; CString arguments are passed as their text.
    template <typename... Args>
    void Format(LPCSTR lpszFormat, const Args&... args)
    {
        FormatRaw(lpszFormat, PassArgument(args)...);
    }
    template <typename... Args>
    void Format(UINT nFormatID, const Args&... args)
    {
        CString format;
        format.LoadString(nFormatID);
        FormatRaw(format, PassArgument(args)...);
    }
    template <typename... Args>
    void AppendFormat(LPCSTR lpszFormat, const Args&... args)
    {
        CString more;
        more.Format(lpszFormat, args...);
        *this += more;
    }
    void FormatV(LPCSTR lpszFormat, va_list args);

    // String resources from the resource handle of the module
    BOOL LoadString(UINT nID);
    BOOL LoadString(HINSTANCE hInstance, UINT nID);

    // BSTR conversions in the ANSI code page
    BSTR AllocSysString() const;
    BSTR SetSysString(BSTR* pbstr) const;

    // Direct access to the characters: the buffer holds at least
    // nMinBufLength characters and a terminating zero until ReleaseBuffer.
    LPSTR GetBuffer();
    LPSTR GetBuffer(int nMinBufLength);
    LPSTR GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);
    void Preallocate(int nLength);
    void FreeExtra() { m_data.shrink_to_fit(); }

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCSTR b);
    friend CString operator+(LPCSTR a, const CString& b);
    friend CString operator+(const CString& a, char b);
    friend CString operator+(char a, const CString& b);

private:
    template <typename T>
    static auto PassArgument(const T& value)
    {
        if constexpr (std::is_same_v<T, CString>)
            return value.GetString();
        else if constexpr (std::is_same_v<T, std::string>)
            return value.c_str();
        else
            return value;
    }
    void FormatRaw(LPCSTR lpszFormat, ...);
    int ClampIndex(int nIndex) const;

    std::string m_data;
};

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCSTR b);
bool operator==(LPCSTR a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, LPCSTR b);
bool operator!=(LPCSTR a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, LPCSTR b);
bool operator>(const CString& a, const CString& b);
bool operator>(const CString& a, LPCSTR b);
bool operator<=(const CString& a, const CString& b);
bool operator>=(const CString& a, const CString& b);
