// statistics-bench: the statistics of a whole recording as the program
// measures them on an open document, timed beside SoX's stats effect on the
// same file:
//
//   ours:  the statistics task over the whole recording (already open)
//   SoX:   sox input.wav -n stats
//
//   statistics-bench [--seconds N]     (default: 3600, a 60-minute recording)
//
// The RMS power of each channel must agree with SoX's to its printed 0.01 dB.
#include "BenchSupport.h"
#include "DocumentBenchSupport.h"

#include "document/AudioDoc.h"
#include "tasks/StatisticsTask.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// SoX's RMS level of one channel (1 or 2), in dB.
double SoxRmsLevel(const bench::ScratchFolder& folder, int channel)
{
    const std::string answer = folder.UnixPath("answer.txt");
    const std::string field = std::to_string(channel + 4);   // after the name and the overall value
    if (!bench::RunTimed("sox " + folder.UnixPath("input.wav") + " -n stats 2>&1 | awk '/^RMS lev dB/ {print $" +
                         field + "}' > " + answer))
        return NAN;
    double value = NAN;
    if (FILE* file = std::fopen(folder.WindowsPath("answer.txt").c_str(), "r")) {
        if (std::fscanf(file, "%lf", &value) != 1)
            value = NAN;
        std::fclose(file);
    }
    return value;
}

// The value of a row for a channel (1 = the first).
double RowValue(CStatisticsTable& table, const char* name, int channel)
{
    for (POSITION pos = table.GetHeadPosition(); pos;) {
        CStringList* pRow = table.GetNext(pos);
        POSITION at = pRow->GetHeadPosition();
        if (pRow->GetNext(at) != name)
            continue;
        for (int c = 1; at; ++c) {
            const CString& value = pRow->GetNext(at);
            if (c == channel)
                return std::atof(value);
        }
    }
    return NAN;
}

} // namespace

int main(int argc, char** argv)
{
    const bench::BenchInput input{"stereo 16-bit 44.1 kHz, a tone and pink noise", "sine 440 pinknoise vol 0.5"};
    return bench::RunDocumentBench(argc, argv, "statistics-bench", input, [](const bench::ScratchFolder& folder) {
        bench::JobResult whole{"statistics", {}, {}, "<= 1.0x sox", ""};
        whole.sox = bench::RunTimed("sox " + folder.UnixPath("input.wav") + " -n stats 2> /dev/null");

        auto doc = std::make_unique<CAudioDoc>();
        bench::JobResult open{"  open WAV (not timed against sox)", {}, {}, "", ""};
        bench::Stopwatch openWatch;
        if (!doc->OnOpenDocument(folder.WindowsPath("input.wav").c_str()))
            return 1;
        open.ours = openWatch.Seconds();

        CStatisticsTable table;
        {
            CStatisticsTask task(doc->m_pAudio, &table, CSection(0, doc->GetLength()));
            bench::Stopwatch watch;
            if (!task.Start())
                return 1;
            task.WaitUntilEnded();
            whole.ours = watch.Seconds();
        }
        int status = 0;
        std::string note;
        for (int c = 1; c <= 2; ++c) {
            const double ours = RowValue(table, "RMS Power", c), sox = SoxRmsLevel(folder, c);
            const bool agrees = std::fabs(ours - sox) <= 0.0101;
            char text[96];
            std::snprintf(text, sizeof text, "%sRMS %.2f dB (sox %.2f)", c == 1 ? "" : ", ", ours, sox);
            note += text;
            if (!agrees)
                status = 1;
        }
        whole.note = note + (status == 0 ? ": agrees with sox" : ": DIFFERS FROM SOX");
        while (!table.IsEmpty())
            delete table.RemoveHead();
        bench::PrintTable({whole, open});
        return status;
    });
}
