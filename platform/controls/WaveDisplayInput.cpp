// The waveform display's mouse and keys: selecting, zooming, dragging the
// selection out and scrubbing; its window's messages and timers.
#include "WaveDisplay.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>

namespace {

// The audio object changes behind the display's back (edits, undo, list
// panes changing markers): the display looks for changes.
const UINT_PTR kWatchTimer = 2;
const UINT kWatchTimerMs = 250;
// Pixels the mouse moves before a press becomes a drag of the selection.
const int kDragDistance = 4;

} // namespace

void CWaveDisplay::MouseDown(int x, int y, bool extend)
{
    const LONGLONG frame = FrameAt(x);
    m_pressedAt = {x, y};
    SetCapture(Window());
    if (m_scrubMode && !m_zoomMode) {
        StartScrub(frame);
        return;
    }
    if (m_dragAndDrop && !extend && m_selectionEnd > m_selectionStart && frame >= m_selectionStart &&
        frame < m_selectionEnd) {
        m_tracking = Tracking::Drag;
        return;
    }
    if (m_zoomMode) {
        m_tracking = Tracking::Zoom;
        m_anchor = m_zoomTo = frame;
        return;
    }
    m_tracking = Tracking::Select;
    if (extend) {
        m_anchor = frame < m_cursor ? std::max(m_cursor, m_selectionEnd) : std::min(m_cursor, m_selectionStart);
    } else {
        m_anchor = frame;
        m_cursor = frame;
        m_channelMask = ChannelsAt(y);
    }
    SetSelection(std::min(m_anchor, frame), std::max(m_anchor, frame), false);
}

void CWaveDisplay::MouseMove(int x)
{
    const LONGLONG frame = FrameAt(x);
    switch (m_tracking) {
    case Tracking::Select:
        SetSelection(std::min(m_anchor, frame), std::max(m_anchor, frame), false);
        break;
    case Tracking::Zoom:
        m_zoomTo = frame;
        break;
    case Tracking::Scrub:
        m_scrubTarget = frame;
        break;
    case Tracking::Drag:
        if (std::abs(x - m_pressedAt.x) >= kDragDistance) {
            m_tracking = Tracking::None;
            ReleaseCapture();
            CComPtr<IDataObject> data;
            if (SUCCEEDED(CreateDragData(&data))) {
                // The system's default drag feedback serves as the source.
                class CDropSource : public IDropSource
                {
                public:
                    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
                    {
                        if (iid == IID_IUnknown || iid == IID_IDropSource) {
                            *object = this;
                            return S_OK;
                        }
                        *object = nullptr;
                        return E_NOINTERFACE;
                    }
                    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
                    STDMETHODIMP_(ULONG) Release() override { return 1; }
                    STDMETHODIMP QueryContinueDrag(BOOL escape, DWORD keys) override
                    {
                        if (escape)
                            return DRAGDROP_S_CANCEL;
                        return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
                    }
                    STDMETHODIMP GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
                } dropSource;
                DWORD effect = DROPEFFECT_NONE;
                DoDragDrop(data, &dropSource, DROPEFFECT_COPY, &effect);
            }
        }
        break;
    case Tracking::None:
        break;
    }
}

void CWaveDisplay::MouseUp(int x)
{
    const Tracking tracking = std::exchange(m_tracking, Tracking::None);
    if (GetCapture() == Window())
        ReleaseCapture();
    const LONGLONG frame = FrameAt(x);
    switch (tracking) {
    case Tracking::Select:
        SetSelection(std::min(m_anchor, frame), std::max(m_anchor, frame), true);
        break;
    case Tracking::Zoom:
        if (frame != m_anchor)
            SetView(std::min(m_anchor, frame), std::max(m_anchor, frame), true);
        break;
    case Tracking::Drag:
        // A press inside the selection that never moved places the cursor.
        m_cursor = frame;
        SetSelection(frame, frame, true);
        break;
    case Tracking::Scrub:
        // The cursor stays where the sound got to.
        StopPlayback();
        Redraw();
        break;
    case Tracking::None:
        break;
    }
}

bool CWaveDisplay::KeyDown(WPARAM key)
{
    switch (key) {
    case VK_SPACE:
        // Shift plays everything, Ctrl loops the selection.
        if (m_playing || m_scrubbing)
            Stop();
        else if (GetKeyState(VK_SHIFT) < 0)
            Play(0, 0);
        else if (GetKeyState(VK_CONTROL) < 0)
            Play(1, m_selectionEnd > m_selectionStart ? 1 : 0);
        else
            Play(1, 0);
        return true;
    case VK_HOME:
        m_cursor = 0;
        SetView(0, m_viewEnd - m_viewStart, true);
        return true;
    case VK_END:
        m_cursor = m_length;
        SetView(m_length - (m_viewEnd - m_viewStart), m_length, true);
        return true;
    case VK_ESCAPE:
        if (m_playing)
            Stop();
        else
            SetSelection(m_cursor, m_cursor, true);
        return true;
    default:
        return false;
    }
}

LRESULT CWaveDisplay::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        MouseDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), (wParam & MK_SHIFT) != 0);
        return 0;
    case WM_MOUSEMOVE:
        MouseMove(GET_X_LPARAM(lParam));
        return 0;
    case WM_LBUTTONUP:
        MouseUp(GET_X_LPARAM(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        if (m_tracking == Tracking::Select)
            SetSelection(m_selectionStart, m_selectionEnd, true);
        m_tracking = Tracking::None;
        // Scrubbing ends with the mouse.
        if (m_scrubbing)
            StopPlayback();
        return 0;
    case WM_RBUTTONUP:
        Fire(5);
        return 0;
    case WM_KEYDOWN:
        if (KeyDown(wParam))
            return 0;
        break;
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS | DLGC_WANTARROWS;
    case WM_TIMER:
        if (wParam == kPlaybackTimer) {
            FollowPlayback();
            return 0;
        }
        if (wParam == kWatchTimer) {
            const bool markersChanged = m_audio && TakeMarkers();
            if (markersChanged)
                Redraw();
            // The tick itself wakes no idle work in the container's message
            // loop (see WatchTick); a change it finds does.
            if (FollowAudio() || markersChanged)
                PostMessageA(Window(), WM_NULL, 0, 0);
            return 0;
        }
        break;
    default:
        break;
    }
    handled = false;
    return 0;
}

// The watch timer runs through a function of its own: a message loop can
// tell its ticks, which poll the audio for edits made elsewhere, from the
// user's and the program's own messages, and need not update every command
// for each one while the program is idle.
void CALLBACK CWaveDisplay::WatchTick(HWND window, UINT, UINT_PTR, DWORD)
{
    SendMessageA(window, WM_TIMER, kWatchTimer, 0);
}

void CWaveDisplay::OnCreated()
{
    put_EnableDragAndDrop(m_dragAndDrop);
    SetTimer(Window(), kWatchTimer, kWatchTimerMs, &WatchTick);
}

void CWaveDisplay::OnDestroying()
{
    StopPlayback();
    KillTimer(Window(), kWatchTimer);
    if (m_dropRegistered)
        RevokeDragDrop(Window());
    m_dropRegistered = false;
}
