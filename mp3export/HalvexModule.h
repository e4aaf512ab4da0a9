#pragma once
// The module object of Halvex.dll: lock count, class object and registration.
#include <windows.h>

class CHalvexModule
{
public:
    void Lock() { InterlockedIncrement(&m_lockCount); }
    void Unlock() { InterlockedDecrement(&m_lockCount); }
    bool CanUnload() const { return m_lockCount == 0; }

    HINSTANCE Instance() const { return m_instance; }
    void SetInstance(HINSTANCE instance) { m_instance = instance; }

private:
    volatile LONG m_lockCount = 0;
    HINSTANCE m_instance = nullptr;
};

extern CHalvexModule g_halvexModule;
