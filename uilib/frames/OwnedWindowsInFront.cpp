// Wine without a window manager stacks the X windows of top-level windows
// itself, and the window order and the X server can each go their own way:
// - Wine raises the X window of the top-level window that takes the keyboard
//   focus, above that window's own floating bars and modeless dialogs, and
//   the frame comes in front of them in the window order too, with no
//   window message at all, as Wine reads the X server's note that the frame
//   was uncovered where they lie (it takes the note for the frame having
//   been raised behind its back); the note comes only after the X server
//   has done the raise, and a busy thread reads it later still;
// - it raises a frame that a window over it uncovers as it goes (a docked
//   floating pane, the docking markers) as it reads the X server's note that
//   part of the frame was uncovered, which comes with later messages;
// - a window hidden meanwhile keeps its old place behind the frame and is
//   shown there again (a floating pane, a modeless dialog);
// - Wine lifts a window's X window only when the window comes to the top of
//   the window order; a window shown below another shown window keeps the
//   place its X window had, which in a virtual desktop is under a frame that
//   came up since, while the window order has it in front.
// Windows keeps owned windows over their owner in all of these. So while
// frames exist, one watch of their thread puts their shown windows in front
// again, each to the top, the hindmost first: right after a focus change
// into a frame, before the window that takes the focus hears of it; when the
// host goes idle, right after Wine has read what the X server did; and five
// times a second by itself, for a host without idle processing. It also
// shows the windows that wait for their site to show.
#include "frames/OwnedWindowsInFront.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "classlib/windows/ThreadTimer.h"
#include "classlib/windows/WindowsHook.h"
#include "classlib/windows/Wnd.h"

namespace {

// A shown top-level window of the thread that the watch minds: a shown frame
// (then frame is the window itself) or a shown window that one owns.
struct Stacked
{
    HWND window;
    HWND frame;
    bool operator==(const Stacked&) const = default;
};

// From the front.
using Stacking = std::vector<Stacked>;

BOOL CALLBACK CollectWindow(HWND window, LPARAM windows)
{
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

// One request to the Wine server lists the thread's top-level windows in
// the window order; owners and visibility of the thread's own windows Wine
// answers without one. Walking the order a window at a time costs a request
// for every window, for every frame, at every look.
Stacking StackingOf(const std::vector<HWND>& shownFrames)
{
    std::vector<HWND> order;
    // No windows listed (it fails only so) is nothing to put in front.
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&order));
    const auto isShownFrame = [&](HWND window) {
        return std::find(shownFrames.begin(), shownFrames.end(), window) != shownFrames.end();
    };
    Stacking stacking;
    for (HWND window : order) {
        if (!::IsWindowVisible(window))
            continue;
        if (isShownFrame(window))
            stacking.push_back({window, window});
        else if (const HWND owner = ::GetWindow(window, GW_OWNER); owner && isShownFrame(owner))
            stacking.push_back({window, owner});
    }
    return stacking;
}

// What the window order says of a frame's shown windows.
struct OwnedWindows
{
    // From the front.
    std::vector<HWND> shown;
    // One of them lies behind the frame.
    bool behind = false;
};

OwnedWindows OwnedWindowsOf(const Stacking& stacking, HWND frame)
{
    OwnedWindows owned;
    bool frameSeen = false;
    for (const Stacked& stacked : stacking) {
        if (stacked.frame != frame)
            continue;
        if (stacked.window == frame) {
            frameSeen = true;
            continue;
        }
        owned.shown.push_back(stacked.window);
        owned.behind = owned.behind || frameSeen;
    }
    return owned;
}

// The frame's shown windows in front of it again, the hindmost first, so
// that they keep their order among themselves. Each is put at the top, which
// Wine also does in the X server: the window order may not yet know that the
// frame came over them, or may not know that the X server has it so.
void PutInFront(const OwnedWindows& owned)
{
    for (auto window = owned.shown.rbegin(); window != owned.shown.rend(); ++window)
        ::SetWindowPos(*window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The shown frames' windows in front again where one lies behind its frame
// or was shown since the last look (see the top of the file); whether any
// was put in front.
bool UncoverOwnedWindows(const std::vector<HWND>& shownFrames, const Stacking& now, const Stacking& lastLook)
{
    bool moved = false;
    for (HWND frame : shownFrames) {
        // A frame may go while the windows of another come forward.
        if (!::IsWindow(frame))
            continue;
        const OwnedWindows owned = OwnedWindowsOf(now, frame);
        const bool shownSince = std::any_of(owned.shown.begin(), owned.shown.end(), [&](HWND window) {
            return std::find(lastLook.begin(), lastLook.end(), Stacked{window, frame}) == lastLook.end();
        });
        if (owned.behind || shownSince) {
            PutInFront(owned);
            moved = true;
        }
    }
    return moved;
}

// A hook on the messages sent costs Wine a round trip to its server for
// every message the thread sends, which doubled the work of making the main
// window and loading its layout. So that hook is set only while a focus
// change into a frame is under way, or while a shown top-level window of the
// thread is being destroyed: the hook on focus changes, activations and
// destructions (called for those alone) sets it, and the window that takes
// the focus, or the going window as it is hidden, removes it. A window
// hidden as it goes (the splash screen at start-up) lets Wine put a frame
// back over the frame's own windows, with no message to the frame.
class OwnedWindowsWatch
{
public:
    OwnedWindowsWatch() : changes(WH_CBT, FocusChangeProc), timer(lookPeriodMs, LookProc) {}

    // Shows the windows whose site shows, then brings forward what needs it.
    static void Look();

    // Frames, and windows waiting for their site: the watch runs while either has one.
    std::vector<CWnd*> frames;
    std::vector<std::pair<HWND, HWND>> waitingForSite;

private:
    static LRESULT CALLBACK FocusChangeProc(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK SentMessageProc(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK LookProc(HWND, UINT, UINT_PTR, DWORD);
    static constexpr UINT lookPeriodMs = 200;
    static bool IsShownTopLevel(HWND window);

    // The frame whose window tree holds the window, or null.
    HWND FrameHolding(HWND window) const;
    void ShowWindowsWhoseSiteShows();
    std::vector<HWND> ShownFrames() const;
    // Each reason to hear of sent messages is set and ended on its own.
    void WatchSent(bool& reason)
    {
        reason = true;
        if (!sent)
            sent = WindowsHook(WH_CALLWNDPROC, SentMessageProc);
    }
    void StopWatchingSent(bool& reason)
    {
        reason = false;
        if (!focusChanging && !windowGoing)
            sent.Reset();
    }

    WindowsHook changes;
    WindowsHook sent;
    bool focusChanging = false;
    bool windowGoing = false;
    ThreadTimer timer;
    // What the last look saw, and whether it found all in front already:
    // then a look that sees the same has nothing to do.
    Stacking lastLook;
    bool settled = false;
};

std::unique_ptr<OwnedWindowsWatch>& TheWatch()
{
    static std::unique_ptr<OwnedWindowsWatch> watch;
    return watch;
}

HWND OwnedWindowsWatch::FrameHolding(HWND window) const
{
    const HWND root = window ? ::GetAncestor(window, GA_ROOT) : nullptr;
    for (CWnd* frame : frames)
        if (root && frame->m_hWnd == root)
            return root;
    return nullptr;
}

bool OwnedWindowsWatch::IsShownTopLevel(HWND window)
{
    return ::IsWindowVisible(window) && !(::GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD);
}

LRESULT CALLBACK OwnedWindowsWatch::FocusChangeProc(int code, WPARAM wParam, LPARAM lParam)
{
    const HWND window = reinterpret_cast<HWND>(wParam);
    if (OwnedWindowsWatch* watch = TheWatch().get()) {
        // An activated frame takes the focus too (or gives it to one of its windows).
        if ((code == HCBT_SETFOCUS || code == HCBT_ACTIVATE) && watch->FrameHolding(window))
            watch->WatchSent(watch->focusChanging);
        else if (code == HCBT_DESTROYWND && IsShownTopLevel(window))
            watch->WatchSent(watch->windowGoing);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK OwnedWindowsWatch::SentMessageProc(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    OwnedWindowsWatch* watch = TheWatch().get();
    const bool focusTaken = watch && code == HC_ACTION && sent->message == WM_SETFOCUS;
    if (focusTaken)
        if (HWND frame = watch->FrameHolding(sent->hwnd))
            PutInFront(OwnedWindowsOf(StackingOf({frame}), frame));
    // The going window is hidden by now, and the window order is as Wine left it.
    const bool goneFromSight = watch && code == HC_ACTION && sent->message == WM_WINDOWPOSCHANGED &&
                               (reinterpret_cast<const WINDOWPOS*>(sent->lParam)->flags & SWP_HIDEWINDOW) &&
                               !(::GetWindowLongPtrA(sent->hwnd, GWL_STYLE) & WS_CHILD);
    if (goneFromSight)
        Look();
    const LRESULT result = ::CallNextHookEx(nullptr, code, wParam, lParam);
    // The frame's windows may have ended the watch meanwhile.
    if (OwnedWindowsWatch* still = TheWatch().get()) {
        if (focusTaken)
            still->StopWatchingSent(still->focusChanging);
        if (goneFromSight)
            still->StopWatchingSent(still->windowGoing);
    }
    return result;
}

void CALLBACK OwnedWindowsWatch::LookProc(HWND, UINT, UINT_PTR, DWORD)
{
    // Any window going was hidden before the thread took this timer's message.
    if (OwnedWindowsWatch* watch = TheWatch().get(); watch && watch->windowGoing)
        watch->StopWatchingSent(watch->windowGoing);
    Look();
}

void OwnedWindowsWatch::Look()
{
    // A window told that its site shows, or brought forward, may end the watch.
    if (OwnedWindowsWatch* watch = TheWatch().get())
        watch->ShowWindowsWhoseSiteShows();
    const OwnedWindowsWatch* watch = TheWatch().get();
    if (!watch)
        return;
    const std::vector<HWND> shownFrames = watch->ShownFrames();
    Stacking now = StackingOf(shownFrames);
    if (watch->settled && now == watch->lastLook)
        return;
    const bool moved = UncoverOwnedWindows(shownFrames, now, watch->lastLook);
    if (OwnedWindowsWatch* still = TheWatch().get()) {
        still->lastLook = std::move(now);
        still->settled = !moved;
    }
}

std::vector<HWND> OwnedWindowsWatch::ShownFrames() const
{
    std::vector<HWND> shown;
    for (CWnd* frame : frames)
        if (frame->m_hWnd && ::IsWindowVisible(frame->m_hWnd))
            shown.push_back(frame->m_hWnd);
    return shown;
}

void OwnedWindowsWatch::ShowWindowsWhoseSiteShows()
{
    // Each is told once, after the list is settled: a window told may wait again.
    std::vector<HWND> ready;
    std::erase_if(waitingForSite, [&](const std::pair<HWND, HWND>& waiting) {
        const auto [window, site] = waiting;
        if (!::IsWindow(window) || !::IsWindow(site))
            return true;
        if (!::IsWindowVisible(site))
            return false;
        ready.push_back(window);
        return true;
    });
    if (ready.empty())
        return;
    // Wine reads what the X server did with the site (mapped, exposed,
    // focused) only as the thread waits for messages, and restacks the site
    // over its windows as it reads it; a busy start-up reads it long after.
    // Read now, it comes before the windows show, not after.
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
    for (HWND window : ready)
        ::SendMessageA(window, VaroSiteShownMessage(), 0, 0);
}

// The watch of the thread, made when first asked for.
OwnedWindowsWatch& Watch()
{
    std::unique_ptr<OwnedWindowsWatch>& watch = TheWatch();
    if (!watch)
        watch = std::make_unique<OwnedWindowsWatch>();
    return *watch;
}

} // namespace

void VaroJoinOwnedWindowsWatch(CWnd* frame)
{
    OwnedWindowsWatch& watch = Watch();
    if (std::find(watch.frames.begin(), watch.frames.end(), frame) == watch.frames.end())
        watch.frames.push_back(frame);
}

void VaroLeaveOwnedWindowsWatch(CWnd* frame)
{
    std::unique_ptr<OwnedWindowsWatch>& watch = TheWatch();
    if (!watch)
        return;
    std::erase(watch->frames, frame);
    if (watch->frames.empty() && watch->waitingForSite.empty())
        watch.reset();
}

void VaroShowOnceSiteShows(HWND window, HWND site)
{
    OwnedWindowsWatch& watch = Watch();
    std::erase_if(watch.waitingForSite, [&](const std::pair<HWND, HWND>& waiting) { return waiting.first == window; });
    watch.waitingForSite.emplace_back(window, site);
}

void VaroLookAtOwnedWindows()
{
    OwnedWindowsWatch::Look();
}

UINT VaroSiteShownMessage()
{
    static const UINT message = RegisterWindowMessageA("VaroMSG_SITESHOWN");
    return message;
}
