#pragma once
// Owners of plain GDI handles and of a DC's selections and state, for code
// that draws on an HDC without the class library's CDC: an object handle
// deleted when replaced or destroyed, a memory DC, one selection, one saved
// state. Data that lives from static initialisation to static destruction
// (longer than the class library's per-thread handle maps) keeps its GDI
// objects in these too.
#include <windows.h>

#include <utility>

template <typename Handle>
class GdiHandle
{
public:
    GdiHandle() = default;
    explicit GdiHandle(Handle handle) : m_handle(handle) {}
    ~GdiHandle() { Reset(); }
    GdiHandle(GdiHandle&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    GdiHandle& operator=(GdiHandle&& other) noexcept
    {
        if (this != &other)
            Reset(std::exchange(other.m_handle, nullptr));
        return *this;
    }
    GdiHandle(const GdiHandle&) = delete;
    GdiHandle& operator=(const GdiHandle&) = delete;

    Handle Get() const { return m_handle; }
    operator Handle() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

    void Reset(Handle handle = nullptr)
    {
        if (m_handle)
            DeleteObject(m_handle);
        m_handle = handle;
    }
    Handle Release() { return std::exchange(m_handle, nullptr); }

private:
    Handle m_handle = nullptr;
};

using BrushHandle = GdiHandle<HBRUSH>;
using PenHandle = GdiHandle<HPEN>;
using FontHandle = GdiHandle<HFONT>;
using BitmapHandle = GdiHandle<HBITMAP>;
using RegionHandle = GdiHandle<HRGN>;

// A cursor this program made (a copy of one loaded from another module),
// destroyed with its owner. Shared system cursors are not held in one.
class CursorHandle
{
public:
    CursorHandle() = default;
    explicit CursorHandle(HCURSOR cursor) : m_cursor(cursor) {}
    ~CursorHandle() { Reset(); }
    CursorHandle(const CursorHandle&) = delete;
    CursorHandle& operator=(const CursorHandle&) = delete;

    HCURSOR Get() const { return m_cursor; }
    void Reset(HCURSOR cursor = nullptr)
    {
        if (m_cursor)
            DestroyCursor(m_cursor);
        m_cursor = cursor;
    }

private:
    HCURSOR m_cursor = nullptr;
};

// A memory DC deleted with its owner.
class MemoryDcHandle
{
public:
    MemoryDcHandle() = default;
    explicit MemoryDcHandle(HDC dc) : m_dc(dc) {}
    ~MemoryDcHandle() { Reset(); }
    MemoryDcHandle(const MemoryDcHandle&) = delete;
    MemoryDcHandle& operator=(const MemoryDcHandle&) = delete;

    HDC Get() const { return m_dc; }
    operator HDC() const { return m_dc; }
    void Reset(HDC dc = nullptr)
    {
        if (m_dc)
            DeleteDC(m_dc);
        m_dc = dc;
    }
    HDC Detach() { return std::exchange(m_dc, nullptr); }

private:
    HDC m_dc = nullptr;
};

// Selects an object into a DC for one scope and puts the previous one back.
class SelectedObject
{
public:
    SelectedObject(HDC dc, HGDIOBJ object) : m_dc(dc), m_old(object ? SelectObject(dc, object) : nullptr) {}
    ~SelectedObject()
    {
        if (m_old)
            SelectObject(m_dc, m_old);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    bool Ok() const { return m_old != nullptr && m_old != HGDI_ERROR; }

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// Selects a logical palette into a DC and realises it for one scope, then
// puts the previous palette back. A null palette selects nothing.
class SelectedPalette
{
public:
    SelectedPalette(HDC dc, HPALETTE palette, BOOL background = FALSE)
        : m_dc(dc), m_old(palette ? SelectPalette(dc, palette, background) : nullptr)
    {
        if (m_old)
            RealizePalette(dc);
    }
    ~SelectedPalette()
    {
        if (m_old)
            SelectPalette(m_dc, m_old, TRUE);
    }
    SelectedPalette(const SelectedPalette&) = delete;
    SelectedPalette& operator=(const SelectedPalette&) = delete;

private:
    HDC m_dc;
    HPALETTE m_old;
};

// Gives a DC a layout for one scope and puts the previous one back: copies
// between images kept in screen orientation are made with the layout off.
class DcLayout
{
public:
    DcLayout(HDC dc, DWORD layout) : m_dc(dc), m_old(SetLayout(dc, layout)) {}
    ~DcLayout()
    {
        if (m_old != GDI_ERROR)
            SetLayout(m_dc, m_old);
    }
    DcLayout(const DcLayout&) = delete;
    DcLayout& operator=(const DcLayout&) = delete;

private:
    HDC m_dc;
    DWORD m_old;
};

// Keeps a DC's whole state (objects, colours, modes, origin, clip) for one
// scope: drawing routines leave the DC as they found it.
class SavedDcState
{
public:
    explicit SavedDcState(HDC dc) : m_dc(dc), m_saved(SaveDC(dc)) {}
    ~SavedDcState()
    {
        if (m_saved)
            RestoreDC(m_dc, m_saved);
    }
    SavedDcState(const SavedDcState&) = delete;
    SavedDcState& operator=(const SavedDcState&) = delete;

private:
    HDC m_dc;
    int m_saved;
};
