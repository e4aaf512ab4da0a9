// An open registry key, closed when its owner goes.
#pragma once

#include <windows.h>

#include <utility>

class RegistryKey
{
public:
    RegistryKey() = default;
    // Takes over a key the caller opened.
    explicit RegistryKey(HKEY key) noexcept : m_key(key) {}
    RegistryKey(RegistryKey&& other) noexcept : m_key(other.Detach()) {}
    RegistryKey& operator=(RegistryKey&& other) noexcept
    {
        Reset(other.Detach());
        return *this;
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey() { Reset(); }

    // Win32 error codes; on failure the owner holds no key.
    LONG Open(HKEY parent, const char* subKey, REGSAM access);
    LONG Create(HKEY parent, const char* subKey, REGSAM access);

    HKEY Get() const { return m_key; }
    explicit operator bool() const { return m_key != nullptr; }
    // For an API that opens a key into an out parameter; the old key closes.
    HKEY* Receive()
    {
        Reset();
        return &m_key;
    }
    HKEY Detach() { return std::exchange(m_key, nullptr); }
    void Reset(HKEY key = nullptr);

private:
    HKEY m_key = nullptr;
};
