#pragma once
// CComVariant owns a VARIANT (VariantClear on destruction, VariantCopy on
// copy); CComSafeArray owns a one-dimensional SAFEARRAY.
#include <ole2.h>

#include <string_view>

class CComVariant : public VARIANT
{
public:
    CComVariant();
    CComVariant(const VARIANT& other);
    CComVariant(const CComVariant& other);
    CComVariant(long value);
    CComVariant(int value) : CComVariant(static_cast<long>(value)) {}
    CComVariant(bool value);
    CComVariant(double value);
    CComVariant(const wchar_t* text);
    CComVariant(std::wstring_view text);
    CComVariant(IUnknown* unknown);
    CComVariant(IDispatch* dispatch);
    ~CComVariant();
    CComVariant& operator=(const CComVariant& other);

    void Clear();
    // Converts in place; on failure the variant keeps its value.
    HRESULT ChangeType(VARTYPE type);
    // Takes over the VARIANT (the source is left VT_EMPTY).
    void Attach(VARIANT* source);
    void Detach(VARIANT* target);
    HRESULT CopyTo(VARIANT* target) const;
};

class CComSafeArray
{
public:
    CComSafeArray() = default;
    // A zero-based array of count elements; throws the memory exception
    // when it cannot be made.
    CComSafeArray(VARTYPE type, ULONG count);
    CComSafeArray(const CComSafeArray&) = delete;
    CComSafeArray& operator=(const CComSafeArray&) = delete;
    ~CComSafeArray();

    SAFEARRAY* Get() const { return m_array; }
    void Attach(SAFEARRAY* array);
    SAFEARRAY* Detach();
    ULONG GetCount() const;
    VARTYPE GetType() const;
    HRESULT GetElement(LONG index, void* value) const;
    HRESULT PutElement(LONG index, void* value);

private:
    SAFEARRAY* m_array = nullptr;
};

// Locked access to a SAFEARRAY's data for the lifetime of the object.
template <class T>
class SafeArrayData
{
public:
    explicit SafeArrayData(SAFEARRAY* array) : m_array(array)
    {
        void* data = nullptr;
        if (array && SUCCEEDED(SafeArrayAccessData(array, &data)))
            m_data = static_cast<T*>(data);
    }
    ~SafeArrayData()
    {
        if (m_data)
            SafeArrayUnaccessData(m_array);
    }
    SafeArrayData(const SafeArrayData&) = delete;
    SafeArrayData& operator=(const SafeArrayData&) = delete;

    explicit operator bool() const { return m_data != nullptr; }
    T* Data() const { return m_data; }
    T& operator[](size_t index) const { return m_data[index]; }

private:
    SAFEARRAY* m_array;
    T* m_data = nullptr;
};
