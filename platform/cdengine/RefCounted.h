#pragma once
// The engine's objects live as long as someone holds them: the caller that
// made them and any object that keeps them (a session its tracks, a device
// the session it writes).

#include <atomic>

namespace cdengine {

template <class Interface>
class RefCounted : public Interface
{
public:
    void AddRef() { ++m_nReferences; }
    void Release() override
    {
        if (--m_nReferences == 0)
            delete this;
    }

protected:
    RefCounted() = default;
    virtual ~RefCounted() = default;

private:
    std::atomic<int> m_nReferences{1};
};

// One reference held by an object of the engine.
template <class Object>
class Ref
{
public:
    Ref() = default;
    explicit Ref(Object* pObject) : m_pObject(pObject)
    {
        if (m_pObject)
            m_pObject->AddRef();
    }
    Ref(const Ref& other) : Ref(other.m_pObject) {}
    Ref& operator=(Ref other)
    {
        std::swap(m_pObject, other.m_pObject);
        return *this;
    }
    ~Ref()
    {
        if (m_pObject)
            m_pObject->Release();
    }

    Object* operator->() const { return m_pObject; }
    Object* Get() const { return m_pObject; }
    explicit operator bool() const { return m_pObject != nullptr; }

private:
    Object* m_pObject = nullptr;
};

} // namespace cdengine
