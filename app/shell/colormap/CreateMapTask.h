#pragma once
// Computes the time-frequency maps of a range of a recording, one per
// channel: a spectrogram (short-time Fourier magnitudes on a linear
// frequency axis) or a wavelet map (complex Hamming-windowed kernels on
// logarithmically spaced frequencies). The columns are shared out among a
// few threads; on completion the maps go to a new spectrogram window of the
// document.
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "ColorMap.h"
#include "EngineServices.h"
#include "Section.h"
#include "tasks/BaseTask.h"

class CAudioDoc;

class CCreateMapTask final : public CBaseTask
{
public:
    enum Kind { Spectrogram = 0, Wavelet = 1 };

    // One empty map per channel of the document.
    CCreateMapTask(CAudioDoc* pDoc, const CSection& range, int nKind);
    ~CCreateMapTask() override;

    // Reads the settings of the kind, then starts the worker.
    bool Start() override;
    float GetProgress() override;
    CString GetName() override;
    // Unless aborted, opens a spectrogram window of the document that takes
    // the maps; an aborted task shows nothing and frees them.
    void Finish() override;

    // The maps while the task holds them.
    const CColorMapArray& GetMaps() const { return m_maps; }

private:
    struct Settings
    {
        int width = 0;
        int height = 0;
        int palette = 0;
        int coherence = 0;
        long lowestFrequency = 0;
        long highestFrequency = 0;   // 0: half the sample rate
    };
    // One W x H image per channel, row 0 the lowest frequency.
    using Images = std::vector<std::vector<uint8_t>>;

    void ReadSettings();
    void Run() override;
    void ComputeSpectrogram(IAudioReader* pReader, long nRate, short nChannels);
    void ComputeWavelet(IAudioReader* pReader, long nRate, short nChannels);
    // Runs column(worker, c) for every column c on a few threads, each with
    // COM started and its own worker index, after prepare(worker); false
    // when aborted or when a worker could not be prepared.
    bool ForEachColumn(const std::function<bool(int nWorker)>& prepare,
                       const std::function<void(int nWorker, int nColumn)>& column);
    int64_t ColumnPosition(int64_t nColumn) const;
    void MakeMaps(const Images& images, long nLowest, long nHighest, bool bLogarithmic);

    CAudioDoc* m_pDoc;
    CSection m_range;
    int m_nKind;
    Settings m_settings;
    int m_nWorkers = 1;
    std::atomic<int> m_nColumnsDone{0};
    // The part of the progress before the columns (building wavelet kernels).
    std::atomic<float> m_startProgress{0.0f};
    float m_columnShare = 1.0f;
    CColorMapArray m_maps;
};
