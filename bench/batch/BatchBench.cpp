// batch-bench: the Batch Processing Wizard's run over a folder of recordings,
// timed beside a loop of SoX runs over the same files:
//
//   ours:  32 stereo 16-bit 44.1 kHz WAV files converted by the wizard's
//          document to 48 kHz 24-bit WAV files with noise shaping and
//          dithering, one file after another, polled as its progress dialog
//          polls it
//   SoX:   for each file, sox IN -b 24 OUT rate -v 48k
//
//   batch-bench [--seconds N]     (each file N seconds long; default 120)
//
// Every file must come out, and the first agree with SoX's within what
// dithering may change.
#include "BenchSupport.h"
#include "DocumentBenchSupport.h"

#include "BatchWizDoc.h"
#include "FilterLookup.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

const int kFiles = 32;
const char kTarget[] = "<= 0.7x sox";

std::string FileName(int index)
{
    char name[16];
    std::snprintf(name, sizeof name, "%02d.wav", index + 1);
    return name;
}

// The sources, copies of the bench's input under "in", and the two target
// folders (the wizard would ask before making its own).
bool MakeSources(const bench::ScratchFolder& folder)
{
    std::error_code error;
    for (const char* name : {"in", "ours", "sox"})
        std::filesystem::create_directories(folder.WindowsPath(name), error);
    for (int i = 0; i < kFiles && !error; ++i)
        std::filesystem::copy_file(folder.WindowsPath("input.wav"), folder.WindowsPath("in\\" + FileName(i)),
                                   std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

// The wizard's run into "ours", as its pages set it up; the seconds it took,
// or nothing when a file failed or the run did not start.
std::optional<double> RunWizard(const bench::ScratchFolder& folder)
{
    CBatchWizDoc doc;
    for (int i = 0; i < kFiles; ++i)
        doc.m_root.AddTail(CBatchTreeEntry::NewFile(folder.WindowsPath("in\\" + FileName(i)).c_str()));
    doc.m_strTargetFolder = folder.WindowsPath("ours").c_str();
    doc.m_strTargetExtension = "wav";
    doc.m_pExportFilter.Attach(FindExportFilter("wav"));
    doc.m_bKeepSourceFormat = FALSE;
    doc.m_nSampleRate = 48000;
    doc.m_nChannels = 2;
    doc.m_nResolution = 24;
    doc.m_nDithering = 2;

    bench::Stopwatch watch;
    if (!doc.StartBatch())
        return std::nullopt;
    float total = 0.0f, file = 0.0f;
    while (doc.GetProgress(total, file))
        Sleep(5);
    const double seconds = watch.Seconds();
    if (!doc.GetFailedFiles().IsEmpty())
        return std::nullopt;
    return seconds;
}

std::optional<double> RunSox(const bench::ScratchFolder& folder)
{
    // The scratch folder's path has no spaces; RunTimed quotes the whole line.
    return bench::RunTimed("for f in " + folder.UnixPath("in") + "/*.wav; do sox $f -b 24 " + folder.UnixPath("sox") +
                           "/$(basename $f) rate -v 48k || exit 1; done");
}

} // namespace

int main(int argc, char** argv)
{
    const bench::BenchInput input{"stereo 16-bit 44.1 kHz peaking at -6 dBFS, one of 32 files",
                                  "sine 440 sine 660 vol 0.5", 120};
    return bench::RunDocumentBench(argc, argv, "batch-bench", input, [](const bench::ScratchFolder& folder) {
        if (!MakeSources(folder)) {
            std::fprintf(stderr, "batch-bench: cannot copy the sources\n");
            return 1;
        }
        bench::JobResult result{"32 files to 48 kHz 24-bit", RunWizard(folder), RunSox(folder), kTarget, ""};
        const std::string first = FileName(0);
        const double peakOurs = bench::SoxPeak(folder, "ours/" + first);
        const double peakSox = bench::SoxPeak(folder, "sox/" + first);
        const double rms = bench::SoxDifferenceRms(folder, "ours/" + first, "sox/" + first);
        const bool agrees = std::fabs(peakOurs - peakSox) <= 1e-4 && rms <= 1e-4;
        char note[160];
        std::snprintf(note, sizeof note, "first file: peak %.6f (sox %.6f), difference RMS %.2g: %s", peakOurs,
                      peakSox, rms, agrees ? "agrees with sox" : "DIFFERS FROM SOX");
        result.note = note;
        bench::PrintTable({result});
        return result.ours && agrees ? 0 : 1;
    });
}
