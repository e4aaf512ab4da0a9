#include "theme/WorkingImage.h"

#include "theme/DrawManager.h"

WorkingImage::WorkingImage(HDC target, int width, int height) : m_width(width), m_height(height)
{
    if (width <= 0 || height <= 0)
        return;
    m_dc.Reset(CreateCompatibleDC(target));
    if (!m_dc)
        return;
    // The compatible bitmap gives the memory DC the target's colour format
    // before the DIB section takes its place.
    m_formatBitmap.Reset(CreateCompatibleBitmap(target ? target : m_dc.Get(), width, height));
    if (!m_formatBitmap)
        return;
    HGDIOBJ first = SelectObject(m_dc, m_formatBitmap);
    m_image.Reset(CVaroDrawManager::CreateBitmap32({width, height}, &m_bits));
    if (!m_image) {
        SelectObject(m_dc, first);
        m_bits = nullptr;
        return;
    }
    SelectObject(m_dc, m_image);
    m_oldBitmap = first;
}

WorkingImage::~WorkingImage()
{
    if (m_oldBitmap)
        SelectObject(m_dc, m_oldBitmap);
}

void WorkingImage::CopyFrom(HDC source, int x, int y)
{
    BitBlt(m_dc, 0, 0, m_width, m_height, source, x, y, SRCCOPY);
    GdiFlush();
}

void WorkingImage::CopyTo(HDC target, int x, int y)
{
    GdiFlush();
    BitBlt(target, x, y, m_width, m_height, m_dc, 0, 0, SRCCOPY);
}
