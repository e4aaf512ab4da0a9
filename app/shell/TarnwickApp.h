#pragma once
// The application object of Tarnwick: start-up, the document templates, the
// main frame, the playback device that every recording plays through and the
// file dialogs that documents ask for names, and the new recording windows
// that documents open for audio they split off.
#include "ExFileDialogService.h"
#include "RecordingServices.h"
#include "classlib/app/WinApp.h"
#include "classlib/com/ComPtr.h"
#include "document/NewRecordingService.h"
#include "document/PlaybackDeviceSource.h"

class CTarnwickApp : public CWinApp,
                     public IPlaybackDeviceSource,
                     public CRecordingServices,
                     public INewRecordingService
{
public:
    CTarnwickApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    IAudioDevice* GetPlaybackDevice() override { return m_playbackDevice; }
    BOOL NewRecordingFromAudio(IUnknown* pAudio, int nChannelMask, LPCSTR lpszTitle) override;

private:
    void CreatePlaybackDevice();

    BOOL m_bOleStarted = FALSE;
    CComPtr<IAudioDevice> m_playbackDevice;
    CExFileDialogService m_fileDialogs;

    DECLARE_MESSAGE_MAP()
};
