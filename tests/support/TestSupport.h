#pragma once
// Helpers shared by the test programs: paths, child processes, COM and
// off-screen drawing surfaces.
#include <windows.h>

#include <string>

namespace testing_support {

// Folder of the running test program; the project's binaries sit beside it.
std::string BinaryDirectory();
std::string BinaryPath(const std::string& fileName);

// Runs a command line, waits at most timeoutMs and returns the exit code
// (or -1 when it could not start or did not end in time).
int RunProcess(const std::string& commandLine, DWORD timeoutMs = 60000);

// Registers a COM server with regsvr32 in its own process.
int RegisterServer(const std::string& fileName);

// Input through the system's input queue, as a user gives it; a mouse input
// with MOUSEEVENTF_ABSOLUTE goes to the screen point.
INPUT MouseInput(DWORD flags, POINT screen = {});
INPUT KeyInput(WORD key, DWORD flags = 0);
void SendMouse(DWORD flags, POINT screen = {});
void SendKey(WORD key, DWORD flags = 0);

// Apartment-threaded COM for the lifetime of the object.
class ComApartment
{
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    bool Ok() const { return SUCCEEDED(m_result); }

private:
    HRESULT m_result;
};

// A top-down 32-bit DIB section selected into a memory DC.
class DibSurface
{
public:
    DibSurface(int width, int height);
    ~DibSurface();
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;

    HDC Dc() const { return m_dc; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The pixel as a COLORREF (red in the low byte), alpha dropped.
    COLORREF Pixel(int x, int y) const;
    void Fill(COLORREF colour);

private:
    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    DWORD* m_bits = nullptr;
};

} // namespace testing_support
