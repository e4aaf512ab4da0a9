#include "CreateMapTask.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "CoreResource.h"
#include "SpectrogramWindow.h"
#include "WaveletKernels.h"
#include "document/AudioDoc.h"
#include "tasks/BlockStream.h"
#include "classlib/app/WinApp.h"
#include "classlib/com/SafeArray.h"
#include "classlib/gdi/HandleMap.h"

namespace {

const char kSpectrogramSection[] = "Spectrogram";
const char kWaveletSection[] = "Wavelet Transform";

// The engine's window kind and parameter: Kaiser, beta 8.
const long kKaiserWindow = 5;
const float kKaiserBeta = 8.0f;
// At most this many analysis windows of a column are read in one block.
const int64_t kWindowsPerRead = 32;
const unsigned kMaxWorkers = 8;
// Building the wavelet kernels takes this share of the progress.
const float kKernelShare = 0.1f;

// A profile value, or the default when it is missing or outside the range
// that the computation can take.
int ProfileValue(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault, int nLowest, int nHighest)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return nDefault;
    const int nValue = static_cast<int>(pApp->GetProfileInt(lpszSection, lpszEntry, nDefault));
    return nValue >= nLowest && nValue <= nHighest ? nValue : nDefault;
}

// Channel c of the interleaved frames, count frames from the first.
void Deinterleave(const float* pFrames, short nChannels, short nChannel, int64_t nCount, float* pOut)
{
    const float* s = pFrames + nChannel;
    for (int64_t i = 0; i < nCount; ++i, s += nChannels)
        pOut[i] = *s;
}

} // namespace

CCreateMapTask::CCreateMapTask(CAudioDoc* pDoc, const CSection& range, int nKind)
    : m_pDoc(pDoc), m_range(range), m_nKind(nKind)
{
    const short nChannels = pDoc ? pDoc->GetChannelCount() : 0;
    for (short c = 0; c < nChannels; ++c)
        m_maps.push_back(std::make_unique<CColorMap>());
}

CCreateMapTask::~CCreateMapTask()
{
    StopWorker();
}

bool CCreateMapTask::Start()
{
    ReadSettings();
    m_nWorkers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWorkers));
    m_nColumnsDone = 0;
    m_startProgress = 0.0f;
    m_columnShare = m_nKind == Wavelet ? 1.0f - kKernelShare : 1.0f;
    return CBaseTask::Start();
}

void CCreateMapTask::ReadSettings()
{
    Settings& s = m_settings;
    if (m_nKind == Wavelet) {
        s.width = ProfileValue(kWaveletSection, "Width", 640, 1, 16384);
        s.height = ProfileValue(kWaveletSection, "Height", 400, 1, 4096);
        s.coherence = ProfileValue(kWaveletSection, "Coherence", 20, 1, 1000);
        s.lowestFrequency = ProfileValue(kWaveletSection, "LowerFreq", 100, 1, 1000000);
        s.highestFrequency = ProfileValue(kWaveletSection, "UpperFreq", 0, 1, 1000000);
        s.palette = ProfileValue(kWaveletSection, "Palette", 0, 0, CColorMap::kPaletteCount - 1);
    } else {
        s.width = ProfileValue(kSpectrogramSection, "Width", 1024, 1, 16384);
        // The transform length 2 * height - 2 must be even and at least 2.
        s.height = ProfileValue(kSpectrogramSection, "Height", 513, 2, 16385);
        s.palette = ProfileValue(kSpectrogramSection, "Palette", 0, 0, CColorMap::kPaletteCount - 1);
    }
}

float CCreateMapTask::GetProgress()
{
    const int nColumns = std::max(m_settings.width, 1);
    return m_startProgress + m_columnShare * static_cast<float>(m_nColumnsDone) / static_cast<float>(nColumns);
}

CString CCreateMapTask::GetName()
{
    CString name;
    if (m_nKind == Spectrogram)
        name.LoadString(IDS_GENERATING_SPECTROGRAM);
    else if (m_nKind == Wavelet)
        name.LoadString(IDS_GENERATING_WAVELET);
    return name;
}

void CCreateMapTask::Run()
{
    CWorkerCom com;
    CComQIPtr<IAudioReader> reader(m_pDoc ? m_pDoc->m_pAudio.p : nullptr);
    long nRate = 0;
    short nChannels = 0;
    if (!reader || FAILED(reader->GetFormat(&nRate, &nChannels)) || nRate <= 0 || nChannels <= 0)
        return;
    if (m_nKind == Spectrogram)
        ComputeSpectrogram(reader, nRate, nChannels);
    else if (m_nKind == Wavelet)
        ComputeWavelet(reader, nRate, nChannels);
    // Making the maps' bitmaps left wrappers that a worker, never idle, keeps.
    AfxDeleteTempGdiMaps();
}

int64_t CCreateMapTask::ColumnPosition(int64_t nColumn) const
{
    return m_range.m_nStart + (m_range.m_nEnd - m_range.m_nStart) * nColumn / m_settings.width;
}

// Each column shows the mean power of the windows that start in its stretch
// of the range (at least one), so that a long range is analysed whole; no
// window reaches past the end of a range that can hold it.
void CCreateMapTask::ComputeSpectrogram(IAudioReader* pReader, long nRate, short nChannels)
{
    const int W = m_settings.width, H = m_settings.height;
    const int N = 2 * H - 2;
    const size_t nChannelCount = static_cast<size_t>(nChannels);

    CComPtr<IFourierTransform> fourier;
    if (FAILED(CreateEngineObject(CLSID_FourierTransform, IID_IFourierTransform, &fourier.p)))
        return;
    std::vector<float> window(static_cast<size_t>(N));
    if (FAILED(fourier->FillWindow(kKaiserWindow, window.data(), N, kKaiserBeta)))
        return;
    double windowSum = 0.0;
    for (float w : window)
        windowSum += w;
    const double gain = windowSum > 0.0 ? std::sqrt(N * 0.5) / windowSum : 0.0;

    const int64_t nStretch = (m_range.m_nEnd - m_range.m_nStart + W - 1) / W;
    const int64_t nWindowsPerRead = std::clamp<int64_t>((nStretch + N - 1) / N, 1, kWindowsPerRead);

    struct Worker
    {
        CComPtr<IFourierTransform> fourier;
        CComSafeArray block;
        std::vector<float> frame, magnitudes;
        std::vector<double> power;
        // Per channel: the windows whose power is summed.
        std::vector<int64_t> analysed;
    };
    std::vector<Worker> workers(static_cast<size_t>(m_nWorkers));
    Images images(nChannelCount, std::vector<uint8_t>(static_cast<size_t>(W) * H));

    auto prepare = [&](int nWorker) {
        Worker& w = workers[nWorker];
        w.frame.assign(static_cast<size_t>(N) + 2, 0.0f);
        w.magnitudes.assign(static_cast<size_t>(H), 0.0f);
        w.power.assign(nChannelCount * H, 0.0);
        w.analysed.assign(nChannelCount, 0);
        return SUCCEEDED(CreateEngineObject(CLSID_FourierTransform, IID_IFourierTransform, &w.fourier.p)) &&
               SUCCEEDED(w.fourier->SetLength(N)) &&
               SUCCEEDED(w.block.Create(VT_R4, static_cast<ULONG>(nWindowsPerRead * N * nChannels)));
    };
    auto column = [&](int nWorker, int c) {
        Worker& w = workers[nWorker];
        const int64_t nStart = ColumnPosition(c);
        const int64_t nWindows = std::max<int64_t>(1, (ColumnPosition(c + 1) - nStart + N - 1) / N);
        // The last columns' windows end with the range rather than run past it.
        const int64_t nFirst = std::max(m_range.m_nStart, std::min(nStart, m_range.m_nEnd - nWindows * N));
        // Windows that could not be read or transformed are left out.
        std::fill(w.power.begin(), w.power.end(), 0.0);
        std::fill(w.analysed.begin(), w.analysed.end(), 0);
        for (int64_t i = 0; i < nWindows && !m_bAbort; i += nWindowsPerRead) {
            if (FAILED(pReader->ReadBlock(nFirst + i * N, w.block.GetAddress())))
                continue;
            SafeArrayData<float> samples(w.block);
            if (!samples.Data() || w.block.GetCount() != static_cast<ULONG>(nWindowsPerRead * N * nChannels))
                continue;
            const int64_t nInBlock = std::min(nWindowsPerRead, nWindows - i);
            for (int64_t k = 0; k < nInBlock; ++k) {
                const float* pFrames = samples.Data() + k * N * nChannels;
                for (short ch = 0; ch < nChannels; ++ch) {
                    float* frame = w.frame.data();
                    Deinterleave(pFrames, nChannels, ch, N, frame);
                    if (FAILED(w.fourier->Multiply(frame, window.data(), frame, N)) ||
                        FAILED(w.fourier->Transform(frame)) ||
                        FAILED(w.fourier->GetMagnitudes(frame, w.magnitudes.data(), H)))
                        continue;
                    double* power = &w.power[ch * static_cast<size_t>(H)];
                    for (int row = 0; row < H; ++row)
                        power[row] += static_cast<double>(w.magnitudes[row]) * w.magnitudes[row];
                    ++w.analysed[ch];
                }
            }
        }
        for (size_t ch = 0; ch < nChannelCount; ++ch) {
            const double scale = gain * gain / static_cast<double>(std::max<int64_t>(w.analysed[ch], 1));
            for (int row = 0; row < H; ++row)
                images[ch][static_cast<size_t>(row) * W + c] =
                    colormap::IntensityPixel(w.power[ch * H + row] * scale);
        }
    };

    if (FAILED(pReader->BeginRead()))
        return;
    const bool bDone = ForEachColumn(prepare, column);
    pReader->EndRead();
    if (bDone)
        MakeMaps(images, 0, nRate / 2, false);
}

void CCreateMapTask::ComputeWavelet(IAudioReader* pReader, long nRate, short nChannels)
{
    const int W = m_settings.width, H = m_settings.height;
    colormap::WaveletKernels kernels;
    const colormap::WaveletKernels::Settings settings{
        nRate, H, m_settings.coherence, m_settings.lowestFrequency,
        m_settings.highestFrequency > 0 ? m_settings.highestFrequency : nRate / 2};
    kernels.Build(settings, m_bAbort, [&](int row) { m_startProgress = kKernelShare * row / H; });
    if (m_bAbort)
        return;
    m_startProgress = kKernelShare;
    const int L = kernels.BlockLength();

    struct Worker
    {
        CComSafeArray block;
        std::vector<float> samples;
    };
    std::vector<Worker> workers(static_cast<size_t>(m_nWorkers));
    Images images(static_cast<size_t>(nChannels), std::vector<uint8_t>(static_cast<size_t>(W) * H));

    auto prepare = [&](int nWorker) {
        Worker& w = workers[nWorker];
        w.samples.assign(static_cast<size_t>(L), 0.0f);
        return SUCCEEDED(w.block.Create(VT_R4, static_cast<ULONG>(L) * nChannels));
    };
    auto column = [&](int nWorker, int c) {
        Worker& w = workers[nWorker];
        // The column's time is the centre of its block; near the start the
        // block begins at frame 0.
        const int64_t nPosition = std::max<int64_t>(0, ColumnPosition(c) - L / 2);
        if (FAILED(pReader->ReadBlock(nPosition, w.block.GetAddress())))
            return;
        SafeArrayData<float> samples(w.block);
        if (!samples.Data() || w.block.GetCount() != static_cast<ULONG>(L) * nChannels)
            return;
        for (short ch = 0; ch < nChannels; ++ch) {
            Deinterleave(samples.Data(), nChannels, ch, L, w.samples.data());
            kernels.Analyse(w.samples.data(), &images[ch][c], static_cast<size_t>(W));
        }
    };

    if (ForEachColumn(prepare, column)) {
        const auto used = colormap::WaveletKernels::Checked(settings);
        MakeMaps(images, used.lowestFrequency, used.highestFrequency, true);
    }
}

bool CCreateMapTask::ForEachColumn(const std::function<bool(int nWorker)>& prepare,
                                   const std::function<void(int nWorker, int nColumn)>& column)
{
    std::atomic<int> nNext{0};
    std::atomic<bool> bFailed{false};
    auto work = [&](int nWorker) {
        try {
            CWorkerCom com;
            if (!prepare(nWorker)) {
                bFailed = true;
                return;
            }
            for (int c = nNext++; c < m_settings.width && !m_bAbort && !bFailed; c = nNext++) {
                column(nWorker, c);
                ++m_nColumnsDone;
            }
        } catch (...) {
            // Out of memory on one thread: no map rather than a half-made one.
            bFailed = true;
        }
    };
    std::vector<std::thread> threads;
    for (int nWorker = 1; nWorker < m_nWorkers; ++nWorker) {
        try {
            threads.emplace_back(work, nWorker);
        } catch (...) {
            break;  // fewer threads do the same work
        }
    }
    work(0);
    for (std::thread& thread : threads)
        thread.join();
    return !bFailed && !m_bAbort;
}

void CCreateMapTask::MakeMaps(const Images& images, long nLowest, long nHighest, bool bLogarithmic)
{
    const size_t nMaps = std::min(images.size(), m_maps.size());
    for (size_t ch = 0; ch < nMaps; ++ch) {
        CColorMap& map = *m_maps[ch];
        map.Create(m_settings.palette, m_settings.width, m_settings.height, images[ch].data());
        map.m_nLowestFrequency = nLowest;
        map.m_nHighestFrequency = nHighest;
        map.m_bLogarithmic = bLogarithmic;
    }
}

void CCreateMapTask::Finish()
{
    if (m_bAbort) {
        m_maps.clear();
        return;
    }
    OpenSpectrogramWindow(m_range, m_pDoc, m_maps, m_nKind);
    m_maps.clear();
}
