#pragma once
// CComBSTR owns one BSTR (SysFreeString on destruction). A null BSTR is the
// empty string, as COM treats it.
#include <ole2.h>

#include <string>
#include <string_view>

class CComBSTR
{
public:
    CComBSTR() = default;
    explicit CComBSTR(const wchar_t* text);
    explicit CComBSTR(std::wstring_view text);
    // ANSI text converted with the given code page (throws the memory
    // exception on failure).
    explicit CComBSTR(const char* text, UINT codePage = CP_ACP);
    CComBSTR(const CComBSTR& other);
    CComBSTR(CComBSTR&& other) noexcept;
    ~CComBSTR();
    CComBSTR& operator=(const CComBSTR& other);
    CComBSTR& operator=(CComBSTR&& other) noexcept;

    operator BSTR() const { return m_str; }
    // For out parameters; frees what is held first.
    BSTR* operator&();

    UINT Length() const { return SysStringLen(m_str); }
    bool IsEmpty() const { return Length() == 0; }
    void Empty();
    void Attach(BSTR text);
    BSTR Detach();
    // A new BSTR the caller owns (for [out] parameters); throws the memory
    // exception when no copy can be made.
    BSTR Copy() const;
    std::string ToAnsi(UINT codePage = CP_ACP) const;
    std::wstring_view View() const { return {m_str ? m_str : L"", Length()}; }

    friend bool operator==(const CComBSTR& a, const CComBSTR& b) { return a.View() == b.View(); }

private:
    BSTR m_str = nullptr;
};
