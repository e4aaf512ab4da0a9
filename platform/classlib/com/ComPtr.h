#pragma once
// Owning interface pointers: CComPtr holds one reference and releases it;
// CComQIPtr also asks another pointer for its interface on assignment.
#include <ole2.h>

#include <memory>
#include <utility>

template <class T>
class CComPtr
{
public:
    CComPtr() = default;
    CComPtr(T* pointer) : p(pointer)
    {
        if (p)
            p->AddRef();
    }
    CComPtr(const CComPtr& other) : CComPtr(other.p) {}
    CComPtr(CComPtr&& other) noexcept : p(std::exchange(other.p, nullptr)) {}
    ~CComPtr() { Release(); }

    CComPtr& operator=(T* pointer)
    {
        if (pointer)
            pointer->AddRef();
        Release();
        p = pointer;
        return *this;
    }
    CComPtr& operator=(const CComPtr& other) { return *this = other.p; }
    CComPtr& operator=(CComPtr&& other) noexcept
    {
        if (this != std::addressof(other)) {
            Release();
            p = std::exchange(other.p, nullptr);
        }
        return *this;
    }

    operator T*() const { return p; }
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
    // For out parameters; the pointer must be empty (no reference is lost).
    T** operator&()
    {
        Release();
        return &p;
    }
    explicit operator bool() const { return p != nullptr; }

    void Release()
    {
        if (T* old = std::exchange(p, nullptr))
            old->Release();
    }
    // Takes over a reference the caller already holds.
    void Attach(T* pointer)
    {
        Release();
        p = pointer;
    }
    T* Detach() { return std::exchange(p, nullptr); }

    template <class Q>
    HRESULT QueryInterface(Q** out) const
    {
        *out = nullptr;
        return p ? p->QueryInterface(__uuidof(Q), reinterpret_cast<void**>(out)) : E_POINTER;
    }
    HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer = nullptr, DWORD context = CLSCTX_ALL)
    {
        Release();
        return ::CoCreateInstance(clsid, outer, context, __uuidof(T), reinterpret_cast<void**>(&p));
    }
    HRESULT CopyTo(T** out) const
    {
        if (!out)
            return E_POINTER;
        *out = p;
        if (p)
            p->AddRef();
        return S_OK;
    }
    bool IsEqualObject(IUnknown* other) const;

    T* p = nullptr;
};

template <class T>
bool CComPtr<T>::IsEqualObject(IUnknown* other) const
{
    if (!p || !other)
        return !p && !other;
    CComPtr<IUnknown> mine;
    CComPtr<IUnknown> theirs;
    p->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&mine));
    other->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&theirs));
    return mine.p == theirs.p;
}

template <class T, const IID* piid = &__uuidof(T)>
class CComQIPtr : public CComPtr<T>
{
public:
    CComQIPtr() = default;
    CComQIPtr(T* pointer) : CComPtr<T>(pointer) {}
    CComQIPtr(IUnknown* unknown) { Query(unknown); }
    CComQIPtr& operator=(IUnknown* unknown)
    {
        Query(unknown);
        return *this;
    }

private:
    void Query(IUnknown* unknown)
    {
        T* found = nullptr;
        if (unknown)
            unknown->QueryInterface(*piid, reinterpret_cast<void**>(&found));
        this->Attach(found);
    }
};

// IUnknown is its own interface: no query needed.
template <>
class CComQIPtr<IUnknown, &IID_IUnknown> : public CComPtr<IUnknown>
{
public:
    CComQIPtr() = default;
    CComQIPtr(IUnknown* unknown)
    {
        if (unknown)
            unknown->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&p));
    }
};
