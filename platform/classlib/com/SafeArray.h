#pragma once
// CComSafeArray owns a one-dimensional SAFEARRAY; SafeArrayData locks a
// safe array's elements for direct access while it lives.
//
//   CComSafeArray block;
//   if (FAILED(block.Create(VT_R4, count))) ...
//   {
//       SafeArrayData<float> samples(block);
//       if (!samples) ...
//       samples[0] = 1.0f;
//   }                                    // unlocked here
//   reader->ReadBlock(pos, block.GetAddress());   // [in, out]: may be replaced
//   *result = block.Detach();            // the caller owns it now
#include <ole2.h>

#include <cstddef>
#include <utility>

class CComSafeArray
{
public:
    CComSafeArray() = default;
    // A zero-based array of count elements; throws the memory exception
    // when it cannot be made.
    CComSafeArray(VARTYPE type, ULONG count);
    // Takes over an array the caller owned.
    explicit CComSafeArray(SAFEARRAY* array) : m_array(array) {}
    CComSafeArray(CComSafeArray&& other) noexcept : m_array(other.Detach()) {}
    CComSafeArray& operator=(CComSafeArray&& other) noexcept;
    CComSafeArray(const CComSafeArray&) = delete;
    CComSafeArray& operator=(const CComSafeArray&) = delete;
    ~CComSafeArray() { Destroy(); }

    // Replaces the array with a new zero-based one of count elements;
    // E_OUTOFMEMORY leaves the holder empty.
    HRESULT Create(VARTYPE type, ULONG count);
    // Keeps the array when it already has count elements; otherwise makes a
    // new one of the same element type, without the old contents.
    HRESULT Resize(ULONG count);
    // Holds count samples copied from samples (zeros when it is null): a
    // float array of that many is kept, any other replaced by a new one.
    // E_OUTOFMEMORY also for a count no safe array can hold.
    HRESULT AssignFloats(const float* samples, std::size_t count);

    SAFEARRAY* Get() const { return m_array; }
    // For an [in, out] or [out] parameter: the callee may destroy the array
    // it is given and hand back another, which the holder then owns.
    SAFEARRAY** GetAddress() { return &m_array; }
    void Attach(SAFEARRAY* array);
    SAFEARRAY* Detach() { return std::exchange(m_array, nullptr); }
    void Destroy();

    ULONG GetCount() const;
    VARTYPE GetType() const;
    HRESULT GetElement(LONG index, void* value) const;
    HRESULT PutElement(LONG index, void* value);

private:
    SAFEARRAY* m_array = nullptr;
};

// Locked access to the elements of a one-dimensional safe array whose
// elements have the size of T (and, when one is asked for, that type).
template <class T>
class SafeArrayData
{
public:
    SafeArrayData() = default;
    explicit SafeArrayData(SAFEARRAY* array, VARTYPE type = VT_EMPTY) { Open(array, type); }
    explicit SafeArrayData(const CComSafeArray& array, VARTYPE type = VT_EMPTY) { Open(array.Get(), type); }
    ~SafeArrayData() { Close(); }
    SafeArrayData(const SafeArrayData&) = delete;
    SafeArrayData& operator=(const SafeArrayData&) = delete;

    // E_POINTER for no array, E_INVALIDARG for another shape or type.
    HRESULT Open(SAFEARRAY* array, VARTYPE type = VT_EMPTY)
    {
        Close();
        if (!array)
            return E_POINTER;
        VARTYPE recorded = VT_EMPTY;
        if (SafeArrayGetDim(array) != 1 || SafeArrayGetElemsize(array) != sizeof(T) ||
            (type != VT_EMPTY && SUCCEEDED(SafeArrayGetVartype(array, &recorded)) && recorded != type))
            return E_INVALIDARG;
        void* data = nullptr;
        const HRESULT result = SafeArrayAccessData(array, &data);
        if (FAILED(result))
            return result;
        m_array = array;
        m_data = static_cast<T*>(data);
        m_size = array->rgsabound[0].cElements;
        return S_OK;
    }

    explicit operator bool() const { return m_data != nullptr; }
    T* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }
    T& operator[](std::size_t index) const { return m_data[index]; }

private:
    void Close()
    {
        if (m_data)
            SafeArrayUnaccessData(m_array);
        m_array = nullptr;
        m_data = nullptr;
        m_size = 0;
    }

    SAFEARRAY* m_array = nullptr;
    T* m_data = nullptr;
    std::size_t m_size = 0;
};
