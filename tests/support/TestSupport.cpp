#include "TestSupport.h"

#include <objbase.h>

namespace testing_support {

std::string BinaryDirectory()
{
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string directory(path, length);
    return directory.substr(0, directory.find_last_of("\\/"));
}

std::string BinaryPath(const std::string& fileName)
{
    return BinaryDirectory() + "\\" + fileName;
}

int RunProcess(const std::string& commandLine, DWORD timeoutMs)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string mutableLine = commandLine;
    if (!CreateProcessA(nullptr, mutableLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return -1;
    CloseHandle(process.hThread);
    DWORD exitCode = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &exitCode);
    else
        TerminateProcess(process.hProcess, static_cast<UINT>(-1));
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}

int RegisterServer(const std::string& fileName)
{
    return RunProcess("regsvr32.exe /s \"" + BinaryPath(fileName) + "\"");
}

// The system maps an absolute coordinate c back to the pixel c * size / 65536,
// rounded down: the smallest c that lands on the pixel itself, so that no
// screen size leaves a click a pixel short.
LONG NormalisedCoordinate(LONG pixel, int size)
{
    if (pixel <= 0 || size <= 0)
        return 0;
    return static_cast<LONG>((static_cast<LONGLONG>(pixel) * 65536 + size - 1) / size);
}

INPUT MouseInput(DWORD flags, POINT screen)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        input.mi.dx = NormalisedCoordinate(screen.x, GetSystemMetrics(SM_CXSCREEN));
        input.mi.dy = NormalisedCoordinate(screen.y, GetSystemMetrics(SM_CYSCREEN));
    }
    return input;
}

INPUT KeyInput(WORD key, DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = flags;
    return input;
}

void SendMouse(DWORD flags, POINT screen)
{
    INPUT input = MouseInput(flags, screen);
    SendInput(1, &input, sizeof input);
}

void SendKey(WORD key, DWORD flags)
{
    INPUT input = KeyInput(key, flags);
    SendInput(1, &input, sizeof input);
}

ComApartment::ComApartment() : m_result(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}

ComApartment::~ComApartment()
{
    if (SUCCEEDED(m_result))
        CoUninitialize();
}

DibSurface::DibSurface(int width, int height) : m_width(width), m_height(height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_dc = CreateCompatibleDC(nullptr);
    m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<DWORD*>(bits);
    if (m_dc && m_bitmap)
        m_oldBitmap = SelectObject(m_dc, m_bitmap);
}

DibSurface::~DibSurface()
{
    if (m_oldBitmap)
        SelectObject(m_dc, m_oldBitmap);
    if (m_bitmap)
        DeleteObject(m_bitmap);
    if (m_dc)
        DeleteDC(m_dc);
}

COLORREF DibSurface::Pixel(int x, int y) const
{
    GdiFlush();
    const DWORD value = m_bits[y * m_width + x];
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

void DibSurface::Fill(COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all = {0, 0, m_width, m_height};
    FillRect(m_dc, &all, brush);
    DeleteObject(brush);
}

} // namespace testing_support
