#pragma once
// What the application object keeps for all recording windows: the audio
// clipboard (an engine audio object and the channels that hold the copied
// content; the system clipboard is not used for audio), the step count that
// the undo and redo drop-downs set for the next Undo or Redo, and the panes
// that follow the active recording view. The application object derives
// from this class.
#include <cstdint>
#include <vector>

#include "EngineServices.h"
#include "classlib/com/ComPtr.h"

class CView;
class CViewLink;

class CRecordingServices
{
public:
    // The application's services, or null when the application offers none.
    static CRecordingServices* Get();

    // The clipboard's audio object, made on first use; null when the engine
    // cannot make one.
    IAudioObject* GetClipboard();
    // Replaces the clipboard's object (audio dropped from another window).
    void SetClipboard(IAudioObject* pAudio, int32_t nChannelMask);
    // The clipboard's length in frames, 0 while it holds nothing.
    int64_t GetClipboardLength();

    int32_t m_nClipboardMask = 0;
    // How many steps the next Undo or Redo takes; back to 1 after it.
    int32_t m_nUndoStepCount = 1;

    void AddLinkedPane(CViewLink* pPane);
    void RemoveLinkedPane(CViewLink* pPane);
    // Links every pane, in the order they were added, to the view (or none).
    void SetActiveView(CView* pView);
    CView* GetActiveView() const { return m_pActiveView; }
    void RefreshLinkedPanes();
    // Every recording window reads the settings again (update hint 4).
    void UpdateAllRecordings();

protected:
    CRecordingServices() = default;
    ~CRecordingServices() = default;

private:
    CComPtr<IAudioObject> m_clipboard;
    std::vector<CViewLink*> m_linkedPanes;
    CView* m_pActiveView = nullptr;
};
