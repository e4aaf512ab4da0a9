#pragma once
// The waveform display: draws an audio object's channels from the engine's
// peak summary (sample by sample when zoomed in), and owns the selection,
// the view range, the cursor, zooming, the markers, keyboard control,
// playback through the playback device with a moving play cursor, scrubbing
// (playback that follows the mouse), and drag and drop of audio between
// displays.
#include "ControlBase.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

class CWaveDisplay : public CControlBase,
                     public IDispatchImpl<IWaveDisplayEx, &IID_IWaveDisplayEx, &LIBID_AudioCore>,
                     public IDropTarget
{
public:
    CWaveDisplay();
    ~CWaveDisplay() override;
    HRESULT FindInterface(REFIID iid, void** object);

    STDMETHODIMP get_SelectionStart(LONGLONG* pos) override;
    STDMETHODIMP put_SelectionStart(LONGLONG pos) override;
    STDMETHODIMP get_SelectionEnd(LONGLONG* pos) override;
    STDMETHODIMP put_SelectionEnd(LONGLONG pos) override;
    STDMETHODIMP get_ViewStart(LONGLONG* pos) override;
    STDMETHODIMP put_ViewStart(LONGLONG pos) override;
    STDMETHODIMP get_ViewEnd(LONGLONG* pos) override;
    STDMETHODIMP put_ViewEnd(LONGLONG pos) override;
    STDMETHODIMP get_Cursor(LONGLONG* pos) override;
    STDMETHODIMP put_Cursor(LONGLONG pos) override;
    STDMETHODIMP get_ZoomMode(VARIANT_BOOL* on) override;
    STDMETHODIMP put_ZoomMode(LONG on) override;
    STDMETHODIMP put_AudioObject(IUnknown* audio) override;
    STDMETHODIMP Reserved20() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved21() override { return E_NOTIMPL; }
    STDMETHODIMP Play(LONG fromCursor, LONG loop) override;
    STDMETHODIMP Stop() override;
    STDMETHODIMP get_Length(LONGLONG* frames) override;
    STDMETHODIMP get_ChannelMask(LONG* mask) override;
    STDMETHODIMP put_ChannelMask(LONG mask) override;
    STDMETHODIMP ZoomIn() override;
    STDMETHODIMP ZoomOut() override;
    STDMETHODIMP get_IsPlaying(VARIANT_BOOL* playing) override;
    STDMETHODIMP get_VerticalZoom(LONG* percent) override;
    STDMETHODIMP put_VerticalZoom(LONG percent) override;
    STDMETHODIMP get_ScrubMode(VARIANT_BOOL* on) override;
    STDMETHODIMP put_ScrubMode(LONG on) override;
    STDMETHODIMP Reserved34() override { return E_NOTIMPL; }
    STDMETHODIMP put_AllowChannelSelection(LONG allow) override;
    STDMETHODIMP Pause() override;
    STDMETHODIMP Reserved37() override { return E_NOTIMPL; }
    STDMETHODIMP put_EnableDragAndDrop(LONG enable) override;
    STDMETHODIMP RefreshMarkers() override;
    STDMETHODIMP Reserved40() override { return E_NOTIMPL; }
    STDMETHODIMP put_GridLines(LONG count) override;

    // IDropTarget: audio dragged from another display.
    STDMETHODIMP DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragLeave() override;
    STDMETHODIMP Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

    // The data object a display hands to drag and drop: the audio of its
    // selection (a copy) and the channels it holds.
    HRESULT CreateDragData(IDataObject** data);

protected:
    IDispatch* ControlDispatch() override { return static_cast<IWaveDisplayEx*>(this); }
    void OnDraw(HDC dc, const RECT& bounds) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void OnCreated() override;
    void OnDestroying() override;

private:
    // The timer of the display's window that follows the play position
    // while the device plays.
    static constexpr UINT_PTR kPlaybackTimer = 1;

    struct Marker
    {
        LONGLONG start;
        LONGLONG end;   // equal to start for a label
        std::string name;
        bool operator==(const Marker&) const = default;
    };

    int ChannelCount() const { return m_channels; }
    LONG AllChannels() const { return m_channels >= 32 ? -1 : (1L << m_channels) - 1; }
    LONGLONG FrameAt(int x) const;
    // The column of a frame in an area that shows the view.
    int XOf(LONGLONG frame, const RECT& area) const;
    RECT LaneRect(int channel, const RECT& bounds) const;
    LONG ChannelsAt(int y) const;

    // Takes over the audio object's format and length when they changed;
    // answers whether they did.
    bool FollowAudio();
    static void CALLBACK WatchTick(HWND window, UINT, UINT_PTR, DWORD);
    std::vector<Marker> ReadMarkers() const;
    // Takes the audio object's markers; tells the container when they differ
    // from those shown.
    bool TakeMarkers();

    void DrawLane(HDC dc, int channel, const RECT& lane, const std::vector<float>& peaks, int columns) const;
    void DrawSamples(HDC dc, const RECT& bounds) const;
    void DrawMarkers(HDC dc, const RECT& bounds) const;
    // Horizontal lines across an area of a lane.
    void DrawGrid(HDC dc, const RECT& area) const;
    void DrawPositionLine(HDC dc, LONGLONG frame, COLORREF colour, const RECT& bounds) const;

    void SetSelection(LONGLONG start, LONGLONG end, bool final);
    void SetView(LONGLONG start, LONGLONG end, bool final);
    void FirePair(DISPID id, LONGLONG first, LONGLONG second);
    void MouseDown(int x, int y, bool extend);
    void MouseMove(int x);
    void MouseUp(int x);
    bool KeyDown(WPARAM key);

    // Playback: a worker writes the range into the device; a timer follows
    // the device's play position. The device is the recording's when it has
    // one, else the display's own.
    HRESULT OpenDevice(LONG bufferMs);
    HRESULT StartPlayback(LONGLONG from, LONGLONG to);
    void StopPlayback();
    // Takes the device's play position, within the range being played.
    void ReadPlayPosition();
    void FollowPlayback();
    void FeedDevice(LONGLONG from, LONGLONG to);

    // Scrubbing: while the button is held a worker plays the audio between
    // where it stands and the mouse, at most a few times normal speed, so the
    // device's pace decides how fast the position catches up.
    void StartScrub(LONGLONG frame);
    void FeedScrub();
    HRESULT FillScrubSlice(LONGLONG from, LONGLONG step, SAFEARRAY* slice) const;

    CComPtr<IAudioObject> m_audio;
    CComPtr<IAudioReader> m_reader;
    LONG m_rate = 0;
    int m_channels = 0;
    LONGLONG m_length = 0;

    LONGLONG m_selectionStart = 0;
    LONGLONG m_selectionEnd = 0;
    LONGLONG m_viewStart = 0;
    LONGLONG m_viewEnd = 0;
    LONGLONG m_cursor = 0;
    LONG m_channelMask = 0;
    bool m_zoomMode = false;
    bool m_scrubMode = false;
    bool m_allowChannelSelection = true;
    bool m_dragAndDrop = false;
    LONG m_verticalZoom = 100;
    LONG m_gridLines = 0;
    std::vector<Marker> m_markers;

    // The mouse.
    enum class Tracking { None, Select, Zoom, Drag, Scrub } m_tracking = Tracking::None;
    LONGLONG m_anchor = 0;
    // Set once the selection gesture under way has reported the selection
    // it leaves.
    bool m_leftSelectionReported = false;
    LONGLONG m_zoomTo = 0;
    POINT m_pressedAt = {};

    // Playback: the device playing now, and the display's own one for
    // recordings that were given none.
    CComPtr<IAudioDevice> m_device;
    CComPtr<IAudioDevice> m_ownDevice;
    std::thread m_feeder;
    std::atomic<bool> m_stopFeeding{false};
    std::atomic<bool> m_fed{false};
    bool m_playing = false;
    bool m_looping = false;
    LONGLONG m_loopFrom = 0;   // where each round of a loop starts
    LONGLONG m_playFrom = 0;
    LONGLONG m_playTo = 0;
    LONGLONG m_playPosition = -1;
    bool m_scrubbing = false;
    std::atomic<LONGLONG> m_scrubTarget{0};
    std::atomic<LONGLONG> m_scrubPosition{0};
    bool m_dropRegistered = false;
};
