#pragma once
// Per-thread maps from a Windows handle to the library object that wraps it.
// A permanent entry belongs to an object that attached the handle itself; a
// temporary entry is a wrapper made on demand by FromHandle, owned by the map
// and deleted (without touching the handle) when the thread goes idle.
#include <map>
#include <memory>

template <class Object, class Handle>
class CGdiHandleMap
{
public:
    // makeTemporary builds an object of the right kind for the handle; the map
    // sets its handle member through attach and clears it through detach.
    using Factory = Object* (*)(Handle);
    using Setter = void (*)(Object*, Handle);

    CGdiHandleMap(Factory makeTemporary, Setter setHandle) : m_makeTemporary(makeTemporary), m_setHandle(setHandle) {}
    CGdiHandleMap(const CGdiHandleMap&) = delete;
    CGdiHandleMap& operator=(const CGdiHandleMap&) = delete;
    ~CGdiHandleMap() { DeleteTemporaries(); }

    Object* FromHandle(Handle handle)
    {
        if (handle == nullptr)
            return nullptr;
        if (Object* permanent = LookupPermanent(handle))
            return permanent;
        auto found = m_temporary.find(handle);
        if (found != m_temporary.end())
            return found->second.get();
        Object* object = m_makeTemporary(handle);
        m_setHandle(object, handle);
        m_temporary.emplace(handle, std::unique_ptr<Object>(object));
        return object;
    }

    Object* LookupPermanent(Handle handle) const
    {
        auto found = m_permanent.find(handle);
        return found == m_permanent.end() ? nullptr : found->second;
    }

    void SetPermanent(Handle handle, Object* object) { m_permanent[handle] = object; }

    // Forgets the permanent entry of the handle, only while it still names object.
    void RemovePermanent(Handle handle, const Object* object)
    {
        auto found = m_permanent.find(handle);
        if (found != m_permanent.end() && found->second == object)
            m_permanent.erase(found);
    }

    void DeleteTemporaries()
    {
        for (auto& entry : m_temporary)
            m_setHandle(entry.second.get(), nullptr);
        m_temporary.clear();
    }

private:
    Factory m_makeTemporary;
    Setter m_setHandle;
    std::map<Handle, Object*> m_permanent;
    std::map<Handle, std::unique_ptr<Object>> m_temporary;
};

// The calling thread's map, made on first use. A plain pointer: thread-local
// objects with destructors hang the end of threads here, so a thread's map
// stays until the process ends (its temporaries are freed at idle time).
template <class Map>
Map& AfxThreadHandleMap(typename Map::Factory makeTemporary, typename Map::Setter setHandle)
{
    thread_local Map* current = nullptr;
    if (current == nullptr)
        current = new Map(makeTemporary, setHandle);
    return *current;
}

// Deletes the calling thread's temporary GDI, device context, menu and image
// list wrappers; the thread's idle processing calls it.
void AfxDeleteTempGdiMaps();
