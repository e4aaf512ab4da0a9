#include "classlib/com/ComBSTR.h"

#include <memory>
#include <utility>

#include "classlib/com/Conversion.h"
#include "classlib/core/Exceptions.h"

namespace {

BSTR Allocate(std::wstring_view text)
{
    BSTR copy = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (!copy)
        AfxThrowMemoryException();
    return copy;
}

} // namespace

CComBSTR::CComBSTR(const wchar_t* text) : m_str(text ? Allocate(text) : nullptr) {}

CComBSTR::CComBSTR(std::wstring_view text) : m_str(Allocate(text)) {}

CComBSTR::CComBSTR(const char* text, UINT codePage)
    : m_str(text ? Allocate(AnsiToWide(text, codePage)) : nullptr)
{
}

CComBSTR::CComBSTR(const CComBSTR& other) : m_str(other.m_str ? Allocate(other.View()) : nullptr) {}

CComBSTR::CComBSTR(CComBSTR&& other) noexcept : m_str(std::exchange(other.m_str, nullptr)) {}

CComBSTR::~CComBSTR()
{
    SysFreeString(m_str);
}

CComBSTR& CComBSTR::operator=(const CComBSTR& other)
{
    if (this != std::addressof(other))
        Attach(other.m_str ? Allocate(other.View()) : nullptr);
    return *this;
}

CComBSTR& CComBSTR::operator=(CComBSTR&& other) noexcept
{
    if (this != std::addressof(other)) {
        SysFreeString(m_str);
        m_str = std::exchange(other.m_str, nullptr);
    }
    return *this;
}

BSTR* CComBSTR::operator&()
{
    Empty();
    return &m_str;
}

void CComBSTR::Empty()
{
    SysFreeString(std::exchange(m_str, nullptr));
}

void CComBSTR::Attach(BSTR text)
{
    SysFreeString(std::exchange(m_str, text));
}

BSTR CComBSTR::Detach()
{
    return std::exchange(m_str, nullptr);
}

BSTR CComBSTR::Copy() const
{
    return m_str ? Allocate(View()) : nullptr;
}

std::string CComBSTR::ToAnsi(UINT codePage) const
{
    return WideToAnsi(View(), codePage);
}
