#pragma once
// Opens the spectrum window of a position of a recording.
#include <memory>

#include "classlib/core/String.h"

// A spectrum window inside the main window, titled after the recording
// window with " (spectrum)"; it takes the spectrum (nBins magnitudes per
// channel, channel after channel). FALSE when no window could be made.
BOOL OpenSpectrumWindow(const CString& strTitle, std::unique_ptr<float[]> pSpectrum, int nBins, int nSampleRate,
                        int nChannels);
