// A block that a system call allocated with LocalAlloc for its caller (the
// data protection API's output, formatted messages), freed when its owner goes.
#pragma once

#include <windows.h>

#include <utility>

class LocalMemory
{
public:
    LocalMemory() = default;
    LocalMemory(const LocalMemory&) = delete;
    LocalMemory& operator=(const LocalMemory&) = delete;
    ~LocalMemory() { Reset(); }

    void* Get() const { return m_block; }
    void Reset(void* block = nullptr)
    {
        if (m_block)
            ::LocalFree(m_block);
        m_block = block;
    }

private:
    void* m_block = nullptr;
};
