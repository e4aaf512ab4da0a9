// processing-bench: normalizing and converting a recording as the program
// does it on a document, timed side by side with SoX on the same input:
//
//   normalize:  ours: open the WAV file, normalize it to -0.1 dBFS, save it
//               SoX:  sox --norm=-0.1 input.wav output.wav
//   convert:    ours: open the WAV file, convert it to 48 kHz 24-bit with
//                     noise shaping and dithering, save it
//               SoX:  sox input.wav -b 24 output.wav rate -v 48k
//
//   processing-bench [--seconds N]     (default: 3600, a 60-minute recording)
//
// Each result is compared with SoX's: the peaks and the samples must agree
// within what dithering may change.
#include "BenchSupport.h"
#include "DocumentBenchSupport.h"

#include "document/AudioDoc.h"
#include "tasks/ConvertFormatTask.h"
#include "tasks/NormalizeTask.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

struct Job
{
    const char* name;
    const char* target;
    // SoX's command, with IN and OUT standing for the input and output files.
    const char* soxCommand;
    const char* processName;
    bool (*process)(CAudioDoc& doc);
    // The largest difference from SoX's output we accept: peaks, and the
    // RMS of the difference of the samples.
    double peakTolerance;
    double rmsTolerance;
};

bool Normalize(CAudioDoc& doc)
{
    // The dialog's level of -1 tenths of a decibel, as the dialog makes it.
    const float target = static_cast<float>(std::pow(10.0, -1 * 0.1f * 0.05f));
    CComQIPtr<IAudioWriter> storage(doc.m_pStorage);
    return bench::RunOnDocument(doc, new CNormalizeTask(doc.m_pAudio, storage, 0, doc.GetLength(), 3, target)) &&
           doc.m_undoList.size() == 1;
}

bool Convert(CAudioDoc& doc)
{
    return bench::RunOnDocument(doc, new CConvertFormatTask(doc.m_pAudio, doc.m_pStorage, 48000, 2, 24, 2)) &&
           doc.GetSampleRate() == 48000;
}

const Job kJobs[] = {
    {"normalize -0.1 dBFS", "<= 1.0x sox", "sox --norm=-0.1 IN OUT", "normalize", Normalize, 2.0 / 32768,
     2.0 / 32768},
    {"44.1 -> 48 kHz 24-bit", "<= 1.5x sox", "sox IN -b 24 OUT rate -v 48k", "convert", Convert, 1e-4, 1e-4},
};

// Times one job, ours step by step and SoX's as one command; the first row
// is the whole job.
std::vector<bench::JobResult> RunJob(const bench::ScratchFolder& folder, const Job& job)
{
    const std::string ours = std::string(job.processName) + "-ours.wav";
    const std::string sox = std::string(job.processName) + "-sox.wav";
    bench::JobResult whole{job.name, {}, {}, job.target, ""};
    std::string command = job.soxCommand;
    command.replace(command.find("IN"), 2, folder.UnixPath("input.wav"));
    command.replace(command.find("OUT"), 3, folder.UnixPath(sox));
    whole.sox = bench::RunTimed(command);
    std::vector<bench::JobResult> results{whole};
    double total = 0.0;
    {
        auto doc = std::make_unique<CAudioDoc>();
        const std::pair<std::string, std::function<bool()>> steps[] = {
            {"open WAV", [&] { return doc->OnOpenDocument(folder.WindowsPath("input.wav").c_str()) == TRUE; }},
            {job.processName, [&] { return job.process(*doc); }},
            {"save WAV", [&] { return doc->SaveAudio(folder.WindowsPath(ours).c_str(), nullptr, nullptr) == TRUE; }},
        };
        for (const auto& [name, run] : steps) {
            bench::JobResult row{"  " + name, {}, {}, "", ""};
            bench::Stopwatch watch;
            const bool done = run();
            if (done)
                row.ours = watch.Seconds();
            results.push_back(row);
            if (!done)
                return results;
            total += *row.ours;
        }
    }
    results[0].ours = total;

    // Compared outside the timing.
    const double peakOurs = bench::SoxPeak(folder, ours), peakSox = bench::SoxPeak(folder, sox);
    const double rms = bench::SoxDifferenceRms(folder, ours, sox);
    char note[160];
    const bool agrees = std::fabs(peakOurs - peakSox) <= job.peakTolerance && rms <= job.rmsTolerance;
    std::snprintf(note, sizeof note, "peak %.6f (sox %.6f), difference RMS %.2g: %s", peakOurs, peakSox, rms,
                  agrees ? "agrees with sox" : "DIFFERS FROM SOX");
    results[0].note = note;
    return results;
}

bool Agrees(const bench::JobResult& result)
{
    return result.ours && result.note.find("agrees with sox") != std::string::npos;
}

} // namespace

int main(int argc, char** argv)
{
    const bench::BenchInput input{"stereo 16-bit 44.1 kHz peaking at -6 dBFS", "sine 440 sine 660 vol 0.5"};
    return bench::RunDocumentBench(argc, argv, "processing-bench", input, [](const bench::ScratchFolder& folder) {
        std::vector<bench::JobResult> table;
        int status = 0;
        for (const Job& job : kJobs) {
            const auto results = RunJob(folder, job);
            if (!Agrees(results[0]))
                status = 1;
            table.insert(table.end(), results.begin(), results.end());
        }
        bench::PrintTable(table);
        return status;
    });
}
