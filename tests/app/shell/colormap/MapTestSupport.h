// What the map tests share: an application object with a spectrogram
// template and a profile the tests own, documents holding given samples,
// test signals and running a task to its end.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "classlib/app/WinApp.h"
#include "tasks/AudioTask.h"

class CAudioDoc;

namespace map_test {

class CMapTestApp : public CWinApp
{
public:
    CMapTestApp();
    int DoMessageBox(LPCSTR, UINT, UINT) override { return IDOK; }
};

// The application object of these tests.
CMapTestApp& MapTestApp();

// Makes the tests' application object the current one while it lives; the
// other tests of this program have their own.
class CMapAppScope
{
public:
    CMapAppScope();
    ~CMapAppScope();
    CMapAppScope(const CMapAppScope&) = delete;
    CMapAppScope& operator=(const CMapAppScope&) = delete;

private:
    CWinApp* m_pPrevious;
    CWinThread* m_pPreviousThread;
};

// Sets an integer of the profile; ClearMapSettings removes the map sections.
void SetSetting(const char* section, const char* entry, int value);
void ClearMapSettings();

// A document holding the interleaved samples.
CAudioDoc* NewDocumentWith(const std::vector<float>& samples, short channels, long rate);

// Full-scale sine of the frequency, and a linear chirp between two.
std::vector<float> Sine(double frequency, long rate, int64_t frames, double amplitude = 1.0);
std::vector<float> Chirp(double from, double to, long rate, int64_t frames);
// Left and right interleaved.
std::vector<float> Stereo(const std::vector<float>& left, const std::vector<float>& right);

// Starts the task and waits until its worker ends; false when it did not
// start or did not end within a minute.
bool RunToEnd(IAudioTask& task);

} // namespace map_test
