#include "commandbars/UserTool.h"

#include <shellapi.h>

#include <algorithm>

#include "classlib/app/WinApp.h"
#include "classlib/app/WinThread.h"
#include "classlib/core/ModuleState.h"
#include "classlib/gdi/GdiHandle.h"
#include "theme/GlobalData.h"
#include "theme/LocalResource.h"
#include "theme/UiLibResources.h"

IMPLEMENT_DYNCREATE(CVaroUserTool, CObject)

namespace {

SIZE SmallIconSize()
{
    return {GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
}

// The clipboard, open for one scope.
class OpenClipboardScope
{
public:
    explicit OpenClipboardScope(HWND owner) : open(OpenClipboard(owner) != FALSE) {}
    ~OpenClipboardScope()
    {
        if (open)
            CloseClipboard();
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
    bool Ok() const { return open; }

private:
    bool open;
};

} // namespace

CVaroUserTool::~CVaroUserTool()
{
    DeleteToolIcon();
}

BOOL CVaroUserTool::Invoke()
{
    if (command.empty())
        return FALSE;
    CWnd* main = AfxGetMainWnd();
    const HINSTANCE result =
        ShellExecuteA(main ? main->GetSafeHwnd() : nullptr, nullptr, command.c_str(),
                      arguments.empty() ? nullptr : arguments.c_str(),
                      initialDirectory.empty() ? nullptr : initialDirectory.c_str(), SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

void CVaroUserTool::SetCommand(const std::string& newCommand)
{
    if (newCommand == command)
        return;
    command = newCommand;
    DeleteToolIcon();
    icon = LoadToolIcon();
}

HICON CVaroUserTool::LoadToolIcon() const
{
    std::string path = command;
    if (path.find_first_of("\\/:") == std::string::npos) {
        char found[MAX_PATH] = {};
        if (!SearchPathA(nullptr, command.c_str(), nullptr, MAX_PATH, found, nullptr))
            return GetDefaultIcon();
        path = found;
    }
    SHFILEINFOA info = {};
    if (SHGetFileInfoA(path.c_str(), 0, &info, sizeof info, SHGFI_ICON | SHGFI_SMALLICON | SHGFI_SHELLICONSIZE) &&
        info.hIcon)
        return info.hIcon;
    return GetDefaultIcon();
}

HICON CVaroUserTool::GetDefaultIcon() const
{
    static const HICON shared = [] {
        CVaroLocalResource scope;
        const SIZE size = SmallIconSize();
        const LPCSTR name = MAKEINTRESOURCEA(IDI_VARO_USER_TOOL);
        return static_cast<HICON>(LoadImageA(AfxFindResourceHandle(name, reinterpret_cast<LPCSTR>(RT_GROUP_ICON)),
                                             name, IMAGE_ICON, size.cx, size.cy, LR_SHARED));
    }();
    return shared;
}

void CVaroUserTool::DeleteToolIcon()
{
    if (icon && icon != GetDefaultIcon())
        DestroyIcon(icon);
    icon = nullptr;
}

void CVaroUserTool::DrawToolIcon(HDC dc, const RECT& rect) const
{
    if (!icon)
        return;
    const SIZE size = SmallIconSize();
    const int x = rect.left + std::max<int>(0, (rect.right - rect.left - size.cx) / 2);
    const int y = rect.top + std::max<int>(0, (rect.bottom - rect.top - size.cy) / 2);
    DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
}

BOOL CVaroUserTool::CopyIconToClipboard() const
{
    const SIZE size = SmallIconSize();
    HDC screen = GetDC(nullptr);
    BitmapHandle bitmap(CreateCompatibleBitmap(screen, size.cx, size.cy));
    MemoryDcHandle memory(CreateCompatibleDC(screen));
    ReleaseDC(nullptr, screen);
    if (!bitmap.Get() || !memory.Get()) {
        AfxMessageBox(IDS_VARO_CANNOT_COPY_BITMAP);
        return FALSE;
    }
    {
        SelectedObject selected(memory.Get(), bitmap.Get());
        const RECT square = {0, 0, size.cx, size.cy};
        FillRect(memory.Get(), &square, uiGlobals.brushButtonFace.Get());
        DrawToolIcon(memory.Get(), square);
    }
    CWnd* main = AfxGetMainWnd();
    OpenClipboardScope clipboard(main ? main->GetSafeHwnd() : nullptr);
    if (!clipboard.Ok() || !EmptyClipboard() || !SetClipboardData(CF_BITMAP, bitmap.Get())) {
        AfxMessageBox(IDS_VARO_CANNOT_COPY_BITMAP);
        return FALSE;
    }
    // The clipboard owns the bitmap now.
    bitmap.Release();
    return TRUE;
}
