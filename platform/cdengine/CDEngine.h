#pragma once
// The CD engine's objects as the program sees them: an engine lists the
// drives, a drive reports what it can do with the disc in it. Every object
// handed out belongs to the caller, who gives it back with Release.

#include <memory>

namespace cdengine {

class IDevice
{
public:
    // The number of sectors that can be written on the disc in the drive;
    // 0 when no writable disc is loaded.
    virtual unsigned long GetWritableSectors() = 0;
    virtual void Release() = 0;

protected:
    ~IDevice() = default;
};

class IDeviceList
{
public:
    virtual int GetCount() = 0;
    // The drive at the index, or null. nFlags is 0.
    virtual IDevice* GetItem(int nIndex, int nFlags) = 0;
    virtual void Release() = 0;

protected:
    ~IDeviceList() = default;
};

class IEngine
{
public:
    // The drives, or null when they cannot be listed.
    virtual IDeviceList* GetDevices() = 0;

protected:
    ~IEngine() = default;
};

// Gives the object back to the engine when it goes out of scope.
struct Releaser
{
    template <class Object>
    void operator()(Object* pObject) const
    {
        pObject->Release();
    }
};
template <class Object>
using Owned = std::unique_ptr<Object, Releaser>;

} // namespace cdengine
