#include "DocumentBenchSupport.h"

#include <ole2.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "document/AudioDoc.h"

namespace bench {

namespace {

// The engine's temporary files, inside the scratch folder.
const char kTemporaryFolder[] = "engine";

} // namespace

CBenchApp::CBenchApp(const char* program) : CWinApp("Tarnwick 5"), m_program(program)
{
    AfxWinInitState(GetModuleHandleA(nullptr), const_cast<LPSTR>(""), SW_HIDE);
    SetRegistryKey("V-EKO");
}

int CBenchApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT)
{
    std::fprintf(stderr, "%s: %s\n", m_program, lpszPrompt);
    switch (nType & MB_TYPEMASK) {
    case MB_YESNO:
        return IDNO;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    default:
        return IDOK;
    }
}

int RunDocumentBench(int argc, char** argv, const char* program, const BenchInput& input,
                     const std::function<int(const ScratchFolder& folder)>& bench)
{
    const std::optional<int> seconds = SecondsArgument(argc, argv, program, input.defaultSeconds);
    if (!seconds)
        return 2;
    CBenchApp app(program);
    if (FAILED(CoInitialize(nullptr))) {
        std::fprintf(stderr, "%s: COM is not available\n", program);
        return 1;
    }
    int status = 1;
    {
        ScratchFolder folder;
        std::filesystem::create_directories(folder.WindowsPath(kTemporaryFolder));
        const TemporaryFolderSetting temporary(folder.WindowsPath(kTemporaryFolder));

        std::printf("input: %d s of %s\n", *seconds, input.description);
        std::fflush(stdout);
        if (!temporary.IsSet()) {
            // The message is on stderr already.
        } else if (!RunTimed("sox -n -r 44100 -c 2 -b 16 " + folder.UnixPath("input.wav") + " synth " +
                             std::to_string(*seconds) + " " + input.synthesis)) {
            std::fprintf(stderr, "%s: SoX could not make the input\n", program);
        } else {
            status = bench(folder);
        }
    }
    CoUninitialize();
    return status;
}

bool RunOnDocument(CAudioDoc& doc, IAudioTask* task)
{
    if (!doc.StartTask(task)) {
        delete task;
        return false;
    }
    while (task->IsRunning())
        Sleep(5);
    doc.OnTaskFinished();
    return true;
}

} // namespace bench
