// Measures a noise profile: the magnitude of the noise in each of the 1025
// bins of a 2048-point spectrum (bin k at k x rate / 2048 Hz), which the
// noise reduction effect takes.
//
// Two ways: the average spectrum of a stretch the user knows to hold only
// noise, or, when no such stretch is known, an automatic estimate of each
// bin's noise floor from level histograms over the whole range.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "EngineServices.h"
#include "Section.h"
#include "classlib/com/ComPtr.h"
#include "classlib/com/SafeArray.h"
#include "tasks/BaseTask.h"

class CAudioDoc;

class CNoiseAnalysisTask final : public CBaseTask
{
public:
    static constexpr int kBins = 1025;
    // One analysis frame; a range shorter than this cannot be analysed.
    static constexpr int kFrameLength = 2048;

    // The document's audio in the section; bAutomatic chooses the estimate,
    // otherwise the average spectrum of the channels of the mask. The
    // document receives the profile and outlives the task.
    CNoiseAnalysisTask(const CSection& section, CAudioDoc* pDoc, uint32_t nChannelMask, bool bAutomatic);
    // An automatic estimate of all channels of the source, for a caller that
    // hands the profile to its own noise reduction with ApplyProfile.
    CNoiseAnalysisTask(IUnknown* pSource, const CSection& section);
    ~CNoiseAnalysisTask() override;

    float GetProgress() override;
    CString GetName() override;
    // Gives the document the new profile. After an automatic analysis noise
    // reduction starts on the document; after an average one the user is
    // told what to do next. Nothing after an abort; a range too short to
    // analyse is reported.
    void Finish() override;

    // Hands the profile to a transform's INoiseProfile; false when it has
    // none or when no profile was measured.
    bool ApplyProfile(IUnknown* pTransform);

private:
    enum class Outcome { None, Measured, TooShort };

    void Run() override;
    Outcome Analyse();
    bool AverageSpectrum(IFourierTransform* pFourier, short nChannels);
    bool EstimateNoiseFloor(IFourierTransform* pFourier, short nChannels);
    // Reads kFrameLength frames at the position (past the range's end if it
    // must), mixes them to one channel with the weights, windows them and
    // leaves their magnitudes in m_magnitudes.
    bool AnalyseFrame(IFourierTransform* pFourier, short nChannels, const float* pWeights);
    void StartNoiseReduction();
    // The profile as a new array of 1025 floats; empty when out of memory.
    CComSafeArray ProfileArray() const;

    std::atomic<int64_t> m_nPosition;
    CSection m_section;
    CAudioDoc* m_pDoc;
    uint32_t m_nChannelMask;
    bool m_bAutomatic;
    CComQIPtr<IAudioReader> m_pSource;
    std::array<float, kBins> m_profile{};
    std::atomic<Outcome> m_outcome{Outcome::None};

    // The worker's buffers.
    CComSafeArray m_block;
    std::vector<float> m_window;
    std::vector<float> m_frame;
    std::array<float, kBins> m_magnitudes{};
};
