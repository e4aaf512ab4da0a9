#pragma once
// What the document benches share: an application object with the program's
// profile that answers message boxes on the console, the start every bench
// makes (its arguments, COM, a scratch folder for the engine's temporary
// files and the input recording), and running a task as a document's running
// task.

#include <functional>

#include "BenchSupport.h"
#include "classlib/app/WinApp.h"

class CAudioDoc;
class IAudioTask;

namespace bench {

// The program's profile, "Software\V-EKO\Tarnwick 5", which the document
// reads its settings from. Nobody is there to answer a message box in an
// unattended run: it is said on the console and answered with what changes
// nothing.
class CBenchApp : public CWinApp
{
public:
    explicit CBenchApp(const char* program);
    int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT) override;

private:
    const char* m_program;
};

// The bench's input: a stereo 16-bit 44.1 kHz recording that SoX synthesises
// as "input.wav" in the scratch folder.
struct BenchInput
{
    // What the recording holds, as the run reports it.
    const char* description;
    // SoX's synth arguments after the length, and effects.
    const char* synthesis;
    // Its length in seconds when "--seconds" is not given.
    int defaultSeconds = 3600;
};

// Reads "--seconds N", makes the application, COM, the scratch folder with
// the engine's temporary folder pointed into it, and the input, then runs the
// bench over the folder. Answers the program's exit status: the bench's own,
// 1 when the start failed, 2 for bad arguments.
int RunDocumentBench(int argc, char** argv, const char* program, const BenchInput& input,
                     const std::function<int(const ScratchFolder& folder)>& bench);

// Runs the task as the document's running task, polled as a view polls it,
// and finishes it; false when the document refused it.
bool RunOnDocument(CAudioDoc& doc, IAudioTask* task);

} // namespace bench
