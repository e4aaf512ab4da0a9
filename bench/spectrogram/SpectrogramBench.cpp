// spectrogram-bench: the spectrogram of a whole recording with the default
// settings (1024 columns, 513 rows), timed beside SoX's spectrogram of the
// same file at the same size:
//
//   ours: open the WAV file into a document, compute the maps of both
//         channels as the program's map task does
//   SoX:  sox input.wav -n spectrogram -x 1024 -y 513 -o sox.png
//
// and, on its own, the wavelet map of the recording with its defaults.
//
//   spectrogram-bench [--seconds N]     (default: 3600, a 60-minute recording)
//
// The left channel holds 440 Hz and the right an exponential sweep from 1 to
// 5 kHz: the maps must show the tone on its row in every column and follow
// the sweep.
#include "BenchSupport.h"
#include "DocumentBenchSupport.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "CreateMapTask.h"
#include "document/AudioDoc.h"

namespace {

const double kRate = 44100.0;
// Rows of the default 1024-point transform.
const double kRowHz = kRate / 1024.0;

int PeakRow(const CColorMap& map, int column)
{
    int best = 0;
    for (int row = 1; row < map.GetHeight(); ++row)
        if (map.GetPixel(column, row) > map.GetPixel(column, best))
            best = row;
    return best;
}

// How many columns show what the input holds.
std::string CheckMaps(const CColorMapArray& maps)
{
    if (maps.size() != 2 || maps[0]->IsEmpty() || maps[1]->IsEmpty())
        return "NO MAPS";
    const int width = maps[0]->GetWidth();
    int tone = 0, sweep = 0;
    for (int c = 0; c < width; ++c) {
        tone += PeakRow(*maps[0], c) == static_cast<int>(440.0 / kRowHz + 0.5);
        // SoX sweeps exponentially.
        const double expected = 1000.0 * std::pow(5.0, (c + 0.5) / width) / kRowHz;
        sweep += std::abs(PeakRow(*maps[1], c) - expected) <= 1.5;
    }
    const bool good = tone == width && sweep == width;
    return std::string(good ? "" : "WRONG MAPS: ") + "tone in " + std::to_string(tone) + ", sweep in " +
           std::to_string(sweep) + " of " + std::to_string(width) + " columns";
}

std::vector<bench::JobResult> RunJob(const bench::ScratchFolder& folder)
{
    bench::JobResult whole{"spectrogram of the file", {}, {}, "", ""};
    whole.sox = bench::RunTimed("sox " + folder.UnixPath("input.wav") + " -n spectrogram -x 1024 -y 513 -o " +
                                folder.UnixPath("sox.png"));
    bench::JobResult open{"  open WAV into a document", {}, {}, "", ""};
    bench::JobResult maps{"  spectrogram 1024 x 513", {}, {}, "<= 3 s", ""};

    auto doc = std::make_unique<CAudioDoc>();
    bench::Stopwatch opening;
    if (!doc->OnOpenDocument(folder.WindowsPath("input.wav").c_str()) || doc->GetLength() <= 0)
        return {whole, open, maps};
    open.ours = opening.Seconds();

    CCreateMapTask task(doc.get(), CSection(0, doc->GetLength()), CCreateMapTask::Spectrogram);
    bench::Stopwatch computing;
    if (!task.Start())
        return {whole, open, maps};
    task.WaitUntilEnded();
    maps.ours = computing.Seconds();
    maps.note = CheckMaps(task.GetMaps());
    whole.ours = *open.ours + *maps.ours;

    // The wavelet map reads one block per column whatever the length: its
    // time is that of its dot products.
    bench::JobResult wavelet{"wavelet map 640 x 400", {}, {}, "", "no SoX twin"};
    CCreateMapTask waveletTask(doc.get(), CSection(0, doc->GetLength()), CCreateMapTask::Wavelet);
    bench::Stopwatch transforming;
    if (waveletTask.Start()) {
        waveletTask.WaitUntilEnded();
        wavelet.ours = transforming.Seconds();
    }
    return {whole, open, maps, wavelet};
}

} // namespace

int main(int argc, char** argv)
{
    const bench::BenchInput input{"stereo 16-bit 44.1 kHz: 440 Hz left, a 1-5 kHz sweep right",
                                  "sine 440 sine 1000-5000 vol 0.5"};
    return bench::RunDocumentBench(argc, argv, "spectrogram-bench", input, [](const bench::ScratchFolder& folder) {
        const auto results = RunJob(folder);
        bench::PrintTable(results);
        const bool ok = results[2].ours && results[2].note.rfind("tone", 0) == 0;
        return ok ? 0 : 1;
    });
}
