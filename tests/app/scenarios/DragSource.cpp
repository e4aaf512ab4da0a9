// The file manager's side of a drag for the scenarios: a small window that,
// when the left button goes down on it, drags the files named on its command
// line with OLE drag and drop as a file list (CF_HDROP). Wherever the button
// is let go, the drop happens. The exit code says how it ended: 0 copied,
// 1 refused or cancelled, 2 bad command line or start failure. While the
// drag runs, the window's caption says whether the window under the cursor
// takes the files: "Drag Source: copy" or "Drag Source: none".
//
//   drag-source.exe LEFT TOP FILE...   (the window's top-left screen corner)
#include <windows.h>
#include <ole2.h>
#include <shlobj.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kWindowClass[] = "TarnwickScenarioDragSource";
const int kWindowSize = 80;

std::vector<std::string> g_files;
int g_exitCode = 1;
HWND g_window = nullptr;

// The file list as the shell hands it over: a DROPFILES header and the
// names, each ended by a zero, the list by another.
HGLOBAL FileList()
{
    size_t bytes = sizeof(DROPFILES) + 1;
    for (const std::string& file : g_files)
        bytes += file.size() + 1;
    HGLOBAL hList = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (!hList)
        return nullptr;
    auto* header = static_cast<DROPFILES*>(GlobalLock(hList));
    header->pFiles = sizeof(DROPFILES);
    char* name = reinterpret_cast<char*>(header + 1);
    for (const std::string& file : g_files) {
        std::memcpy(name, file.c_str(), file.size() + 1);
        name += file.size() + 1;
    }
    GlobalUnlock(hList);
    return hList;
}

bool IsFileList(const FORMATETC* format)
{
    return format && format->cfFormat == CF_HDROP && (format->tymed & TYMED_HGLOBAL) &&
           format->dwAspect == DVASPECT_CONTENT;
}

// COM objects that live on the stack for one drag: their counts are not
// what keeps them alive.
template <class Interface>
class StackObject : public Interface
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == __uuidof(Interface)) {
            *ppv = static_cast<Interface*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

class FileListData : public StackObject<IDataObject>
{
public:
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        if (!IsFileList(format))
            return DV_E_FORMATETC;
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = FileList();
        medium->pUnkForRelease = nullptr;
        return medium->hGlobal ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override
    {
        return IsFileList(format) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override
    {
        out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override
    {
        if (direction != DATADIR_GET)
            return E_NOTIMPL;
        FORMATETC fileList = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        return SHCreateStdEnumFmtEtc(1, &fileList, formats);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }
};

class ButtonDropSource : public StackObject<IDropSource>
{
public:
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override
    {
        if (escape)
            return DRAGDROP_S_CANCEL;
        return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override
    {
        SetWindowTextA(g_window, (effect & DROPEFFECT_COPY) ? "Drag Source: copy" : "Drag Source: none");
        return DRAGDROP_S_USEDEFAULTCURSORS;
    }
};

LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN) {
        g_window = hWnd;
        FileListData data;
        ButtonDropSource source;
        DWORD effect = DROPEFFECT_NONE;
        const HRESULT hr = DoDragDrop(&data, &source, DROPEFFECT_COPY, &effect);
        g_exitCode = hr == DRAGDROP_S_DROP && (effect & DROPEFFECT_COPY) ? 0 : 1;
        DestroyWindow(hWnd);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    for (int i = 3; i < argc; ++i)
        g_files.emplace_back(argv[i]);
    if (FAILED(OleInitialize(nullptr)))
        return 2;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kWindowClass;
    HWND hWnd = RegisterClassA(&windowClass)
                    ? CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kWindowClass, "Drag Source", WS_POPUP | WS_BORDER,
                                      std::atoi(argv[1]), std::atoi(argv[2]), kWindowSize, kWindowSize, nullptr,
                                      nullptr, windowClass.hInstance, nullptr)
                    : nullptr;
    if (!hWnd) {
        OleUninitialize();
        return 2;
    }
    ShowWindow(hWnd, SW_SHOWNOACTIVATE);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    OleUninitialize();
    return g_exitCode;
}
