// A view of a file mapping, unmapped when its owner goes.
#pragma once

#include <windows.h>

#include <utility>

class MappedView
{
public:
    MappedView() = default;
    explicit MappedView(void* view) noexcept : m_view(view) {}
    MappedView(MappedView&& other) noexcept : m_view(std::exchange(other.m_view, nullptr)) {}
    MappedView& operator=(MappedView&& other) noexcept
    {
        Reset(std::exchange(other.m_view, nullptr));
        return *this;
    }
    MappedView(const MappedView&) = delete;
    MappedView& operator=(const MappedView&) = delete;
    ~MappedView() { Reset(); }

    void* Get() const { return m_view; }
    explicit operator bool() const { return m_view != nullptr; }
    void Reset(void* view = nullptr)
    {
        if (m_view)
            ::UnmapViewOfFile(m_view);
        m_view = view;
    }

private:
    void* m_view = nullptr;
};
