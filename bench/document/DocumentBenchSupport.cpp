#include "DocumentBenchSupport.h"

#include <cstdio>

#include "document/AudioDoc.h"

namespace bench {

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
