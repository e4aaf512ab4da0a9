#include "dialogs/ResourceDIB.h"

#include <cstring>

CResourceDIB::~CResourceDIB()
{
    if (m_hBitmap)
        ::DeleteObject(m_hBitmap);
}

BOOL CResourceDIB::LoadFromResource(CResourceDIB& holder, HINSTANCE hInstance, UINT nIDBitmap)
{
    HRSRC resource = ::FindResourceA(hInstance, MAKEINTRESOURCEA(nIDBitmap), RT_BITMAP);
    HGLOBAL loaded = resource ? ::LoadResource(hInstance, resource) : nullptr;
    const auto* header = loaded ? static_cast<const BITMAPINFOHEADER*>(::LockResource(loaded)) : nullptr;
    const DWORD size = resource ? ::SizeofResource(hInstance, resource) : 0;
    if (!header || size < sizeof(BITMAPINFOHEADER) || header->biSize < sizeof(BITMAPINFOHEADER) ||
        header->biBitCount != 32 || header->biCompression != BI_RGB || header->biWidth <= 0 ||
        header->biHeight == 0 || header->biWidth > 4096 || header->biHeight > 4096 || header->biHeight < -4096)
        return FALSE;

    // Rows of 32 bits need no padding.
    const LONG width = header->biWidth;
    const LONG height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    const size_t pixelCount = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (size - header->biSize < pixelCount * 4)
        return FALSE;

    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, header->biHeight, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return FALSE;

    auto* target = static_cast<BYTE*>(bits);
    std::memcpy(target, reinterpret_cast<const BYTE*>(header) + header->biSize, pixelCount * 4);
    for (size_t i = 0; i < pixelCount; ++i, target += 4) {
        const unsigned alpha = target[3];
        for (int channel = 0; channel < 3; ++channel)
            target[channel] = static_cast<BYTE>(target[channel] * alpha / 255);
    }

    if (holder.m_hBitmap)
        ::DeleteObject(holder.m_hBitmap);
    holder.m_hBitmap = bitmap;
    ::GetObjectA(bitmap, sizeof holder.m_bitmap, &holder.m_bitmap);
    return TRUE;
}
