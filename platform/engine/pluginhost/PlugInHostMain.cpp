// PlugInHost.exe: runs one plug-in for the engine in a process of its own (a
// VST 2 library or a DirectX plug-in's DirectShow filter), so that a plug-in
// that crashes, hangs or ruins its heap takes only this process with it (the
// engine stops it when a call does not come back in time, CPlugInProcess).
//
// Command line: the interface of the plug-in object wanted (registry text of
// IVstHostProcess or IFilterHostProcess), then the write end of a pipe and
// the engine's process, both handle values the host inherited. The host
// offers its plug-in object by writing the marshaled reference to the pipe,
// as a 4-byte length and the bytes, then serves calls on its main thread
// until the engine lets go of the object or the engine's process ends.
#include <windows.h>
#include <objbase.h>

#include "AudioCore.h"
#include "classlib/com/ComPtr.h"
#include "classlib/com/GuidString.h"
#include "classlib/core/KernelHandle.h"
#include "pluginhost/FilterHostObject.h"
#include "pluginhost/VstHostObject.h"

#include <cstdio>

namespace {

enum ExitCode : int
{
    kServed = 0,
    kBadArguments = 2,
    kNoCom = 3,
    kNotOffered = 4,
    kFaulted = 5,
};

// A fault no guard caught (on a plug-in's own thread, a ruined heap) ends
// the host at once, without the system's fault dialog.
LONG WINAPI EndOnFault(EXCEPTION_POINTERS*)
{
    TerminateProcess(GetCurrentProcess(), kFaulted);
    return EXCEPTION_EXECUTE_HANDLER;
}

bool WriteAll(HANDLE pipe, const void* data, DWORD size)
{
    DWORD written = 0;
    return WriteFile(pipe, data, size, &written, nullptr) && written == size;
}

// A new plug-in object of the kind the interface names.
HRESULT MakeObject(REFIID iid, IUnknown** object)
{
    if (iid == IID_IVstHostProcess)
        return ComObject<CVstHostObject>::CreateStandalone(nullptr, iid, reinterpret_cast<void**>(object));
    if (iid == IID_IFilterHostProcess)
        return ComObject<CFilterHostObject>::CreateStandalone(nullptr, iid, reinterpret_cast<void**>(object));
    return E_NOINTERFACE;
}

// Marshals the object into the pipe.
HRESULT Offer(IUnknown* object, REFIID iid, HANDLE pipe)
{
    CComPtr<IStream> stream;
    HRESULT result = CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    if (FAILED(result))
        return result;
    if (FAILED(result = CoMarshalInterface(stream, iid, object, MSHCTX_LOCAL, nullptr, MSHLFLAGS_NORMAL)))
        return result;
    HGLOBAL memory = nullptr;
    STATSTG status{};
    if (FAILED(result = GetHGlobalFromStream(stream, &memory)) ||
        FAILED(result = stream->Stat(&status, STATFLAG_NONAME)))
        return result;
    const DWORD size = DWORD(status.cbSize.QuadPart);
    const void* bytes = GlobalLock(memory);
    if (!bytes)
        return HRESULT_FROM_WIN32(GetLastError());
    const bool written = WriteAll(pipe, &size, sizeof size) && WriteAll(pipe, bytes, size);
    GlobalUnlock(memory);
    return written ? S_OK : HRESULT_FROM_WIN32(GetLastError());
}

int Serve(REFIID iid, KernelHandle pipe, HANDLE engine)
{
    {
        CComPtr<IUnknown> object;
        if (FAILED(MakeObject(iid, &object)) || FAILED(Offer(object, iid, pipe.Get())))
            return kNotOffered;
    }   // the marshaled reference keeps the object now
    pipe.Reset();
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjects(1, &engine, FALSE, INFINITE, QS_ALLINPUT);
        if (woken != WAIT_OBJECT_0 + 1)
            return kServed;   // the engine's process ended (or the wait broke)
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                return kServed;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(&EndOnFault);
    char interfaceText[40] = {};
    unsigned long long pipeValue = 0, engineValue = 0;
    if (!commandLine || std::sscanf(commandLine, "%39s %llu %llu", interfaceText, &pipeValue, &engineValue) != 3)
        return kBadArguments;
    const auto iid = GuidFromString(interfaceText);
    if (!iid)
        return kBadArguments;
    KernelHandle pipe(reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(pipeValue)));
    const KernelHandle engine(reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(engineValue)));
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return kNoCom;
    const int code = Serve(*iid, std::move(pipe), engine.Get());
    CoUninitialize();
    return code;
}
