// document-bench: the whole editing job of a recording as the program runs
// it on a document, timed side by side with SoX on the same input:
//
//   ours: open the WAV file, remove the DC offset of the whole recording,
//         reverse it, undo both, save it as a 16-bit WAV file
//   SoX:  sox input.wav output.wav highpass 10 reverse
//
//   document-bench [--seconds N]     (default: 3600, a 60-minute recording)
//
// The saved file must hold exactly the input's samples again.
#include "BenchSupport.h"
#include "DocumentBenchSupport.h"

#include "document/AudioDoc.h"
#include "tasks/DCOffsetTask.h"
#include "tasks/ReverseTask.h"

#include <memory>

namespace {

struct Step
{
    const char* name;
    bool (*run)(CAudioDoc& doc, const bench::ScratchFolder& folder);
};

bool Open(CAudioDoc& doc, const bench::ScratchFolder& folder)
{
    return doc.OnOpenDocument(folder.WindowsPath("input.wav").c_str()) && doc.GetLength() > 0;
}

bool RemoveDCOffset(CAudioDoc& doc, const bench::ScratchFolder&)
{
    CComQIPtr<IAudioWriter> storage(doc.m_pStorage);
    return bench::RunOnDocument(doc, new CDCOffsetTask(doc.m_pAudio, storage, 0, doc.GetLength(), 3));
}

bool Reverse(CAudioDoc& doc, const bench::ScratchFolder&)
{
    CComQIPtr<IAudioWriter> storage(doc.m_pStorage);
    return bench::RunOnDocument(doc, new CReverseTask(doc.m_pAudio, storage, 0, doc.GetLength(), 3));
}

bool UndoBoth(CAudioDoc& doc, const bench::ScratchFolder&)
{
    return doc.m_undoList.size() == 2 && doc.UndoRedo(-2);
}

bool Save(CAudioDoc& doc, const bench::ScratchFolder& folder)
{
    // The export filter found for ".wav" is told the recording's 16 bits.
    return doc.SaveAudio(folder.WindowsPath("ours.wav").c_str(), nullptr, nullptr);
}

const Step kSteps[] = {
    {"open WAV into a document", Open},
    {"remove DC offset", RemoveDCOffset},
    {"reverse", Reverse},
    {"undo both", UndoBoth},
    {"save as 16-bit WAV", Save},
};

// Times the steps one after the other; the first row is the whole job.
std::vector<bench::JobResult> RunJob(const bench::ScratchFolder& folder)
{
    bench::JobResult whole{"document job", {}, {}, "<= 1.5x sox", ""};
    whole.sox = bench::RunTimed("sox " + folder.UnixPath("input.wav") + " " + folder.UnixPath("sox.wav") +
                                " highpass 10 reverse");
    std::vector<bench::JobResult> results{whole};
    double total = 0.0;
    {
        auto doc = std::make_unique<CAudioDoc>();
        for (const auto& step : kSteps) {
            bench::JobResult row{std::string("  ") + step.name, {}, {}, "", ""};
            bench::Stopwatch watch;
            const bool done = step.run(*doc, folder);
            if (done)
                row.ours = watch.Seconds();
            results.push_back(row);
            if (!done)
                return results;
            total += *row.ours;
        }
    }
    // The saved file must hold the input's samples: compared outside the timing.
    const std::string in = folder.UnixPath("input.raw"), out = folder.UnixPath("ours.raw");
    const bool same = bench::RunTimed("sox " + folder.UnixPath("input.wav") + " -t raw " + in + " && sox " +
                                      folder.UnixPath("ours.wav") + " -t raw " + out + " && cmp -s " + in + " " +
                                      out).has_value();
    results[0].ours = total;
    results[0].note = same ? "output = input" : "OUTPUT DIFFERS FROM INPUT";
    return results;
}

} // namespace

int main(int argc, char** argv)
{
    const bench::BenchInput input{"stereo 16-bit 44.1 kHz with a DC offset", "sine 440 sine 660 vol 0.5 dcshift 0.1"};
    return bench::RunDocumentBench(argc, argv, "document-bench", input, [](const bench::ScratchFolder& folder) {
        const auto results = RunJob(folder);
        bench::PrintTable(results);
        return results[0].ours && results[0].note == "output = input" ? 0 : 1;
    });
}
